/*
 * Formats a case's values with the report's fixed-width editors and strips the blanks those
 * editors pad with. The trimmed values are then joined into the case's bookmark title.
 */
#include "pdf/case_label.h"

#include "report/field_editing.h"

namespace vortanex::pdf {
namespace {

// An all-blank field becomes empty. Otherwise the text runs from the first to the last non-blank,
// keeping any blanks inside it.
std::string trimmed(const std::string& field) {
  const auto first = field.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return field.substr(first, field.find_last_not_of(' ') - first + 1);
}

}  // namespace

CaseFields caseFields(const DesignCase& designCase, const CaseConstants& constants) {
  // The values are listed in the member order of CaseFields, because the aggregate is filled by
  // position. Reordering either one mislabels the fields.
  return CaseFields{
      trimmed(editFixed(designCase.wheelLoad, 6, 2)),
      trimmed(editFixed(designCase.concreteStress, 7, 3)),
      trimmed(editFixed(designCase.steelStress, 7, 3)),
      trimmed(editInteger(constants.n, 3)),
      trimmed(editFixed(designCase.topCover, 6, 3)),
      trimmed(editFixed(designCase.pavingAllowance, 6, 3)),
      trimmed(editFixed(designCase.continuityFactor, 3, 1)),
  };
}

std::string bookmarkTitle(const CaseFields& f, int caseNumber) {
  return "Case " + std::to_string(caseNumber) + ": " + f.wheelLoad + " kips, fc " +
         f.concreteStress + ", fs " + f.steelStress + ", n " + f.modularRatio + ", cover " +
         f.topCover + ", paving " + f.pavingAllowance + ", continuity " + f.continuityFactor;
}

}  // namespace vortanex::pdf
