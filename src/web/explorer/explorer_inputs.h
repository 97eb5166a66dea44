#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "job/design_inputs.h"
#include "pdf/chart_pictures.h"
#include "web/http/web_exchange.h"

// The design values of an explorer request, read as the console dialog reads its answers.
//
// Each of wheel, cover, paving, fs and fc is a list split at blanks and commas (a run of them
// is one split; a list of only blanks and commas holds no value and is refused). Each piece
// is one console value answer: its first 5 characters read as a value field, with the
// console's note when the piece holds more, and refused in the console's words without the
// unit and file: "wheel load must not be negative", or
// "input conversion error: \"16kip\"" naming the piece. A list holds 1 to 99 values, as many
// as the console's two-character count can ask.
//
// continuity is one console letter answer: its first character, Y or y for the factor,
// N or n for none ("yes" and "no" read so). case (1-based, default 1) picks a case of the
// job; span (total inches 42 to 144) a span of it; width (CSS pixels, narrowestChart to
// widestChart) the width its charts are drawn for.
//
// thickness, mainbar, spacing, distcount and distbar are the section a span's check is asked
// of; they are kept as typed here and read by the check (check_inputs.h).
//
// Refused as a whole (ExplorerInputs::error): a parameter the explorer does not know, one
// given twice, a name or value that is not well-formed UTF-8, a case or span out of range,
// more than maxExplorerCases cases.
namespace vortanex::web {

inline constexpr std::size_t maxListValues = 99;
inline constexpr std::uint64_t maxExplorerCases = 3125;
inline constexpr int lowestSpanInches = 42;
inline constexpr int highestSpanInches = 144;

// The names of the section's parameters, in the order of ExplorerInputs::section.
inline constexpr std::array<const char*, 5> sectionParameters = {"thickness", "mainbar", "spacing",
                                                                 "distcount", "distbar"};

// One list as read: the values, the console's notes on pieces it cut, and the refusal.
struct FieldReading {
  std::vector<double> values;
  std::vector<std::string> notes;  // "answer \"0.0325\" is read as \"0.032\" (only ...)"
  std::string error;               // "" when every piece was accepted
};

enum class InputsRefusal {
  none,
  field,         // a list or the continuity answer is refused, or the job (400)
  tooManyCases,  // more than maxExplorerCases (413)
};

struct ExplorerInputs {
  std::array<FieldReading, 5> lists;  // wheel, cover, paving, fs, fc (valueQuestions' order)
  std::string continuityError;
  std::string error;  // the refusal of the job as a whole, "" if none
  InputsRefusal refusal = InputsRefusal::none;
  DesignInputs design;          // complete only when refusal is none
  std::uint64_t caseCount = 0;  // the product of the lists' lengths once all are read, else 0
  int caseNumber = 1;
  std::optional<int> spanInches;
  int chartWidth = caseChartWidth;
  // The section's parameters as given, in the order of sectionParameters; nullopt when absent.
  std::array<std::optional<std::string>, sectionParameters.size()> section;

  bool accepted() const { return refusal == InputsRefusal::none; }
  // The job's values, one text for equal values however they were typed: the five lists and
  // the continuity factor, each value as the shortest text that reads back to it, e.g.
  // "wheel=16,20;cover=2;paving=0.03;fs=24;fc=1.4;continuity=0.800000011920929".
  // Neither case, span nor width is part of it. Meaningful when accepted().
  std::string canonicalText() const;
};

ExplorerInputs readExplorerInputs(const Parameters& parameters);

}  // namespace vortanex::web
