/*
 * Names a download after its job, by one case's values or by the number of cases, with every
 * character outside letters, digits, '.', '-' and '_' replaced.
 */
#include "web/explorer/download_names.h"

#include <array>

#include "design/shortest_text.h"
#include "job/value_questions.h"
#include "job/walk.h"
#include "web/explorer/explorer_inputs.h"

namespace vortanex::web {
namespace {

bool safe(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

}  // namespace

std::string downloadName(const DesignInputs& inputs, std::string_view extension) {
  std::string name = "slab-design";
  const int count = designCaseCount(inputs);
  if (count == 1) {
    for (const ValueQuestion& question : valueQuestions) {
      name += '-';
      name += question.parameter;
      // A job of one case has exactly one value in each list, so front() is that value.
      name += shortestText((inputs.*question.list).front());
    }
    name += inputs.continuityFactor == continuityFactorYes ? "-continuous" : "-simple";
  } else {
    name += '-' + std::to_string(count) + "-cases";
  }
  // Each disallowed character, a '+' for instance, becomes '_' before the extension is added.
  for (char& c : name) {
    if (!safe(c)) c = '_';
  }
  name += '.';
  name += extension;
  return name;
}

}  // namespace vortanex::web
