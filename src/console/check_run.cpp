/*
 * Runs one section check asked for on the command line and returns its exit status. The request's
 * values, section and span range are judged first, and the CSV path after them, so a refusal
 * writes one diagnostic on standard error and nothing on standard output. The section is then
 * checked at each span from `from` to `to`, and the whole table is written to standard output in a
 * single write. The CSV table is created and filled only after that write. runCheck turns any
 * thrown RunFailure, memory exhaustion or other std::exception into one diagnostic and its status.
 */
#include "console/check_run.h"

#include <exception>
#include <new>
#include <vector>

#include "console/check_table.h"
#include "console/output_policy.h"
#include "csv/check_csv.h"
#include "job/value_questions.h"

namespace vortanex {
namespace {

// The case's values judged by the design's own rules, in the order the dialog asks them.
std::optional<std::string> caseRefusal(const DesignCase& c) {
  // Each value is paired by index with valueQuestions, so this order must stay the questions'
  // order. The first refusal met is returned and the later values are not judged.
  const double values[] = {c.wheelLoad, c.topCover, c.pavingAllowance, c.steelStress,
                           c.concreteStress};
  for (std::size_t i = 0; i < valueQuestions.size(); ++i) {
    if (auto refusal = valueRefusal(valueQuestions[i], values[i])) return refusal;
  }
  return std::nullopt;
}

std::optional<RunFailure> requestRefusal(const CheckRequest& request) {
  std::optional<std::string> words = caseRefusal(request.designCase);
  // Each check runs only while no refusal has been found, so the message names the first problem
  // in this order: case values, the section for that case, each end span, then their order. For
  // example, from 6'0" to 5'0" with valid values gives "the spans end before they begin".
  if (!words) words = sectionRefusal(request.designCase, request.section);
  if (!words) words = spanRefusal(request.from);
  if (!words) words = spanRefusal(request.to);
  // Spans are compared in total inches, so from 5'11" (71) to 6'0" (72) is accepted.
  if (!words && request.to.totalInches() < request.from.totalInches()) {
    words = "the spans end before they begin";
  }
  if (!words) return std::nullopt;
  return RunFailure::refusal(*words, "\n");
}

int fail(OutputFile& errorOutput, const RunFailure& failure) {
  (void)errorOutput.write(formatDiagnostic(failure));
  // A failed write of the diagnostic is ignored, because standard error is the only place left to
  // report it. The failure's own status is returned either way.
  return failure.exitStatus;
}

// Standard output's bytes, or the failure of writing them.
void writeOutput(OutputFile& output, std::string_view text) {
  if (const int error = output.write(text); error != 0) {
    // Thrown rather than returned so that runCheck reports it with the console output's unit and
    // name, and the CSV file is never created after a failed table.
    throw writeFailure(error, consoleOutputChannel, std::string(consoleOutputName));
  }
}

int check(RunEnvironment& env, const CheckRequest& request) {
  if (std::optional<RunFailure> refused = requestRefusal(request)) {
    return fail(env.errorOutput, *refused);
  }
  std::optional<ExtraOutput> csvOutput;
  if (request.csvPath) {
    // The path is resolved and judged before any computing, and checkBeforeDialog stores the
    // resolved path in csvOutput->path for createOutput below.
    csvOutput = ExtraOutput{"CSV", csvChannel, {}};
    if (auto refused = checkBeforeDialog(*csvOutput, *request.csvPath, env.files)) {
      return fail(env.errorOutput, *refused);
    }
  }

  const DesignCase& designCase = request.designCase;
  const CaseConstants constants = computeCaseConstants(designCase);
  std::vector<SectionCheck> checks;
  // The test comes after the push, so the `to` span itself gets a row, and a range where from
  // equals to gives exactly one row.
  for (SpanLength span = request.from;; span.advance()) {
    checks.push_back(checkSection(designCase, constants, request.section, span));
    if (span == request.to) break;
  }
  const LongestSpan longest = longestSpan(designCase, constants, request.section);

  std::string text = checkHeading(request, constants);
  const SectionCheck* firstWithoutWheel = nullptr;
  bool allHold = true;
  for (const SectionCheck& k : checks) {
    text += checkRow(k);
    // Only the first span that carries no wheel load is kept; the closing note names it as the
    // start of those spans.
    if (!k.carriesWheel && firstWithoutWheel == nullptr) firstWithoutWheel = &k;
    // One failing span is enough to make the exit status 1.
    allHold = allHold && k.verdict == Verdict::holds;
  }
  text += checkClosing(firstWithoutWheel, longest);
  writeOutput(env.output, text);

  if (csvOutput) {
    // createOutput throws a refusal if a file of that name appeared after the check above. The
    // printed table has then already been written.
    CheckCsv csv(createOutput(*csvOutput, env.files), csvOutput->channel, csvOutput->path);
    for (const SectionCheck& k : checks) csv.addRow(k);
    if (const int error = csv.close(); error != 0) {
      throw closeFailure(error, csvOutput->channel, csvOutput->path);
    }
  }
  // The status is 1 when any span fails, even though the table and the CSV rows have been written
  // in full.
  return allHold ? 0 : 1;
}

}  // namespace

// std::bad_alloc is caught before std::exception so that running out of memory gets its own
// diagnostic rather than an internal error.
int runCheck(RunEnvironment& env, const CheckRequest& request) {
  try {
    return check(env, request);
  } catch (const RunFailure& failure) {
    return fail(env.errorOutput, failure);
  } catch (const std::bad_alloc&) {
    return fail(env.errorOutput, RunFailure::severe(Diagnostic::outOfMemory, "out of memory"));
  } catch (const std::exception& error) {
    return fail(env.errorOutput,
                RunFailure::severe(Diagnostic::internalError,
                                   std::string("internal error: ") + error.what()));
  }
}

}  // namespace vortanex
