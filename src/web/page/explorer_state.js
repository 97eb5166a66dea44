// The page's state, beneath every other script: the view the address carries (the inputs,
// the chosen case, the open span and the section checked there), the design shown, the rows
// marked in the table, and the lookups of the page's elements the others share. It imports
// nothing.

export const listFields = ["wheel", "cover", "paving", "fs", "fc"];
// The section a span's check is asked about, as the address and the server name its values.
export const checkFields = ["thickness", "mainbar", "spacing", "distcount", "distbar"];
export const caseA = { wheel: "16", cover: "2", paving: "0.03", fs: "24", fc: "1.4", continuity: "yes" };

export const $ = (id) => document.getElementById(id);
// check: the section asked about at the open span ({thickness, mainbar, ...} as typed), or null.
export const view = { inputs: { ...caseA }, caseNumber: 1, span: null, check: null };

// The last design that had a case to show, or null.
let shown = null;
export function shownDesign() {
  return shown;
}
export function setShownDesign(design) {
  shown = design;
}

// The table's row under the chart's pointer and the row whose sheet is open, or null.
export const marks = { pointedRow: null, openRow: null };

// The table was built anew: none of its rows is marked.
export function forgetMarks() {
  marks.pointedRow = null;
  marks.openRow = null;
}

export function rowOfSpan(span) {
  return $("rows").tBodies[0].querySelector('tr[data-span="' + span + '"]');
}

export function fillRow(row, cells, tag) {
  row.replaceChildren();
  for (const text of cells) {
    const cell = document.createElement(tag);
    cell.textContent = text;
    row.append(cell);
  }
}

export function scrollWithin(box, element) {
  const boxTop = box.getBoundingClientRect().top;
  const top = element.getBoundingClientRect().top - boxTop + box.scrollTop;
  const bottom = top + element.offsetHeight;
  if (top < box.scrollTop) box.scrollTop = top - element.offsetHeight;
  else if (bottom > box.scrollTop + box.clientHeight) box.scrollTop = bottom - box.clientHeight + element.offsetHeight;
}

export function spanWords(span) {
  return Math.trunc(span / 12) + " ft " + (span % 12) + " in";
}
