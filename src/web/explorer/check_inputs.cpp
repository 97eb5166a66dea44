/*
 * Reads a span's section from the explorer's inputs into a Section and stops at the first refusal.
 * The decimal and whole readers write any failure into the one error string that readSection hands
 * them, so readSection tests that string after each read. The order of reads is thickness, main
 * bar, spacing, then the distribution pair, and it decides which refusal is reported. Once every
 * part has been read, the section is judged against the case that the inputs' case number selects.
 */
#include "web/explorer/check_inputs.h"

#include <optional>

#include "job/answer_note.h"
#include "job/case_order.h"
#include "job/decimal_text.h"

namespace vortanex::web {
namespace {

// Each Slot indexes both inputs.section and sectionParameters, so the enumerators must stay in the
// order of those parameters.
enum Slot : std::size_t { thickness, mainBar, spacing, distributionCount, distributionBar };

std::string nameOf(Slot slot) {
  return sectionParameters[slot];
}

std::string shown(const std::string& text) {
  // At most 60 bytes are escaped and shown. A 75-byte answer shows its first 60 bytes followed by
  // "...".
  constexpr std::size_t shownLength = 60;
  // Appended, not "\"" + ...: g++ 12 warns wrongly of overlapping copies in the latter.
  std::string out(1, '"');
  out += visibleBytes(std::string_view(text).substr(0, shownLength));
  if (text.size() > shownLength) out += "...";
  return out + "\"";
}

std::optional<double> decimal(const ExplorerInputs& inputs, Slot slot, std::string& error) {
  const std::optional<std::string>& text = inputs.section[slot];
  if (!text) {
    error = nameOf(slot) + " is missing (in)";
    return std::nullopt;
  }
  const std::optional<double> value = readDecimal(*text);
  // The error is set exactly when the value is empty, so callers can test the error alone.
  if (!value) error = nameOf(slot) + " " + shown(*text) + " is not a decimal number";
  return value;
}

std::optional<int> whole(const ExplorerInputs& inputs, Slot slot, std::string& error) {
  const std::optional<std::string>& text = inputs.section[slot];
  if (!text) {
    error = nameOf(slot) + " is missing";
    return std::nullopt;
  }
  const std::optional<int> value = readDigits(*text);
  if (!value) error = nameOf(slot) + " " + shown(*text) + " is not a whole number";
  return value;
}

}  // namespace

SectionReading readSection(const ExplorerInputs& inputs) {
  SectionReading reading;
  Section& s = reading.section;
  std::string& error = reading.error;
  const std::optional<double> t = decimal(inputs, thickness, error);
  // The reads below run only after this one succeeded, which is what makes the dereferences of t,
  // bar and spaced sound.
  if (!error.empty()) return reading;
  const std::optional<int> bar = whole(inputs, mainBar, error);
  if (!error.empty()) return reading;
  const std::optional<double> spaced = decimal(inputs, spacing, error);
  if (!error.empty()) return reading;
  s.thickness = *t;
  s.mainBar = *bar;
  s.spacing = *spaced;
  // The pair is compared before either is parsed, so giving only one of them is refused without a
  // number error.
  const bool count = inputs.section[distributionCount].has_value();
  if (count != inputs.section[distributionBar].has_value()) {
    error =
        "give both distcount and distbar (the distribution bars in the middle half), or neither";
    return reading;
  }
  if (count) {
    const std::optional<int> n = whole(inputs, distributionCount, error);
    if (!error.empty()) return reading;
    const std::optional<int> size = whole(inputs, distributionBar, error);
    if (!error.empty()) return reading;
    s.distribution = GivenDistribution{*n, *size};
  }
  const DesignCase designCase =
      designCaseAt(inputs.design, static_cast<std::uint64_t>(inputs.caseNumber - 1));
  // The section is already filled in when a refusal is set here, so callers must look at error
  // rather than at the section.
  if (std::optional<std::string> refusal = sectionRefusal(designCase, s)) error = *refusal;
  return reading;
}

}  // namespace vortanex::web
