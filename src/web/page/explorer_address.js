// The address that carries the explorer's view (the inputs, the chosen case, the open span's
// sheet and the section checked there), so that a copied or bookmarked address opens the same
// view; and the server's answers to the view's questions.

import { $, view, listFields, caseA, checkFields } from "./explorer_state.js";
import { askServer } from "./explorer_session.js";

export function readAddress() {
  const query = new URLSearchParams(location.search);
  for (const name of [...listFields, "continuity"]) {
    view.inputs[name] = query.has(name) ? query.get(name) : caseA[name];
  }
  const number = parseInt(query.get("case") || "1", 10);
  view.caseNumber = number > 0 ? number : 1;
  const span = parseInt(query.get("span") || "", 10);
  view.span = span > 0 ? span : null;
  view.check = null;
  if (view.span !== null && query.has("thickness")) {
    view.check = {};
    for (const name of checkFields) view.check[name] = query.get(name) || "";
  }
}

export function inputsQuery(inputs) {
  const query = new URLSearchParams();
  for (const name of [...listFields, "continuity"]) query.set(name, inputs[name]);
  return query;
}

function viewAddress() {
  const query = inputsQuery(view.inputs);
  query.set("case", String(view.caseNumber));
  if (view.span !== null) query.set("span", String(view.span));
  if (view.span !== null && view.check) {
    for (const [name, value] of new URLSearchParams(checkQuery())) query.set(name, value);
  }
  return location.pathname + "?" + query.toString();
}

export function recordView(push) {
  const address = viewAddress();
  if (address === location.pathname + location.search) return;
  if (push) history.pushState(null, "", address);
  else history.replaceState(null, "", address);
}

export function showInputs() {
  for (const name of listFields) $(name).value = view.inputs[name];
  const yes = /^[yY]/.test(view.inputs.continuity) || view.inputs.continuity === "";
  $("continuity").value = yes ? "yes" : "no";
}

// The inputs and the chosen case, as the server's design, sheet and chart paths take them.
export function designQuery() {
  const query = inputsQuery(view.inputs);
  query.set("case", String(view.caseNumber));
  return query.toString();
}

// The section asked about, as the server's check takes it: the distribution bars only when
// either is given.
export function checkQuery() {
  const query = new URLSearchParams();
  const section = view.check || {};
  for (const name of checkFields) {
    const value = section[name] || "";
    const optional = name === "distcount" || name === "distbar";
    if (!optional || section.distcount || section.distbar) query.set(name, value);
  }
  return query.toString();
}

// The server's answer at that address: its status and its JSON body, or its text if not JSON.
export async function askJson(address) {
  const response = await askServer(address);
  const text = await response.text();
  try {
    return { status: response.status, body: JSON.parse(text) };
  } catch (error) {
    return { status: response.status, body: null, text: text };
  }
}
