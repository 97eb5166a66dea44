// The design explorer's page: the inputs live in the address's query, every change asks the
// server for the design, and the chosen case, its charts and its spans' sheets are shown.
// This file wires the page's controls to the other files' parts and starts the page.

import { $, view, listFields } from "./explorer_state.js";
import { readAddress, recordView, showInputs } from "./explorer_address.js";
import { askSheet, closeSheet, showExact } from "./explorer_sheet.js";
import { submitCheck } from "./explorer_check.js";
import { chartWidth, drawnChartWidth, pointAt, spanAt } from "./explorer_charts.js";
import { onRowClick, onRowKey } from "./explorer_table.js";
import { caseOfEvent, onCaseKey, onFilter, scheduleDraw } from "./explorer_cases.js";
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

// While the sheet is open, Tab and Shift+Tab go round its own controls only.
function keepFocusInSheet(event) {
  const sheet = $("sheet");
  if (event.key !== "Tab" || sheet.hidden) return;
  const stops = [...sheet.querySelectorAll("button, input, select, a[href], [tabindex]")].filter(
      (element) => element.tabIndex >= 0 && !element.disabled && element.getClientRects().length);
  if (stops.length === 0) return;
  // The next stop along (or back), from wherever the focus is, round from the last to the first.
  const active = document.activeElement;
  const after = (element) => active.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING;
  const before = (element) => active.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_PRECEDING;
  const inside = sheet.contains(active) && active !== sheet;
  let next;
  if (event.shiftKey) next = (inside && stops.filter(before).pop()) || stops[stops.length - 1];
  else next = (inside && stops.find(after)) || stops[0];
  event.preventDefault();
  next.focus();
}

// The charts drawn again for a new width once the window has stopped changing.
let resizeTimer = 0;
function onResize() {
  clearTimeout(resizeTimer);
  resizeTimer = setTimeout(() => {
    scheduleDraw();
    if (chartWidth() !== drawnChartWidth()) askDesign();
  }, 200);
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
  $("case-list").addEventListener("scroll", scheduleDraw, { passive: true });
  $("case-filter").addEventListener("input", onFilter);
  window.addEventListener("resize", onResize);
  $("rows").addEventListener("click", onRowClick);
  downloadOnClick($("results"));
  downloadOnClick($("sheet"));
  const chart = $("case-chart");
  chart.addEventListener("mousemove", (event) => pointAt(spanAt(event)));
  chart.addEventListener("mouseleave", () => pointAt(null));
  chart.addEventListener("click", (event) => {
    const span = spanAt(event);
    if (span !== null) askSheet(span, true);
  });
  $("sheet-close").addEventListener("click", () => closeSheet(true));
  $("sheet-print").addEventListener("click", () => window.print());
  $("check-form").addEventListener("submit", submitCheck);
  $("exact").addEventListener("change", (event) => showExact(event.target.checked));
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && !$("sheet").hidden) closeSheet(true);
    keepFocusInSheet(event);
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
