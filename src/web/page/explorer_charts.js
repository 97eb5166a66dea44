// The chosen case's chart and the study of every case, and pointing at the case's chart: the
// span under the pointer is named and its row marked in the table.

import { $, view, marks, rowOfSpan, scrollWithin, shownDesign, spanWords } from "./explorer_state.js";
import { inputsQuery, designQuery } from "./explorer_address.js";
import { showPicture } from "./explorer_session.js";

// The pictures are drawn for the width they are shown at, one CSS pixel to a pixel, so their
// text keeps its size; a box narrower than the narrowest picture scrolls it sideways.
const narrowest = 520;
const widest = 1600;

// The width to draw the charts for: their box's, or while it is not shown, the one it will
// have (the whole width on a narrow screen, the right-hand column's on a wide one).
export function chartWidth() {
  const box = $("case-chart").parentElement;
  let width = box.clientWidth;
  if (!width) {
    const whole = $("results").clientWidth;
    width = window.matchMedia("(max-width: 900px)").matches ? whole - 2 : ((whole - 20) * 9) / 20 - 2;
  }
  return Math.min(widest, Math.max(narrowest, Math.floor(width)));
}

let drawnWidth = 0;
export function drawnChartWidth() {
  return drawnWidth;
}

export function showCharts(design, width) {
  drawnWidth = width;
  const chart = design.selected.chart;
  const image = $("case-chart");
  if (chart) {
    image.width = Math.round(chart.imageWidth);
    image.height = Math.round(chart.imageHeight);
  }
  setSource(image, "/chart/case.svg?" + designQuery() + "&width=" + width);
  const count = design.caseCount || design.cases.length;
  const study = count >= 2 && count <= 25;
  $("study").hidden = !study;
  if (study) {
    const picture = $("study-chart");
    picture.width = width;
    picture.removeAttribute("height");
    setSource(picture, "/chart/study.svg?" + inputsQuery(view.inputs) + "&width=" + width);
  }
  $("chart-pointer").textContent = "";
}

function setSource(image, address) {
  showPicture(image, address);
}

// The span under the pointer, from the plot frame the server gives, or null off the plot.
export function spanAt(event) {
  const shown = shownDesign();
  const frame = shown && shown.selected.chart;
  const image = $("case-chart");
  if (!frame || !image.clientWidth || !image.clientHeight) return null;
  const box = image.getBoundingClientRect();
  const x = ((event.clientX - box.left) * frame.imageWidth) / box.width;
  const y = ((event.clientY - box.top) * frame.imageHeight) / box.height;
  if (x < frame.left || x > frame.right || y < frame.top || y > frame.bottom) return null;
  const fraction = (x - frame.left) / (frame.right - frame.left);
  const span = Math.round(frame.spanLow + fraction * (frame.spanHigh - frame.spanLow));
  return rowOfSpan(span) ? span : null;
}

export function pointAt(span) {
  if (marks.pointedRow) marks.pointedRow.classList.remove("pointed");
  marks.pointedRow = span === null ? null : rowOfSpan(span);
  $("chart-pointer").textContent = span === null ? "" : "Span " + spanWords(span) + ".";
  if (!marks.pointedRow) return;
  marks.pointedRow.classList.add("pointed");
  scrollWithin($("rows-box"), marks.pointedRow);
}
