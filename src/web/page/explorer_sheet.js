// The calculation sheet of one span of the chosen case: asked for, shown beside the table
// with its steps and report row and the check of a section at its span, its values shown
// rounded or exact, and closed.

import { $, view, marks, fillRow, rowOfSpan, shownDesign, spanWords } from "./explorer_state.js";
import { recordView, designQuery, askJson } from "./explorer_address.js";
import { stepBlock } from "./explorer_steps.js";
import { openCheck, forgetCheck } from "./explorer_check.js";

let sheetSequence = 0;

export async function askSheet(span, push) {
  const sequence = ++sheetSequence;
  // A span chosen anew is checked with its own design's section until another is typed.
  if (push && span !== view.span) forgetCheck();
  view.span = span;
  recordView(push);
  markOpenRow(span);
  const address = "/api/sheet?" + designQuery() + "&span=" + span;
  let answer;
  try {
    answer = await askJson(address);
  } catch (error) {
    answer = { status: 0, body: null, text: "The server does not answer: " + error.message };
  }
  if (sequence !== sheetSequence || view.span !== span) return;
  showSheet(answer, push);
}

function markOpenRow(span) {
  if (marks.openRow) marks.openRow.removeAttribute("aria-selected");
  marks.openRow = rowOfSpan(span);
  if (marks.openRow) marks.openRow.setAttribute("aria-selected", "true");
}

function showSheet(answer, focus) {
  const panel = $("sheet");
  const sheet = answer.body;
  const steps = $("sheet-steps");
  steps.replaceChildren();
  const failed = !sheet || !Array.isArray(sheet.steps);
  // Why the case stops (with the steps up to there), or why there is no sheet at all.
  const failure = failed
      ? (sheet && (sheet.failure || sheet.error)) || (answer.text || "").trim() ||
            "No sheet (" + answer.status + ")."
      : sheet.failure || "";
  $("sheet-error").hidden = !failure;
  $("sheet-error").textContent = failure;
  $("sheet-title").textContent =
      sheet && sheet.title ? sheet.title : "Calculation sheet - span " + spanWords(view.span);
  if (!failed) for (const step of sheet.steps) steps.append(stepBlock(step));
  showHeader(sheet && sheet.header);
  const shown = shownDesign();
  fillRow($("sheet-row").tHead.rows[0], (shown && shown.selected.columns) || [], "th");
  fillRow($("sheet-row").tBodies[0].rows[0], (!failed && sheet.row && sheet.row.cells) || [], "td");
  openCheck(!failed && sheet.result);
  showExact($("exact").checked);
  panel.hidden = false;
  document.body.classList.add("sheet-open");
  if (focus) $("sheet-title").focus();
}

// The running header the printed pages repeat: the program, when the design was made, the
// case with its values and the span; and the links to the sheet's PDF.
function showHeader(header) {
  $("sheet-program").textContent = header ? header.program + " - calculation sheet, deck slab" : "";
  $("sheet-designed").textContent = header ? "designed " + header.designed : "";
  $("sheet-case").textContent = header ? header.case + ", span " + header.span : "";
  $("sheet-values").textContent = header ? header.values : "";
  const query = "/download/sheet.pdf?" + designQuery();
  $("sheet-pdf").href = query + "&span=" + view.span;
  $("sheet-case-pdf").href = query;
}

export function showExact(exact) {
  for (const value of $("sheet").querySelectorAll(".value")) {
    value.textContent = exact ? value.dataset.exact : value.dataset.shown;
  }
}

export function closeSheet(record) {
  sheetSequence++;
  const wasOpen = !$("sheet").hidden;
  $("sheet").hidden = true;
  document.body.classList.remove("sheet-open");
  const row = marks.openRow;
  markOpenRow(null);
  view.span = null;
  forgetCheck();
  if (record) recordView(true);
  if (wasOpen && row && record) row.focus();
}
