// An explorer request's query string or form body, decoded and read as the design values:
// no crash; accepted values within the console's reach; every text shown back well-formed
// UTF-8; and, for small jobs, an answer that is valid JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "io/visible_bytes.h"
#include "job/value_questions.h"
#include "web/explorer/design_answer.h"
#include "web/explorer/explorer_inputs.h"
#include "web/http/form_decoding.h"

namespace {

// Abort is how the fuzzer learns that an input broke a rule.
void requireUtf8(const std::string& text) {
  if (!vortanex::isWellFormedUtf8(text)) std::abort();
}

void check(const vortanex::web::ExplorerInputs& inputs) {
  using namespace vortanex;
  // Error texts are checked even for refused inputs, because they are shown back too.
  requireUtf8(inputs.error);
  requireUtf8(inputs.continuityError);
  for (const web::FieldReading& reading : inputs.lists) {
    requireUtf8(reading.error);
    for (const std::string& note : reading.notes) requireUtf8(note);
    if (reading.values.size() > web::maxListValues) std::abort();
  }
  // The ranges below apply only to accepted inputs.
  if (!inputs.accepted()) return;
  if (inputs.caseCount < 1 || inputs.caseCount > web::maxExplorerCases) std::abort();
  if (inputs.caseNumber < 1 || static_cast<std::uint64_t>(inputs.caseNumber) > inputs.caseCount) {
    std::abort();
  }
  for (std::size_t i = 0; i < valueQuestions.size(); ++i) {
    // The pointer to member picks the design's list for question i, which must equal the reading
    // in the same position of lists.
    const std::vector<double>& values = inputs.design.*valueQuestions[i].list;
    if (values.empty() || values != inputs.lists[i].values) std::abort();
    for (const double value : values) {
      if (valueRefusal(valueQuestions[i], value)) std::abort();
    }
  }
  if (inputs.canonicalText().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vortanex::web;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<Parameters> parameters = decodeForm(text);
  // Text that does not decode as a form is skipped.
  if (!parameters) return 0;
  const ExplorerInputs inputs = readExplorerInputs(*parameters);
  check(inputs);
  // Only refused inputs, or jobs of at most two cases, are answered, so no input makes the fuzzer
  // design a large job.
  if (!inputs.accepted() || inputs.caseCount <= 2) {
    const WebResponse answer = designAnswer(inputs, nullptr);
    if (!nlohmann::json::accept(answer.body)) std::abort();
    // The status must be 200 exactly when the inputs were accepted.
    if (inputs.accepted() != (answer.status == 200)) std::abort();
  }
  return 0;
}
