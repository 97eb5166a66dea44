#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "design/case_constants.h"
#include "design/design_case.h"
#include "design/span_sweep.h"

// The two 59-character report lines whose fields are overwritten in place.
namespace vortanex {

inline constexpr int templateLineLength = 59;

// A field of a template line: its columns (counted from 1, as on the printed page).
struct LineField {
  int column = 1;
  int width = 0;
};

// A cell of a template line as a table shows it: one field, or fields with the template's
// own characters between them; its text is always part of the composed line.
struct LineCell {
  std::string_view name;
  int column = 1;
  int width = 0;
  std::string_view of(std::string_view line) const {
    return line.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width));
  }
};

struct CaseValues {
  double wheelLoad = 0;
  double concreteStress = 0;
  double steelStress = 0;
  int modularRatio = 0;
  double topCover = 0;
  double pavingAllowance = 0;
  double continuityFactor = 0;
};

// The case's values as the parameter line shows them.
CaseValues caseValuesOf(const DesignCase& designCase, const CaseConstants& constants);

// The fields of the parameter line, each a cell of its own, in the order of the line.
inline constexpr std::array<LineCell, 7> parameterCells = {{
    {"WHEEL LOAD (Kips)", 2, 6},
    {"fc (ksi)", 10, 7},
    {"fs (ksi)", 19, 7},
    {"n", 27, 3},
    {"SLAB COVER (in)", 32, 6},
    {"FUTURE PAVING (kips/ft^2)", 41, 6},
    {"CONTINUITY FACTOR", 54, 3},
}};

// " xxx.xx  xxx.xxx  xxx.xxx xxx  xx.xxx   xx.xxx       x.x   "
class ParameterLine {
 public:
  ParameterLine();
  void fill(const CaseValues& values);
  std::string_view text() const { return {chars_.data(), chars_.size()}; }

 private:
  std::array<char, templateLineLength> chars_;
};

// Remembers recent fixed-point fields of one shape. The slab thickness and the spacing of a
// report take few distinct values, so most rows copy their fields instead of editing them.
class FixedFieldMemo {
 public:
  FixedFieldMemo(int width, int decimals);
  // Writes exactly what editFixedInto(out, value, width, decimals) writes.
  void edit(char* out, double value);

 private:
  static constexpr std::size_t slots = 64;
  struct Slot {
    std::uint64_t bits = 0;
    bool used = false;
    std::array<char, 16> field{};
  };
  int width_;
  int decimals_;
  std::array<Slot, slots> slots_{};
};

// The fields of the row line.
namespace rowFields {
inline constexpr LineField feet{3, 2};
inline constexpr LineField inches{6, 2};
inline constexpr LineField minimumThickness{12, 7};
inline constexpr LineField thickness{20, 6};
inline constexpr LineField mainBar{31, 2};
inline constexpr LineField mainSpacing{37, 6};
inline constexpr LineField middleHalfBars{45, 2};
inline constexpr LineField middleDistributionBar{49, 2};
inline constexpr LineField outerQuarterBars{53, 2};
inline constexpr LineField outerDistributionBar{57, 2};
}  // namespace rowFields

// From the first column of `first` to the last of `last`.
constexpr LineCell spanningCell(std::string_view name, LineField first, LineField last) {
  return {name, first.column, last.column + last.width - first.column};
}

// The row line's cells under the report's column headings: " 3- 6", " 6.0650", " 7.000",
// "# 5 at  9.000", " 3-# 4", " 2-# 4".
inline constexpr std::array<LineCell, 6> rowCells = {{
    spanningCell("SPAN (ft-in)", rowFields::feet, rowFields::inches),
    spanningCell("MINIMUM THICKNESS (in)", rowFields::minimumThickness,
                 rowFields::minimumThickness),
    spanningCell("ACTUAL THICKNESS (in)", rowFields::thickness, rowFields::thickness),
    {"MAIN REINFORCEMENT (in)", rowFields::mainBar.column - 1,
     rowFields::mainSpacing.column + rowFields::mainSpacing.width - rowFields::mainBar.column + 1},
    spanningCell("DISTRIBUTION MIDDLE HALF", rowFields::middleHalfBars,
                 rowFields::middleDistributionBar),
    spanningCell("DISTRIBUTION OUTER QUARTERS", rowFields::outerQuarterBars,
                 rowFields::outerDistributionBar),
}};

// "  xx-xx    xx.xxxx xx.xxx    #xx at xx.xxx  xx-#xx  xx-#xx "
class RowLine {
 public:
  RowLine();
  void fill(const SpanResult& result);
  std::string_view text() const { return {chars_.data(), chars_.size()}; }

 private:
  std::array<char, templateLineLength> chars_;
  FixedFieldMemo thickness_{rowFields::thickness.width, 3};
  FixedFieldMemo spacing_{rowFields::mainSpacing.width, 3};
};

}  // namespace vortanex
