/*
 * Labels a case by the values of the lists that vary across its job, or by all five values when
 * none varies.
 */
#include "web/explorer/case_naming.h"

#include <array>

#include "design/shortest_text.h"
#include "job/value_questions.h"
#include "web/explorer/explorer_inputs.h"

namespace vortanex::web {

std::string caseLabel(const DesignInputs& inputs, const DesignCase& c) {
  // In valueQuestions' order.
  const std::array<double, valueQuestions.size()> values = {
      c.wheelLoad, c.topCover, c.pavingAllowance, c.steelStress, c.concreteStress};
  bool oneCase = true;
  for (const ValueQuestion& question : valueQuestions) {
    if ((inputs.*question.list).size() > 1) oneCase = false;
  }
  std::string label;
  for (std::size_t i = 0; i < valueQuestions.size(); ++i) {
    // With several cases, a list of at most one value is skipped. With wheel {16, 20} and fc {1.4,
    // 2}, case one reads "wheel 16, fc 1.4".
    if (!oneCase && (inputs.*valueQuestions[i].list).size() <= 1) continue;
    if (!label.empty()) label += ", ";
    label += valueQuestions[i].parameter;
    label += ' ';
    label += shortestText(values[i]);
  }
  return label;
}

}  // namespace vortanex::web
