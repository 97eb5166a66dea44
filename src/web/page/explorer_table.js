// The chosen case on the page: the case's parameter line and its table of spans, moved along
// with the arrow keys.

import { $, fillRow, forgetMarks, rowOfSpan } from "./explorer_state.js";
import { askSheet } from "./explorer_sheet.js";

let shownCaseKey = "";

export function showCase(design) {
  const selected = design.selected;
  // The same case as shown already (typing that changed nothing, a note): the table stays,
  // with the row that has the focus and the place it is scrolled to.
  const key = JSON.stringify([design.caseCount, selected]);
  if (key === shownCaseKey) return;
  shownCaseKey = key;
  const focused = document.activeElement && document.activeElement.closest("#rows tbody tr");
  const focusedSpan = focused ? focused.dataset.span : null;
  const count = design.caseCount || design.cases.length;
  const item = design.cases.find((c) => c.number === selected.number) || {};
  $("case-title").textContent = "Case " + selected.number + " of " + count;
  $("case-label").textContent = item.label || "";
  const parameters = selected.parameters || { names: [], cells: [] };
  fillRow($("parameters").tHead.rows[0], parameters.names, "th");
  fillRow($("parameters").tBodies[0].rows[0], parameters.cells, "td");

  $("case-failure").hidden = !selected.failure;
  $("case-failure").textContent = selected.failure || "";
  const rows = selected.rows || [];
  $("rows-box").hidden = rows.length === 0;
  fillRow($("rows").tHead.rows[0], selected.columns || [], "th");
  const body = document.createElement("tbody");
  rows.forEach((row, index) => {
    const line = document.createElement("tr");
    line.dataset.span = row.span;
    line.tabIndex = index === 0 ? 0 : -1;
    fillRow(line, row.cells, "td");
    body.append(line);
  });
  $("rows").tBodies[0].replaceWith(body);
  forgetMarks();
  const refocus = focusedSpan && rowOfSpan(focusedSpan);
  if (refocus) {
    body.rows[0].tabIndex = -1;
    refocus.tabIndex = 0;
    refocus.focus({ preventScroll: true });
  }
}

export function onRowKey(event) {
  const row = event.target.closest("tr");
  if (!row || !row.dataset.span) return;
  let next = null;
  if (event.key === "ArrowDown") next = row.nextElementSibling;
  else if (event.key === "ArrowUp") next = row.previousElementSibling;
  else if (event.key === "Home") next = row.parentElement.firstElementChild;
  else if (event.key === "End") next = row.parentElement.lastElementChild;
  else if (event.key === "Enter" || event.key === " ") {
    event.preventDefault();
    askSheet(parseInt(row.dataset.span, 10), true);
    return;
  } else return;
  event.preventDefault();
  if (!next) return;
  row.tabIndex = -1;
  next.tabIndex = 0;
  next.focus();
}

export function onRowClick(event) {
  const row = event.target.closest("tr");
  if (!row || !row.dataset.span) return;
  for (const other of $("rows").tBodies[0].querySelectorAll("tr[tabindex='0']")) other.tabIndex = -1;
  row.tabIndex = 0;
  askSheet(parseInt(row.dataset.span, 10), true);
}
