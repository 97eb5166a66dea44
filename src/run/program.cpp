/*
 * Runs one console session and returns its exit status. runCommandLine answers help, version and
 * refusals itself, and hands a run to runProgram. runProgram checks any CSV target, lets the
 * dialog choose the report file, asks for the design inputs, then walks every case into the report
 * writer and, when asked, the CSV export. The interrupt poll moves through the dialog, designing
 * and closing phases in that order. Each failure, thrown or returned, ends in fail(), which writes
 * one diagnostic and closes whatever OpenFiles holds.
 */
#include "run/program.h"

#include <exception>
#include <new>
#include <optional>
#include <vector>

#include "csv/csv_export.h"
#include "report/report_writer.h"
#include "run/command_line.h"
#include "run/console_dialog.h"
#include "run/output_policy.h"
#include "run/walk.h"

namespace vortanex {
namespace {

constexpr std::string_view closingMessage = "Normal termination of the VORTANEX application.\r\n";

void writeDiagnostic(OutputFile& errorOutput, const RunFailure& failure) {
  // Nothing more can be reported if standard error refuses the diagnostic itself.
  (void)errorOutput.write(formatDiagnostic(failure));
}

// What a run holds open, closed at its end whichever way it ends.
struct OpenFiles {
  std::optional<RecordSink> report;
  std::optional<ExtraOutput> csvOutput;
  // Made only once designing begins, so a run that fails earlier has no CSV table to close even
  // when csvOutput is set.
  std::unique_ptr<CsvExport> csv;

  // Closes the report (its owed line feed) and the CSV table. A failure to close is
  // reported only for a run that was otherwise normal: a failed run has said its one
  // diagnostic already.
  int close(OutputFile& errorOutput, int status) {
    // Keeps only the first failure: once status is nonzero, later close failures are dropped, so
    // closing writes at most one diagnostic.
    const auto report28 = [&](const RunFailure& failure) {
      if (status != 0) return;
      writeDiagnostic(errorOutput, failure);
      status = failure.exitStatus;
    };
    // The report closes first; if both closes fail, the report's failure is the one written and
    // returned.
    if (report) {
      if (std::optional<RunFailure> failure = report->close()) report28(*failure);
    }
    if (csv) {
      if (const int error = csv->close(); error != 0) {
        report28(closeFailure(error, csvOutput->channel, csvOutput->path));
      }
    }
    return status;
  }
};

RunFailure internalFailure(Diagnostic number, std::string text) {
  return RunFailure::severe(number, std::move(text));
}

}  // namespace

int runProgram(RunEnvironment& env, const RunOptions& options) {
  RecordSink console =
      RecordSink::console(env.output, consoleOutputChannel, std::string(consoleOutputName));
  OpenFiles files;
  env.interrupts.enterPhase(RunPhase::dialog);
  // Enters the closing phase before writing. Passing the failure's own status means close writes
  // no second diagnostic whenever that status is nonzero.
  const auto fail = [&](const RunFailure& failure) {
    env.interrupts.enterPhase(RunPhase::closing);
    writeDiagnostic(env.errorOutput, failure);
    return files.close(env.errorOutput, failure.exitStatus);
  };
  try {
    // Checked before the dialog asks anything, so a refused CSV path ends the run at once.
    if (options.csvPath) {
      files.csvOutput = ExtraOutput{"CSV", csvChannel, {}};
      if (auto refused = checkBeforeDialog(*files.csvOutput, *options.csvPath, env.files)) {
        return fail(*refused);
      }
    }
    ConsoleDialog dialog(env.input, console, env.errorOutput, env.files);
    // Runs for each report path chosen; a refusal thrown from here leaves the dialog as a
    // RunFailure.
    std::optional<OpenedReport> opened = dialog.selectReportFile([&](const std::string& path) {
      if (files.csvOutput) {
        if (auto refused = checkAgainstReport(*files.csvOutput, path, env.files)) throw *refused;
      }
    });
    if (!opened) return 0;
    files.report.emplace(std::move(opened->sink));
    const DesignInputs inputs = dialog.askDesignInputs();

    env.interrupts.enterPhase(RunPhase::designing);
    // The writer is the first listener, so each case reaches the report before the CSV export.
    ReportWriter writer(*files.report, env.clock);
    std::vector<CaseListener*> listeners{&writer};
    if (files.csvOutput) {
      files.csv = std::make_unique<CsvExport>(createOutput(*files.csvOutput, env.files),
                                              files.csvOutput->channel, files.csvOutput->path);
      listeners.push_back(files.csv.get());
    }
    walkDesignCases(inputs, listeners, env.interrupts);

    env.interrupts.enterPhase(RunPhase::closing);
    (void)env.errorOutput.write(closingMessage);
    return files.close(env.errorOutput, 0);
  } catch (const RunFailure& failure) {
    return fail(failure);
  } catch (const std::bad_alloc&) {
    return fail(internalFailure(Diagnostic::outOfMemory, "out of memory"));
  } catch (const std::exception& error) {
    return fail(
        internalFailure(Diagnostic::internalError, std::string("internal error: ") + error.what()));
  } catch (...) {
    return fail(internalFailure(Diagnostic::internalError, "internal error: unknown exception"));
  }
}

int runCommandLine(const std::vector<std::string>& arguments, RunEnvironment& env) {
  const CommandLine line = parseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::help:
      return env.output.write(usageText()) == 0 ? 0 : static_cast<int>(Diagnostic::writeError);
    case CommandLine::Action::version:
      return env.output.write("vortanex " VORTANEX_VERSION "\n") == 0
                 ? 0
                 : static_cast<int>(Diagnostic::writeError);
    case CommandLine::Action::refuse:
      writeDiagnostic(env.errorOutput, RunFailure::refusal(line.problem, "\n"));
      return refusalStatus;
    case CommandLine::Action::run:
      break;
  }
  return runProgram(env, RunOptions{line.csvPath});
}

}  // namespace vortanex
