/*
 * Runs the program inside the test process, with standard input served from a string, standard
 * output and error captured as strings, and files kept in a MemoryFileSystem. runWith builds every
 * object of one run on its own frame and hands the environment to a callable, so the two run
 * functions differ only in the entry they call.
 */
#include "in_process_run.h"

#include "io/line_source.h"
#include "memory_byte_source.h"
#include "no_console_events.h"
#include "pdf/pdf_report.h"
#include "entry/run_command_line.h"

namespace vortanex::testing {

std::optional<RunFailure> ScheduledConsoleEvent::pending() {
  if (phase_ != RunPhase::designing) return std::nullopt;
  // Only design-phase polls count, and polls_ keeps rising: with afterPolls 3 the first two polls
  // give nothing, and the third and every later one give the failure.
  if (++polls_ < afterPolls_) return std::nullopt;
  return consoleEventFailure(signalNumber_);
}

namespace {

template <typename Run>
RunOutcome runWith(const std::string& input, MemoryFileSystem& files, Clock& clock,
                   InterruptPoll* interrupts, std::size_t inputChunk, const Run& run) {
  MemoryByteSource bytes(input, inputChunk);
  LineSource lines(bytes);
  StringOutput output;
  StringOutput errorOutput;
  NoConsoleEvents noEvents;
  LinkedPdfDocuments pdfDocuments;
  RunEnvironment environment{
      lines, output, errorOutput, files, clock, interrupts ? *interrupts : noEvents, &pdfDocuments};
  // The captured bytes are copied out here, because the outputs end with this frame.
  RunOutcome outcome;
  outcome.status = run(environment);
  outcome.output = output.bytes;
  outcome.errorOutput = errorOutput.bytes;
  return outcome;
}

}  // namespace

RunOutcome runInProcess(const std::string& input, MemoryFileSystem& files, Clock& clock,
                        InterruptPoll* interrupts, std::size_t inputChunk,
                        const RunOptions& options) {
  return runWith(input, files, clock, interrupts, inputChunk,
                 [&](RunEnvironment& environment) { return runProgram(environment, options); });
}

RunOutcome runCommandLineInProcess(const std::vector<std::string>& arguments,
                                   const std::string& input, MemoryFileSystem& files,
                                   Clock& clock) {
  return runWith(input, files, clock, nullptr, 4096, [&](RunEnvironment& environment) {
    return runCommandLine(arguments, environment);
  });
}

std::string answers(const std::string& fileName, const std::vector<std::string>& wheelLoads,
                    const std::vector<std::string>& covers, const std::vector<std::string>& pavings,
                    const std::vector<std::string>& steelStresses,
                    const std::vector<std::string>& concreteStresses,
                    const std::string& continuity) {
  std::string text = fileName + "\n";
  // Each list writes its count, then one value per line, so an empty list writes only "0";
  // caseAAnswers("a.rpt") gives "a.rpt" and a newline followed by exactly caseAValues.
  for (const auto* list : {&wheelLoads, &covers, &pavings, &steelStresses, &concreteStresses}) {
    text += std::to_string(list->size()) + "\n";
    for (const std::string& value : *list) text += value + "\n";
  }
  text += continuity + "\n";
  return text;
}

std::string caseAAnswers(const std::string& fileName) {
  return answers(fileName, {"16"}, {"2"}, {".03"}, {"24"}, {"1.4"}, "Y");
}

}  // namespace vortanex::testing
