/*
 * Turns the explorer's request parameters into ExplorerInputs. sortParameters points each
 * parameter's text into a Given by its name and refuses names that are unknown, repeated or not
 * well-formed UTF-8. Each value list is then split and read, and the continuity answer is read;
 * the case count is taken only when every field was read. Refusals are checked in a fixed order:
 * field or request errors first, then too many cases, then the case, span and width selection.
 * canonicalText writes the job that was read back out as text.
 */
#include "web/explorer/explorer_inputs.h"

#include <charconv>
#include <string_view>

#include "design/shortest_text.h"
#include "io/visible_bytes.h"
#include "job/answer_fields.h"
#include "job/answer_note.h"
#include "job/case_order.h"
#include "job/value_questions.h"

namespace vortanex::web {
namespace {

constexpr std::string_view continuityName = "continuity";
constexpr std::string_view caseName = "case";
constexpr std::string_view spanName = "span";
constexpr std::string_view widthName = "width";
constexpr std::size_t shownLength = 60;  // as much of an answer as the console's note shows

// A text of the request as it may be shown back: escaped where it is not printable.
std::string shown(std::string_view text) {
  std::string out = "\"";
  out.append(visibleBytes(text.substr(0, shownLength)));
  if (text.size() > shownLength) out.append("...");
  out.push_back('"');
  return out;
}

std::string conversionError(std::string_view answer) {
  return std::string(conversionErrorWords) + ": " + shown(answer);
}

// "3,125"
std::string withThousands(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the number of digits left is a multiple of 3. For "3125", i
    // = 1 leaves 3 digits, so the result is "3,125".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(digits[i]);
  }
  return grouped;
}

std::string countRule(std::string_view what) {
  return std::string(what) + " (a list holds 1 to " + std::to_string(maxListValues) + " values)";
}

// The pieces of a list: the runs of characters between blanks and commas.
std::vector<std::string_view> splitList(std::string_view list) {
  std::vector<std::string_view> pieces;
  std::size_t at = 0;
  // Blanks and commas both separate values, and a run of them counts as one separator. So "1, ,2"
  // gives two pieces, and a list of only separators gives none.
  while ((at = list.find_first_not_of(" ,", at)) != std::string_view::npos) {
    // For the last piece find_first_of returns npos, and min turns that into the list's end.
    const std::size_t end = std::min(list.find_first_of(" ,", at), list.size());
    pieces.push_back(list.substr(at, end - at));
    at = end;
  }
  return pieces;
}

FieldReading readList(const ValueQuestion& question, std::string_view list) {
  FieldReading reading;
  const std::vector<std::string_view> pieces = splitList(list);
  if (pieces.empty()) {
    reading.error = countRule("no values");
    return reading;
  }
  // The count is checked before any piece is read, so a list that is too long is refused whatever
  // its contents.
  if (pieces.size() > maxListValues) {
    reading.error = countRule(std::to_string(pieces.size()) + " values");
    return reading;
  }
  // The first piece that cannot be read or is refused ends the reading with that error, and the
  // values read before it stay in reading.values.
  for (const std::string_view piece : pieces) {
    const std::optional<double> value = readValueField(piece);
    if (!value) {
      reading.error = conversionError(piece);
      return reading;
    }
    if (std::optional<std::string> note = answerNote(piece, valueFieldWidth)) {
      constexpr std::string_view tag = "note: ";
      // The "note: " prefix is stripped so that the note stands alone on the page.
      if (note->starts_with(tag)) note->erase(0, tag.size());
      reading.notes.push_back(std::move(*note));
    }
    if (std::optional<std::string> refusal = valueRefusal(question, *value)) {
      reading.error = std::move(*refusal);
      return reading;
    }
    reading.values.push_back(*value);
  }
  return reading;
}

// A whole number written with digits only, within [low, high].
std::optional<int> readWholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  // Signs are refused up front because from_chars would accept a leading '-'.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Any character after the digits, or a value that overflows int, refuses the text.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

struct Given {
  // A null pointer means the parameter was not given. The pointers point into the request's
  // parameters, so a Given must not outlive them.
  std::array<const std::string*, valueQuestions.size()> lists{};
  const std::string* continuity = nullptr;
  const std::string* caseNumber = nullptr;
  const std::string* span = nullptr;
  const std::string* width = nullptr;
  std::array<const std::string*, sectionParameters.size()> section{};
};

// Where the parameter of this name goes; nullptr for a name the explorer does not know.
const std::string** slotOf(Given& given, std::string_view name) {
  for (std::size_t i = 0; i < valueQuestions.size(); ++i) {
    if (name == valueQuestions[i].parameter) return &given.lists[i];
  }
  if (name == continuityName) return &given.continuity;
  if (name == caseName) return &given.caseNumber;
  if (name == spanName) return &given.span;
  if (name == widthName) return &given.width;
  for (std::size_t i = 0; i < sectionParameters.size(); ++i) {
    if (name == sectionParameters[i]) return &given.section[i];
  }
  return nullptr;
}

// Sorts the parameters into their slots; the first refusal of the request as a whole, or "".
std::string sortParameters(const Parameters& parameters, Given& given) {
  for (const auto& [name, value] : parameters) {
    if (!isWellFormedUtf8(name) || !isWellFormedUtf8(value)) {
      return "parameter " + shown(name) + " is not well-formed UTF-8";
    }
    const std::string** slot = slotOf(given, name);
    if (slot == nullptr) return "unknown parameter " + shown(name);
    // A name given a second time is refused rather than overriding the first value.
    if (*slot != nullptr) return "parameter " + shown(name) + " is given twice";
    *slot = &value;
  }
  return {};
}

void readContinuity(const std::string* answer, ExplorerInputs& inputs) {
  if (answer == nullptr) {
    inputs.continuityError = "missing (yes or no)";
    return;
  }
  // An answer that does not give a continuity factor is refused as a conversion error.
  if (const std::optional<double> factor = continuityFactorOf(readLetterField(*answer))) {
    inputs.design.continuityFactor = *factor;
  } else {
    inputs.continuityError = conversionError(*answer);
  }
}

// The case and the span, once the job's values are read and accepted.
std::string readSelection(const Given& given, ExplorerInputs& inputs) {
  if (given.caseNumber != nullptr) {
    // This runs only when caseCount is at most maxExplorerCases, so the last case number is
    // bounded.
    const int last = static_cast<int>(inputs.caseCount);
    const std::optional<int> number = readWholeNumber(*given.caseNumber, 1, last);
    if (!number) {
      return "case " + shown(*given.caseNumber) + " is not a case of the job: give 1 to " +
             std::to_string(last);
    }
    inputs.caseNumber = *number;
  }
  if (given.span != nullptr) {
    // The optional is stored directly, so a refused span leaves spanInches empty as well as
    // returning the error.
    inputs.spanInches = readWholeNumber(*given.span, lowestSpanInches, highestSpanInches);
    if (!inputs.spanInches) {
      return "span " + shown(*given.span) + " is not a span of the design: give " +
             std::to_string(lowestSpanInches) + " to " + std::to_string(highestSpanInches) +
             " (total inches)";
    }
  }
  if (given.width != nullptr) {
    const std::optional<int> width = readWholeNumber(*given.width, narrowestChart, widestChart);
    if (!width) {
      return "width " + shown(*given.width) + " is not a chart's width: give " +
             std::to_string(narrowestChart) + " to " + std::to_string(widestChart) +
             " (CSS pixels)";
    }
    inputs.chartWidth = *width;
  }
  return {};
}

}  // namespace

ExplorerInputs readExplorerInputs(const Parameters& parameters) {
  ExplorerInputs inputs;
  Given given;
  inputs.error = sortParameters(parameters, given);
  // The section texts are copied even for a refused request; readSection parses them later.
  for (std::size_t i = 0; i < sectionParameters.size(); ++i) {
    if (given.section[i] != nullptr) inputs.section[i] = *given.section[i];
  }

  bool fieldsRead = true;
  for (std::size_t i = 0; i < valueQuestions.size(); ++i) {
    FieldReading& reading = inputs.lists[i];
    // A missing list reads "missing (a list holds 1 to N values)".
    if (given.lists[i] == nullptr) {
      reading.error = countRule("missing");
    } else {
      reading = readList(valueQuestions[i], *given.lists[i]);
    }
    if (!reading.error.empty()) fieldsRead = false;
    // The values are copied even when the list had an error, so the design may hold a partial or
    // empty list.
    inputs.design.*valueQuestions[i].list = reading.values;
  }
  readContinuity(given.continuity, inputs);
  if (!inputs.continuityError.empty()) fieldsRead = false;

  // caseCount is taken only when every field was read; otherwise it keeps its default.
  if (fieldsRead) inputs.caseCount = caseCount(inputs.design);
  // Request errors and field errors both give InputsRefusal::field. In that case error holds the
  // request error, which is empty when only a field failed.
  if (!fieldsRead || !inputs.error.empty()) {
    inputs.refusal = InputsRefusal::field;
  } else if (inputs.caseCount > maxExplorerCases) {
    inputs.refusal = InputsRefusal::tooManyCases;
    inputs.error = "the job has " + withThousands(inputs.caseCount) +
                   " cases; the explorer designs at most " + withThousands(maxExplorerCases);
  } else if (std::string refusal = readSelection(given, inputs); !refusal.empty()) {
    inputs.refusal = InputsRefusal::field;
    inputs.error = std::move(refusal);
  }
  return inputs;
}

// Questions whose lists hold 16 and 20 give "wheel=16,20;". An empty list gives its name and ';'
// with no '='. The text ends with the continuity factor.
std::string ExplorerInputs::canonicalText() const {
  std::string text;
  for (const ValueQuestion& question : valueQuestions) {
    text += question.parameter;
    char separator = '=';
    for (const double value : design.*question.list) {
      text += separator;
      text += shortestText(value);
      separator = ',';
    }
    text += ';';
  }
  text += continuityName;
  text += '=';
  text += shortestText(design.continuityFactor);
  return text;
}

}  // namespace vortanex::web
