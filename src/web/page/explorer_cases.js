// The list of the job's cases to choose from: how many there are, a filter by value, and
// only the lines in sight drawn, so that a job of thousands of cases lists as fast as one of
// two. A choice is the wiring's to act on.

import { $ } from "./explorer_state.js";

const lineHeight = 28; // px: each case's line, as the style sheet sets .case-item's height
const spare = 4; // lines drawn beyond each edge of the box

let cases = []; // the design's cases, each with its values read from its label
let shown = []; // the positions in `cases` of those the filter lets through
let chosen = 1; // the chosen case's number
let stop = 0; // the position in `shown` of the line with the Tab stop
let listKey = "";
let drawPending = false;

const numberText = (n) => n.toLocaleString("en-US");

// {wheel: 16, cover: 2, ...} from "wheel 16, cover 2, ...".
function valuesOf(label) {
  const values = {};
  for (const [, name, value] of label.matchAll(/([a-z]+) (\S+?)(?:,|$)/g)) values[name] = Number(value);
  return values;
}

// The filter's terms, separated by commas or semicolons: "wheel 20" (a value of a list),
// "20" (a value of any list), "case 17"; any other term is looked for in the label's words.
function termTest(term) {
  const named = /^([a-z]+)\s*[=:]?\s*([-+]?[\d.]+(?:e[-+]?\d+)?)$/i.exec(term);
  const bare = /^[-+]?[\d.]+(?:e[-+]?\d+)?$/i.test(term);
  if (named && !Number.isNaN(Number(named[2]))) {
    const name = named[1].toLowerCase();
    const value = Number(named[2]);
    if (name === "case") return (item) => item.number === value;
    // A list with one value is not in the labels of a job of several cases: all share it.
    return (item) => !(name in item.values) || item.values[name] === value;
  }
  if (bare && !Number.isNaN(Number(term))) {
    const value = Number(term);
    return (item) => item.number === value || Object.values(item.values).includes(value);
  }
  const words = term.toLowerCase();
  return (item) => item.label.toLowerCase().includes(words);
}

function applyFilter() {
  const terms = $("case-filter").value.split(/[,;]+/).map((t) => t.trim()).filter((t) => t);
  const tests = terms.map(termTest);
  shown = [];
  cases.forEach((item, index) => {
    if (tests.every((test) => test(item))) shown.push(index);
  });
  const at = shown.findIndex((index) => cases[index].number === chosen);
  stop = at >= 0 ? at : 0;
  const total = numberText(cases.length) + (cases.length === 1 ? " case" : " cases");
  $("case-count").textContent = terms.length === 0 ? total
      : shown.length === 0 ? "no case of " + total + " matches"
      : numberText(shown.length) + " of " + total + " match";
  $("case-spacer").style.height = shown.length * lineHeight + "px";
}

function lineOf(position) {
  const item = cases[shown[position]];
  const button = document.createElement("button");
  button.type = "button";
  button.setAttribute("role", "listitem");
  button.className = "case-item";
  button.dataset.number = item.number;
  button.dataset.position = position;
  button.style.top = position * lineHeight + "px";
  const name = document.createElement("strong");
  name.textContent = "Case " + item.number;
  button.append(name, " ", item.label);
  if (item.failure) {
    button.classList.add("fails");
    button.title = item.failure;
  }
  if (item.number === chosen) button.setAttribute("aria-current", "true");
  button.tabIndex = position === stop ? 0 : -1;
  return button;
}

// The lines in sight, and the one with the Tab stop, drawn; the others dropped.
function draw() {
  drawPending = false;
  const list = $("case-list");
  const first = Math.max(0, Math.floor(list.scrollTop / lineHeight) - spare);
  const last = Math.min(shown.length - 1,
      Math.ceil((list.scrollTop + list.clientHeight) / lineHeight) + spare);
  const wanted = new Set();
  for (let p = first; p <= last; p++) wanted.add(p);
  if (stop < shown.length) wanted.add(stop);
  const focused = list.contains(document.activeElement) ? document.activeElement : null;
  for (const button of [...list.querySelectorAll(".case-item")]) {
    const position = Number(button.dataset.position);
    if (!wanted.has(position)) {
      if (button !== focused) button.remove();
      continue;
    }
    button.tabIndex = position === stop ? 0 : -1;
    wanted.delete(position);
  }
  for (const position of wanted) list.append(lineOf(position));
}

export function scheduleDraw() {
  if (drawPending) return;
  drawPending = true;
  requestAnimationFrame(draw);
}

function bringIntoSight(position) {
  const list = $("case-list");
  const top = position * lineHeight;
  if (top < list.scrollTop) list.scrollTop = top;
  else if (top + lineHeight > list.scrollTop + list.clientHeight) {
    list.scrollTop = top + lineHeight - list.clientHeight;
  }
}

function redraw() {
  for (const button of [...$("case-list").querySelectorAll(".case-item")]) button.remove();
  draw();
}

export function showCaseList(design) {
  const key = design.cases.map((c) => c.label + "\u0000" + (c.failure || "")).join("\n");
  const hadFocus = $("case-list").contains(document.activeElement);
  chosen = design.selected.number;
  if (key !== listKey) {
    listKey = key;
    cases = design.cases.map((c) => ({ ...c, values: valuesOf(c.label) }));
  }
  applyFilter();
  bringIntoSight(stop);
  redraw();
  if (hadFocus) focusLine(stop);
}

export function onFilter() {
  applyFilter();
  $("case-list").scrollTop = 0;
  bringIntoSight(stop);
  redraw();
}

function focusLine(position) {
  const button = $("case-list").querySelector('.case-item[data-position="' + position + '"]');
  if (button) button.focus({ preventScroll: true });
}

export function onCaseKey(event) {
  const button = event.target.closest(".case-item");
  if (!button || shown.length === 0) return;
  const page = Math.max(1, Math.floor($("case-list").clientHeight / lineHeight) - 1);
  const at = Number(button.dataset.position);
  const moves = { ArrowDown: at + 1, ArrowRight: at + 1, ArrowUp: at - 1, ArrowLeft: at - 1,
                  PageDown: at + page, PageUp: at - page, Home: 0, End: shown.length - 1 };
  if (!(event.key in moves)) return;
  event.preventDefault();
  stop = Math.min(Math.max(moves[event.key], 0), shown.length - 1);
  bringIntoSight(stop);
  redraw();
  focusLine(stop);
}

// The number of the case whose button the event came from, or null.
export function caseOfEvent(event) {
  const button = event.target.closest(".case-item");
  return button ? parseInt(button.dataset.number, 10) : null;
}
