// The check of a section at the open sheet's span: its fields filled with the span's designed
// thickness, main bar and spacing, where the engineer types another section; the server's
// answer shown as the sheet shows its steps, with the verdict, the largest wheel load and the
// longest span; and its PDF. The section asked about lives in the address with the span.

import { askJson, checkQuery, designQuery, recordView } from "./explorer_address.js";
import { $, checkFields, spanWords, view } from "./explorer_state.js";
import { stepBlock } from "./explorer_steps.js";

let checkSequence = 0;

// The sheet of the span is shown: its fields filled from the section asked about in the
// address, else from the span's design (`result`, null when the case stops before it).
export function openCheck(result) {
  clearAnswer();
  $("check").hidden = false;
  const section = view.check || designedSection(result);
  for (const name of checkFields) $("check-" + name).value = section[name];
  if (view.check) askCheck();
}

function designedSection(result) {
  if (!result) return { thickness: "", mainbar: "", spacing: "", distcount: "", distbar: "" };
  return {
    thickness: String(result.thickness),
    mainbar: String(result.mainBar),
    spacing: String(result.mainSpacing),
    distcount: "",
    distbar: "",
  };
}

// The form's section becomes the view's, and is asked about.
export function submitCheck(event) {
  event.preventDefault();
  const section = {};
  for (const name of checkFields) section[name] = $("check-" + name).value.trim();
  view.check = section;
  recordView(false);
  askCheck();
}

async function askCheck() {
  const sequence = ++checkSequence;
  const span = view.span;
  $("check").setAttribute("aria-busy", "true");
  const address = "/api/check?" + designQuery() + "&span=" + span + "&" + checkQuery();
  let answer;
  try {
    answer = await askJson(address);
  } catch (error) {
    answer = {status: 0, body: null, text: "The server does not answer: " + error.message};
  }
  if (sequence !== checkSequence || view.span !== span) return;
  $("check").removeAttribute("aria-busy");
  showAnswer(answer, span);
}

function showAnswer(answer, span) {
  const check = answer.body;
  const failed = answer.status !== 200 || !check || !Array.isArray(check.steps);
  if (failed) {
    const why =
        (check && check.error) || (answer.text || "").trim() || "No check (" + answer.status + ").";
    $("check-error").textContent = why;
    $("check-error").hidden = false;
    return;
  }
  const verdict = check.verdict === "holds" ?
      "The section holds at " + spanWords(span) :
      "The section fails at " + spanWords(span) + " on " + check.verdict;
  const pmax = check.values.Pmax.toFixed(2);
  $("check-verdict").textContent = verdict + ". Largest wheel load Pmax = " + pmax + " kips.";
  $("check-verdict").dataset.verdict = check.verdict;
  $("check-longest").textContent = "Longest span: " + check.longest.text + ".";
  for (const step of check.steps) $("check-steps").append(stepBlock(step));
  $("check-pdf").href =
      "/download/check.pdf?" + designQuery() + "&span=" + span + "&" + checkQuery();
  $("check-pdf").hidden = false;
  for (const value of $("check-steps").querySelectorAll(".value")) {
    if ($("exact").checked) value.textContent = value.dataset.exact;
  }
}

function clearAnswer() {
  checkSequence++;
  $("check").removeAttribute("aria-busy");
  $("check-error").hidden = true;
  $("check-error").textContent = "";
  $("check-verdict").textContent = "";
  delete $("check-verdict").dataset.verdict;
  $("check-longest").textContent = "";
  $("check-steps").replaceChildren();
  $("check-pdf").hidden = true;
}

// The sheet is closed or another span chosen: no section is asked about any more.
export function forgetCheck() {
  view.check = null;
  clearAnswer();
}
