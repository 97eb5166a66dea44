/*
 * Fills two fixed-width lines from templates. ParameterLine holds a case's values and RowLine one
 * span's result. Each starts as a copy of its template, and the field_editing routines overwrite
 * fields at the columns in parameterCells and rowFields. A compile-time check requires every field
 * to lie on its template's x's, so a changed column or width fails the build. FixedFieldMemo
 * caches the edited text of a double by its bit pattern; RowLine uses it for thickness and main
 * spacing.
 */
#include "report/template_lines.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "report/field_editing.h"

namespace vortanex {
namespace {

constexpr std::string_view parameterTemplate =
    " xxx.xx  xxx.xxx  xxx.xxx xxx  xx.xxx   xx.xxx       x.x   ";
constexpr std::string_view rowTemplate =
    "  xx-xx    xx.xxxx xx.xxx    #xx at xx.xxx  xx-#xx  xx-#xx ";
static_assert(parameterTemplate.size() == templateLineLength);
static_assert(rowTemplate.size() == templateLineLength);

template <std::size_t N>
char* at(std::array<char, N>& chars, LineField field) {
  // Columns are 1-based, hence the minus one.
  return chars.data() + (field.column - 1);
}

template <std::size_t N>
char* at(std::array<char, N>& chars, const LineCell& cell) {
  return chars.data() + (cell.column - 1);
}

// Every field lies on the x's of its template, and the cells end on them.
constexpr bool onTemplate(std::string_view line, int column, int width, bool digitsOnly) {
  // A field must start at column 1 or later and end within templateLineLength.
  if (column < 1 || column - 1 + width > templateLineLength) return false;
  const std::string_view part =
      line.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
  // Integer fields may cover only x's; fixed-point fields may also cover the template's decimal
  // points.
  if (digitsOnly) return part.find_first_not_of('x') == std::string_view::npos;
  return part.find_first_not_of("x.") == std::string_view::npos;
}
constexpr bool cellsOnTemplate() {
  for (const LineCell& cell : parameterCells) {
    if (!onTemplate(parameterTemplate, cell.column, cell.width, false)) return false;
  }
  using namespace rowFields;
  for (const LineField field : {feet, inches, mainBar, middleHalfBars, middleDistributionBar,
                                outerQuarterBars, outerDistributionBar}) {
    if (!onTemplate(rowTemplate, field.column, field.width, true)) return false;
  }
  for (const LineField field : {minimumThickness, thickness, mainSpacing}) {
    if (!onTemplate(rowTemplate, field.column, field.width, false)) return false;
  }
  // Row cells are checked only for bounds, as they span blanks and text as well as x's.
  for (const LineCell& cell : rowCells) {
    if (cell.column < 1 || cell.column - 1 + cell.width > templateLineLength) return false;
  }
  // Cell 3 must cover exactly the bar size and spacing text.
  return rowTemplate.substr(static_cast<std::size_t>(rowCells[3].column - 1),
                            static_cast<std::size_t>(rowCells[3].width)) == "#xx at xx.xxx";
}
static_assert(cellsOnTemplate());

}  // namespace

ParameterLine::ParameterLine() {
  std::copy(parameterTemplate.begin(), parameterTemplate.end(), chars_.begin());
}

CaseValues caseValuesOf(const DesignCase& designCase, const CaseConstants& constants) {
  // The modular ratio comes from the constants; every other value comes from the case.
  return CaseValues{
      designCase.wheelLoad, designCase.concreteStress,  designCase.steelStress,     constants.n,
      designCase.topCover,  designCase.pavingAllowance, designCase.continuityFactor};
}

void ParameterLine::fill(const CaseValues& v) {
  const auto& cells = parameterCells;
  // The decimals match the template's fields: two for the wheel load, three for the stresses,
  // cover and paving, one for the continuity factor.
  editFixedInto(at(chars_, cells[0]), v.wheelLoad, cells[0].width, 2);
  editFixedInto(at(chars_, cells[1]), v.concreteStress, cells[1].width, 3);
  editFixedInto(at(chars_, cells[2]), v.steelStress, cells[2].width, 3);
  editIntegerInto(at(chars_, cells[3]), v.modularRatio, cells[3].width);
  editFixedInto(at(chars_, cells[4]), v.topCover, cells[4].width, 3);
  editFixedInto(at(chars_, cells[5]), v.pavingAllowance, cells[5].width, 3);
  editFixedInto(at(chars_, cells[6]), v.continuityFactor, cells[6].width, 1);
}

FixedFieldMemo::FixedFieldMemo(int width, int decimals) : width_(width), decimals_(decimals) {}

void FixedFieldMemo::edit(char* out, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // A width longer than a slot's buffer bypasses the cache.
  if (static_cast<std::size_t>(width_) > Slot{}.field.size()) {
    editFixedInto(out, value, width_, decimals_);
    return;
  }
  // The bits are mixed with shifted copies of themselves and reduced modulo the slot count. A
  // collision only re-edits the value and overwrites the slot.
  Slot& slot = slots_[(bits ^ (bits >> 29) ^ (bits >> 47)) % slots];
  // The bits are compared rather than the value, so 0.0 and -0.0 keep separate text.
  if (!slot.used || slot.bits != bits) {
    editFixedInto(slot.field.data(), value, width_, decimals_);
    slot.bits = bits;
    slot.used = true;
  }
  // Exactly width_ characters are copied, whether the text is cached or new.
  std::memcpy(out, slot.field.data(), static_cast<std::size_t>(width_));
}

RowLine::RowLine() {
  std::copy(rowTemplate.begin(), rowTemplate.end(), chars_.begin());
}

void RowLine::fill(const SpanResult& r) {
  using namespace rowFields;
  editIntegerInto(at(chars_, feet), r.span.feet, feet.width);
  editIntegerInto(at(chars_, inches), r.span.inches, inches.width);
  editFixedInto(at(chars_, minimumThickness), r.minimumThickness, minimumThickness.width, 4);
  // Thickness and main spacing go through memos; the other fields are edited each time.
  thickness_.edit(at(chars_, thickness), r.thickness);
  editIntegerInto(at(chars_, mainBar), r.mainBar, mainBar.width);
  spacing_.edit(at(chars_, mainSpacing), r.mainSpacing);
  editIntegerInto(at(chars_, middleHalfBars), r.middleHalfBars, middleHalfBars.width);
  // The one distribution bar fills both the middle-half and the outer-quarters columns.
  editIntegerInto(at(chars_, middleDistributionBar), r.distributionBar,
                  middleDistributionBar.width);
  editIntegerInto(at(chars_, outerQuarterBars), r.outerQuarterBars, outerQuarterBars.width);
  editIntegerInto(at(chars_, outerDistributionBar), r.distributionBar, outerDistributionBar.width);
}

}  // namespace vortanex
