// The design explorer's page: the inputs live in the address's query, every change asks the
// server for the design, and the chosen case, its charts and its spans' sheets are shown.
// This file wires the page's controls to the other files' parts and starts the page.

import { $, view, listFields } from "./explorer_state.js";
import { readAddress, recordView, showInputs } from "./explorer_address.js";
import { askSheet, closeSheet, showExact } from "./explorer_sheet.js";
import { pointAt, spanAt } from "./explorer_charts.js";
import { caseOfEvent, onCaseKey, onRowClick, onRowKey } from "./explorer_table.js";
import { askDesign, scheduleDesign } from "./explorer_design.js";
import { downloadOnClick } from "./explorer_session.js";

function onTyping(event) {
  const name = event.target.name;
  view.inputs[name] = event.target.value;
  recordView(false);
  $("results").setAttribute("aria-busy", "true");
  scheduleDesign();
}

function chooseCase(number) {
  if (number === null || number === view.caseNumber) return;
  view.caseNumber = number;
  view.span = null;
  closeSheet(false);
  recordView(true);
  askDesign();
}

function start() {
  readAddress();
  showInputs();
  recordView(false);
  for (const name of listFields) $(name).addEventListener("input", onTyping);
  $("continuity").addEventListener("change", onTyping);
  $("inputs").addEventListener("submit", (event) => {
    event.preventDefault();
    askDesign();
  });
  $("rows").addEventListener("keydown", onRowKey);
  $("case-list").addEventListener("keydown", onCaseKey);
  $("case-list").addEventListener("click", (event) => chooseCase(caseOfEvent(event)));
  $("rows").addEventListener("click", onRowClick);
  downloadOnClick($("results"));
  const chart = $("case-chart");
  chart.addEventListener("mousemove", (event) => pointAt(spanAt(event)));
  chart.addEventListener("mouseleave", () => pointAt(null));
  chart.addEventListener("click", (event) => {
    const span = spanAt(event);
    if (span !== null) askSheet(span, true);
  });
  $("sheet-close").addEventListener("click", () => closeSheet(true));
  $("sheet-print").addEventListener("click", () => window.print());
  $("exact").addEventListener("change", (event) => showExact(event.target.checked));
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && !$("sheet").hidden) closeSheet(true);
  });
  window.addEventListener("popstate", () => {
    readAddress();
    showInputs();
    if (view.span === null) closeSheet(false);
    askDesign();
  });
  askDesign();
}

if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", start);
else start();
