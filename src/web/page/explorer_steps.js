// A step of a calculation sheet or of a section's check as the page shows it: its heading, and
// each line's words, formula, values (shown rounded, with the exact double kept beside) and
// verdict.

// Steps of no more lines than this are kept on one printed page.
const shortStep = 4;

export function stepBlock(step) {
  const block = document.createElement("section");
  block.className = (step.lines || []).length <= shortStep ? "step short" : "step";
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
