/*
 * Turns the parsed options into an exit status. Help and version are written to the environment's
 * standard output, and a refused option or --serve becomes a diagnostic on its standard error; a
 * check or a plain run is handed on with the whole environment.
 */
#include "entry/run_command_line.h"

#include "console/check_run.h"
#include "entry/command_line.h"
#include "io/run_failure.h"

namespace vortanex {
namespace {

void writeDiagnostic(OutputFile& errorOutput, const RunFailure& failure) {
  (void)errorOutput.write(formatDiagnostic(failure));
}

}  // namespace

int runCommandLine(const std::vector<std::string>& arguments, RunEnvironment& env) {
  const CommandLine line = parseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::help:
      // If the usage text cannot be written, the write-error diagnostic's number becomes the
      // status, and no diagnostic text is written.
      return env.output.write(usageText()) == 0 ? 0 : static_cast<int>(Diagnostic::writeError);
    case CommandLine::Action::version:
      return env.output.write("vortanex " VORTANEX_VERSION "\n") == 0
                 ? 0
                 : static_cast<int>(Diagnostic::writeError);
    case CommandLine::Action::refuse:
      writeDiagnostic(env.errorOutput, RunFailure::refusal(line.problem, "\n"));
      return refusalStatus;
    case CommandLine::Action::serve:
      // The program's entry serves the explorer itself; this run has no server to start.
      writeDiagnostic(env.errorOutput,
                      RunFailure::refusal("option '--serve' is not available here", "\n"));
      return refusalStatus;
    case CommandLine::Action::check:
      // This relies on parseCommandLine setting `check` whenever it chooses this action.
      return runCheck(env, *line.check);
    case CommandLine::Action::run:
      break;
  }
  // Only the two file paths reach the run, since the serve fields are used by nothing but --serve.
  return runProgram(env, RunOptions{line.csvPath, line.pdfPath});
}

}  // namespace vortanex
