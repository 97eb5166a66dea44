#include "console/program.h"

#include <cerrno>
#include <exception>
#include <new>
#include <optional>
#include <vector>

#include "console/console_dialog.h"
#include "console/output_policy.h"
#include "csv/csv_export.h"
#include "job/walk.h"
#include "pdf/pdf_output.h"
#include "report/record_tee.h"
#include "report/report_writer.h"

namespace vortanex {
namespace {

constexpr std::string_view closingMessage = "Normal termination of the VORTANEX application.\r\n";

void writeDiagnostic(OutputFile& errorOutput, const RunFailure& failure) {
  // Nothing more can be reported if standard error refuses the diagnostic itself.
  (void)errorOutput.write(formatDiagnostic(failure));
}

// Written without allocating: the one line left to say when memory has run out.
constexpr std::string_view outOfMemoryLine = "vortanex: severe (71): out of memory\r\n";
constexpr int outOfMemoryStatus = static_cast<int>(Diagnostic::outOfMemory);

// What a run holds open, closed at its end whichever way it ends.
struct OpenFiles {
  std::optional<RecordSink> report;
  std::optional<ExtraOutput> csvOutput;
  std::unique_ptr<CsvExport> csv;
  std::optional<ExtraOutput> pdfOutput;
  std::unique_ptr<PdfOutput> pdf;

  // Finishes the PDF with what it holds, closes the report (its owed line feed) and the CSV
  // table. A failure here is reported only for a run that was otherwise normal: a failed
  // run has said its one diagnostic already. Only the PDF's is said after a console event
  // too, on a line after the event's, the status staying the event's: the PDF is finished
  // for that event alone and would otherwise be missing unexplained. Each step is taken
  // whatever the one before it met, memory running out included; nothing is thrown.
  int close(OutputFile& errorOutput, int status, bool afterEvent = false) noexcept {
    const auto report28 = [&](const RunFailure& failure) {
      if (status != 0) return;
      writeDiagnostic(errorOutput, failure);
      status = failure.exitStatus;
    };
    const auto reportPdf = [&](const RunFailure& failure) {
      if (afterEvent) {
        writeDiagnostic(errorOutput, failure);
      } else {
        report28(failure);
      }
    };
    const auto step = [&](const auto& action) {
      try {
        action();
      } catch (...) {
        if (status == 0) {
          (void)errorOutput.write(outOfMemoryLine);
          status = outOfMemoryStatus;
        }
      }
    };
    step([&] {
      if (!pdf) return;
      if (std::optional<RunFailure> failure = pdf->finish()) reportPdf(*failure);
    });
    step([&] {
      if (!report) return;
      if (std::optional<RunFailure> failure = report->close()) report28(*failure);
    });
    step([&] {
      if (!csv) return;
      if (const int error = csv->close(); error != 0) {
        report28(closeFailure(error, csvOutput->channel, csvOutput->path));
      }
    });
    return status;
  }
};

// A write that a console event cut short ends the run as that event does.
RunFailure endingFailure(const RunFailure& failure, InterruptPoll& interrupts) {
  if (failure.osError == EINTR) {
    if (std::optional<RunFailure> event = interrupts.pending()) return *event;
  }
  return failure;
}

RunFailure internalFailure(Diagnostic number, std::string text) {
  return RunFailure::severe(number, std::move(text));
}

// The extra outputs asked for on the command line, in the order their files are created.
std::vector<ExtraOutput*> extraOutputs(OpenFiles& files) {
  std::vector<ExtraOutput*> outputs;
  if (files.csvOutput) outputs.push_back(&*files.csvOutput);
  if (files.pdfOutput) outputs.push_back(&*files.pdfOutput);
  return outputs;
}

}  // namespace

int runProgram(RunEnvironment& env, const RunOptions& options) {
  RecordSink console =
      RecordSink::console(env.output, consoleOutputChannel, std::string(consoleOutputName));
  OpenFiles files;
  env.interrupts.enterPhase(RunPhase::dialog);
  const auto fail = [&](const RunFailure& failure) noexcept {
    env.interrupts.enterPhase(RunPhase::closing);
    if (files.pdf) files.pdf->eraseProgress();
    try {
      writeDiagnostic(env.errorOutput, failure);
    } catch (...) {
      (void)env.errorOutput.write(outOfMemoryLine);
    }
    return files.close(env.errorOutput, failure.exitStatus,
                       failure.number == static_cast<int>(Diagnostic::consoleEvent));
  };
  const auto failOutOfMemory = [&]() noexcept {
    env.interrupts.enterPhase(RunPhase::closing);
    if (files.pdf) files.pdf->eraseProgress();
    (void)env.errorOutput.write(outOfMemoryLine);
    return files.close(env.errorOutput, outOfMemoryStatus);
  };
  try {
    if (options.csvPath) files.csvOutput = ExtraOutput{"CSV", csvChannel, {}};
    if (options.pdfPath) files.pdfOutput = ExtraOutput{"PDF", pdfChannel, {}};
    for (ExtraOutput* output : extraOutputs(files)) {
      const std::string& typed =
          output->channel == csvChannel ? *options.csvPath : *options.pdfPath;
      if (auto refused = checkBeforeDialog(*output, typed, env.files)) return fail(*refused);
    }
    if (files.pdfOutput) {
      const std::string problem =
          env.pdfDocuments ? env.pdfDocuments->problem() : std::string("not built in");
      if (!problem.empty()) {
        return fail(RunFailure::refusal("PDF output is not available: " + problem));
      }
    }
    if (files.csvOutput && files.pdfOutput &&
        sameFile(files.csvOutput->path, files.pdfOutput->path, env.files)) {
      return fail(RunFailure::refusal("PDF file " + files.pdfOutput->path +
                                      " is the CSV file as well; it is not written"));
    }
    ConsoleDialog dialog(env.input, console, env.errorOutput, env.files);
    std::optional<OpenedReport> opened = dialog.selectReportFile([&](const std::string& path) {
      for (ExtraOutput* output : extraOutputs(files)) {
        if (auto refused = checkAgainstReport(*output, path, env.files)) throw *refused;
      }
    });
    if (!opened) return 0;
    files.report.emplace(std::move(opened->sink));
    const DesignInputs inputs = dialog.askDesignInputs();

    // From here a console event ends the run after the record being written, so that the
    // files below are finished like at every other end.
    env.interrupts.enterPhase(RunPhase::designing);
    if (files.pdfOutput) checkStillAbsent(*files.pdfOutput, env.files);
    if (files.csvOutput) {
      files.csv = std::make_unique<CsvExport>(createOutput(*files.csvOutput, env.files),
                                              files.csvOutput->channel, files.csvOutput->path);
    }
    if (files.pdfOutput) {
      files.pdf = std::make_unique<PdfOutput>(
          PdfOutput::Target{files.pdfOutput->channel, files.pdfOutput->path},
          designCaseCount(inputs), *env.pdfDocuments, env.files, env.clock, env.errorOutput);
    }
    RecordTee records(*files.report, files.pdf.get());
    ReportWriter writer(records, env.clock);
    std::vector<CaseListener*> listeners{&writer};
    if (files.csv) listeners.push_back(files.csv.get());
    if (files.pdf) listeners.push_back(files.pdf.get());
    walkDesignCases(inputs, listeners, env.interrupts);

    env.interrupts.enterPhase(RunPhase::closing);
    if (files.pdf) {
      if (std::optional<RunFailure> failure = files.pdf->finish()) throw *failure;
    }
    (void)env.errorOutput.write(closingMessage);
    return files.close(env.errorOutput, 0);
  } catch (const RunFailure& failure) {
    try {
      return fail(endingFailure(failure, env.interrupts));
    } catch (...) {
      return failOutOfMemory();
    }
  } catch (const std::bad_alloc&) {
    return failOutOfMemory();
  } catch (const std::exception& error) {
    try {
      return fail(internalFailure(Diagnostic::internalError,
                                  std::string("internal error: ") + error.what()));
    } catch (...) {
      return failOutOfMemory();
    }
  } catch (...) {
    try {
      return fail(internalFailure(Diagnostic::internalError, "internal error: unknown exception"));
    } catch (...) {
      return failOutOfMemory();
    }
  }
}

}  // namespace vortanex
