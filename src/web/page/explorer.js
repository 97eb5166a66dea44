// The design explorer's page: the inputs live in the address's query, every change asks the
// server for the design, and the chosen case, its charts and its spans' sheets are shown.
"use strict";

(function () {
  const listFields = ["wheel", "cover", "paving", "fs", "fc"];
  const caseA = { wheel: "16", cover: "2", paving: "0.03", fs: "24", fc: "1.4", continuity: "yes" };
  const typingPause = 250; // ms of quiet before the design is asked for

  const $ = (id) => document.getElementById(id);
  const view = { inputs: { ...caseA }, caseNumber: 1, span: null };

  let designSequence = 0; // the newest design request; older answers are dropped
  let sheetSequence = 0;
  let typingTimer = 0;
  let shown = null; // the last design that had a case to show
  let shownQuery = ""; // the inputs of that design, as a query
  let pointedRow = null;
  let openRow = null;
  let shownCaseKey = "";
  let shownListKey = "";

  // ---- the view in the address ----

  function readAddress() {
    const query = new URLSearchParams(location.search);
    for (const name of [...listFields, "continuity"]) {
      view.inputs[name] = query.has(name) ? query.get(name) : caseA[name];
    }
    const number = parseInt(query.get("case") || "1", 10);
    view.caseNumber = number > 0 ? number : 1;
    const span = parseInt(query.get("span") || "", 10);
    view.span = span > 0 ? span : null;
  }

  function inputsQuery(inputs) {
    const query = new URLSearchParams();
    for (const name of [...listFields, "continuity"]) query.set(name, inputs[name]);
    return query;
  }

  function viewAddress() {
    const query = inputsQuery(view.inputs);
    query.set("case", String(view.caseNumber));
    if (view.span !== null) query.set("span", String(view.span));
    return location.pathname + "?" + query.toString();
  }

  function recordView(push) {
    const address = viewAddress();
    if (address === location.pathname + location.search) return;
    if (push) history.pushState(null, "", address);
    else history.replaceState(null, "", address);
  }

  function showInputs() {
    for (const name of listFields) $(name).value = view.inputs[name];
    const yes = /^[yY]/.test(view.inputs.continuity) || view.inputs.continuity === "";
    $("continuity").value = yes ? "yes" : "no";
  }

  // ---- asking the server ----

  async function askJson(address) {
    const response = await fetch(address, { credentials: "same-origin" });
    const text = await response.text();
    try {
      return { status: response.status, body: JSON.parse(text) };
    } catch (error) {
      return { status: response.status, body: null, text: text };
    }
  }

  function designQuery() {
    const query = inputsQuery(view.inputs);
    query.set("case", String(view.caseNumber));
    return query.toString();
  }

  function scheduleDesign() {
    clearTimeout(typingTimer);
    typingTimer = setTimeout(askDesign, typingPause);
  }

  async function askDesign() {
    clearTimeout(typingTimer);
    const sequence = ++designSequence;
    const query = designQuery();
    $("results").setAttribute("aria-busy", "true");
    let answer;
    try {
      answer = await askJson("/api/design?" + query);
    } catch (error) {
      answer = { status: 0, body: null, text: "The server does not answer: " + error.message };
    }
    if (sequence !== designSequence) return; // a newer request is on its way
    $("results").setAttribute("aria-busy", "false");
    showDesign(answer, query);
  }

  // ---- the design ----

  function showDesign(answer, query) {
    const design = answer.body;
    if (!design) {
      const words = (answer.text || "").trim() || "The server answered " + answer.status + ".";
      $("job-error").textContent = words.length > 400 ? words.slice(0, 400) + "..." : words;
      setStale(shown !== null);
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
      setStale(shown !== null);
      return;
    }
    if (selected.number !== view.caseNumber) {
      view.caseNumber = selected.number;
      recordView(false);
    }
    shown = design;
    $("results").classList.remove("is-empty");
    shownQuery = inputsQuery(view.inputs).toString();
    setStale(false);
    showCaseList(design);
    showCase(design);
    showCharts(design);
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
  }

  function showCaseList(design) {
    const list = $("case-list");
    const key = JSON.stringify([design.cases.map((c) => [c.label, c.failure]), design.selected.number]);
    if (key === shownListKey) return;
    shownListKey = key;
    const hadFocus = list.contains(document.activeElement);
    list.replaceChildren();
    const count = design.caseCount || design.cases.length;
    for (const item of design.cases) {
      const button = document.createElement("button");
      button.type = "button";
      button.setAttribute("role", "listitem");
      button.className = "case-item";
      button.dataset.number = item.number;
      const name = document.createElement("strong");
      name.textContent = "Case " + item.number + " of " + count;
      const label = document.createElement("span");
      label.textContent = item.label;
      button.append(name, " ", label);
      if (item.failure) {
        button.classList.add("fails");
        button.title = item.failure;
      }
      // One stop for the Tab key; the arrow keys move along the list.
      const chosen = item.number === design.selected.number;
      if (chosen) button.setAttribute("aria-current", "true");
      button.tabIndex = chosen ? 0 : -1;
      button.addEventListener("click", () => chooseCase(item.number));
      list.append(button);
    }
    const current = list.querySelector("[aria-current]");
    if (current) {
      scrollWithin(list, current);
      if (hadFocus) current.focus({ preventScroll: true });
    }
  }

  function onCaseKey(event) {
    const button = event.target.closest(".case-item");
    if (!button) return;
    let next = null;
    if (event.key === "ArrowDown" || event.key === "ArrowRight") next = button.nextElementSibling;
    else if (event.key === "ArrowUp" || event.key === "ArrowLeft") next = button.previousElementSibling;
    else if (event.key === "Home") next = button.parentElement.firstElementChild;
    else if (event.key === "End") next = button.parentElement.lastElementChild;
    else return;
    event.preventDefault();
    if (!next) return;
    button.tabIndex = -1;
    next.tabIndex = 0;
    next.focus();
  }

  function chooseCase(number) {
    if (number === view.caseNumber) return;
    view.caseNumber = number;
    view.span = null;
    closeSheet(false);
    recordView(true);
    askDesign();
  }

  function fillRow(row, cells, tag) {
    row.replaceChildren();
    for (const text of cells) {
      const cell = document.createElement(tag);
      cell.textContent = text;
      row.append(cell);
    }
  }

  function showCase(design) {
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
    pointedRow = null;
    openRow = null;
    const refocus = focusedSpan && rowOfSpan(focusedSpan);
    if (refocus) {
      body.rows[0].tabIndex = -1;
      refocus.tabIndex = 0;
      refocus.focus({ preventScroll: true });
    }
  }

  function rowOfSpan(span) {
    return $("rows").tBodies[0].querySelector('tr[data-span="' + span + '"]');
  }

  function scrollWithin(box, element) {
    const boxTop = box.getBoundingClientRect().top;
    const top = element.getBoundingClientRect().top - boxTop + box.scrollTop;
    const bottom = top + element.offsetHeight;
    if (top < box.scrollTop) box.scrollTop = top - element.offsetHeight;
    else if (bottom > box.scrollTop + box.clientHeight) box.scrollTop = bottom - box.clientHeight + element.offsetHeight;
  }

  // ---- the charts ----

  function showCharts(design) {
    const chart = design.selected.chart;
    const image = $("case-chart");
    if (chart) {
      image.width = Math.round(chart.imageWidth);
      image.height = Math.round(chart.imageHeight);
    }
    setSource(image, "/chart/case.svg?" + designQuery());
    const count = design.caseCount || design.cases.length;
    const study = count >= 2 && count <= 25;
    $("study").hidden = !study;
    if (study) setSource($("study-chart"), "/chart/study.svg?" + inputsQuery(view.inputs));
    $("chart-pointer").textContent = "";
  }

  function setSource(image, address) {
    if (image.getAttribute("src") !== address) image.setAttribute("src", address);
  }

  // The span under the pointer, from the plot frame the server gives, or null off the plot.
  function spanAt(event) {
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

  function spanWords(span) {
    return Math.trunc(span / 12) + " ft " + (span % 12) + " in";
  }

  function pointAt(span) {
    if (pointedRow) pointedRow.classList.remove("pointed");
    pointedRow = span === null ? null : rowOfSpan(span);
    $("chart-pointer").textContent = span === null ? "" : "Span " + spanWords(span) + ".";
    if (!pointedRow) return;
    pointedRow.classList.add("pointed");
    scrollWithin($("rows-box"), pointedRow);
  }

  // ---- the calculation sheet ----

  async function askSheet(span, push) {
    const sequence = ++sheetSequence;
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
    if (openRow) openRow.removeAttribute("aria-selected");
    openRow = rowOfSpan(span);
    if (openRow) openRow.setAttribute("aria-selected", "true");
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
    fillRow($("sheet-row").tHead.rows[0], (shown && shown.selected.columns) || [], "th");
    fillRow($("sheet-row").tBodies[0].rows[0], (!failed && sheet.row && sheet.row.cells) || [], "td");
    showExact($("exact").checked);
    panel.hidden = false;
    document.body.classList.add("sheet-open");
    if (focus) $("sheet-title").focus();
  }

  function stepBlock(step) {
    const block = document.createElement("section");
    block.className = "step";
    const heading = document.createElement("h3");
    heading.textContent = step.heading;
    block.append(heading);
    for (const line of step.lines || []) {
      const item = document.createElement("div");
      item.className = "line";
      if (line.text) {
        const words = document.createElement("p");
        words.textContent = line.text;
        item.append(words);
      }
      if (line.formula) {
        const formula = document.createElement("code");
        formula.className = "formula";
        formula.textContent = line.formula;
        item.append(formula);
      }
      if (line.values && line.values.length) {
        const values = document.createElement("ul");
        values.className = "values";
        for (const value of line.values) {
          const entry = document.createElement("li");
          const number = document.createElement("span");
          number.className = "value";
          number.dataset.shown = value.shown;
          number.dataset.exact = value.exact;
          number.textContent = value.shown;
          entry.append(value.symbol + " = ", number, value.unit ? " " + value.unit : "");
          values.append(entry);
        }
        item.append(values);
      }
      if (line.verdict) {
        const verdict = document.createElement("p");
        verdict.className = "verdict";
        verdict.textContent = line.verdict;
        item.append(verdict);
      }
      block.append(item);
    }
    return block;
  }

  function showExact(exact) {
    for (const value of $("sheet-steps").querySelectorAll(".value")) {
      value.textContent = exact ? value.dataset.exact : value.dataset.shown;
    }
  }

  function closeSheet(record) {
    sheetSequence++;
    const wasOpen = !$("sheet").hidden;
    $("sheet").hidden = true;
    document.body.classList.remove("sheet-open");
    const row = openRow;
    markOpenRow(null);
    view.span = null;
    if (record) recordView(true);
    if (wasOpen && row && record) row.focus();
  }

  // ---- downloads ----

  function showDownloads(design) {
    for (const kind of ["rpt", "csv", "pdf"]) {
      $("download-" + kind).href = "/download/slab-design." + kind + "?" + shownQuery;
    }
    const stop = design.downloads ? design.downloads.stopsAtCase : 0;
    $("downloads-note").textContent = stop > 0
        ? "The downloads stop at case " + stop + ", which cannot be designed, as the console run does."
        : "";
  }

  // ---- wiring ----

  function onTyping(event) {
    const name = event.target.name;
    view.inputs[name] = event.target.value;
    recordView(false);
    $("results").setAttribute("aria-busy", "true");
    scheduleDesign();
  }

  function onRowKey(event) {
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

  function onRowClick(event) {
    const row = event.target.closest("tr");
    if (!row || !row.dataset.span) return;
    for (const other of $("rows").tBodies[0].querySelectorAll("tr[tabindex='0']")) other.tabIndex = -1;
    row.tabIndex = 0;
    askSheet(parseInt(row.dataset.span, 10), true);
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
    $("rows").addEventListener("click", onRowClick);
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
})();
