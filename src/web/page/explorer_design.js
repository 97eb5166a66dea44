// Asking the server for the design of the view's inputs and showing its answer: the fields'
// messages, the job's error, the chosen case and the downloads; a late answer is dropped.

import { $, view, listFields, shownDesign, setShownDesign } from "./explorer_state.js";
import { inputsQuery, recordView, designQuery, askJson } from "./explorer_address.js";
import { showCase } from "./explorer_table.js";
import { showCaseList } from "./explorer_cases.js";
import { chartWidth, showCharts } from "./explorer_charts.js";
import { askSheet } from "./explorer_sheet.js";

const typingPause = 250; // ms of quiet before the design is asked for

let designSequence = 0; // the newest design request; older answers are dropped
let typingTimer = 0;
let shownQuery = ""; // the inputs of the design shown, as a query

export function scheduleDesign() {
  clearTimeout(typingTimer);
  typingTimer = setTimeout(askDesign, typingPause);
}

export async function askDesign() {
  clearTimeout(typingTimer);
  const sequence = ++designSequence;
  const query = designQuery();
  const width = chartWidth();
  $("results").setAttribute("aria-busy", "true");
  let answer;
  try {
    answer = await askJson("/api/design?" + query + "&width=" + width);
  } catch (error) {
    answer = { status: 0, body: null, text: "The server does not answer: " + error.message };
  }
  if (sequence !== designSequence) return; // a newer request is on its way
  $("results").setAttribute("aria-busy", "false");
  showDesign(answer, width);
}

function showDesign(answer, width) {
  const design = answer.body;
  if (!design) {
    const words = (answer.text || "").trim() || "The server answered " + answer.status + ".";
    $("job-error").textContent = words.length > 400 ? words.slice(0, 400) + "..." : words;
    setStale(shownDesign() !== null);
    return;
  }
  showFieldMessages(design.fields || {});
  $("job-error").textContent = design.error || "";
  const selected = design.selected;
  if (!selected || !Array.isArray(design.cases) || design.cases.length === 0) {
    if (design.caseCount > 0 && view.caseNumber > design.caseCount) {
      view.caseNumber = 1; // fewer cases than before: back to the first
      recordView(false);
      askDesign();
      return;
    }
    setStale(shownDesign() !== null);
    return;
  }
  if (selected.number !== view.caseNumber) {
    view.caseNumber = selected.number;
    recordView(false);
  }
  setShownDesign(design);
  $("results").classList.remove("is-empty");
  shownQuery = inputsQuery(view.inputs).toString();
  setStale(false);
  showCaseList(design);
  showCase(design);
  showCharts(design, width);
  showDownloads(design);
  if (view.span !== null) askSheet(view.span, false);
}

function setStale(stale) {
  $("stale").hidden = !stale;
  $("results").classList.toggle("is-stale", stale);
}

function showFieldMessages(fields) {
  for (const name of [...listFields, "continuity"]) {
    const field = fields[name] || {};
    const box = $(name + "-message");
    box.replaceChildren();
    if (field.error) {
      const error = document.createElement("p");
      error.className = "error";
      error.textContent = field.error;
      box.append(error);
    }
    for (const note of field.notes || []) {
      const line = document.createElement("p");
      line.className = "note";
      line.textContent = note;
      box.append(line);
    }
    $(name).setAttribute("aria-invalid", field.error ? "true" : "false");
  }
  showContinuity(fields.continuity && fields.continuity.error);
}

// The continuity field offers yes and no; a refused answer (from an address) is shown as
// itself, marked refused, until yes or no is chosen.
function showContinuity(refused) {
  const select = $("continuity");
  let option = select.querySelector("option.refused");
  if (!refused) {
    if (option) option.remove();
    return;
  }
  if (!option) {
    option = document.createElement("option");
    option.className = "refused";
    select.append(option);
  }
  option.value = view.inputs.continuity;
  option.textContent = '"' + view.inputs.continuity + '" (refused)';
  select.value = option.value;
}

function showDownloads(design) {
  for (const kind of ["rpt", "csv", "pdf"]) {
    $("download-" + kind).href = "/download/slab-design." + kind + "?" + shownQuery;
  }
  const stop = design.downloads ? design.downloads.stopsAtCase : 0;
  $("downloads-note").textContent = stop > 0
      ? "The downloads stop at case " + stop + ", which cannot be designed, as the console run does."
      : "";
}
