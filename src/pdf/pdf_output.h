#pragma once

#include <memory>
#include <optional>
#include <string>

#include "design/case_listener.h"
#include "io/clock.h"
#include "io/file_system.h"
#include "io/run_failure.h"
#include "pdf/pdf_document.h"
#include "report/record_sink.h"

// The PDF as an output of the run: a listener of the walk for its chart pages and a second
// consumer of the report's records for its text pages. It is written to a temporary file in
// the target's folder and appears under its own name only when complete, never replacing a
// file that appeared meanwhile. A write failure ends the run with 38 for the PDF's unit and
// path; the report file keeps what it holds.
namespace vortanex {

class PdfOutput final : public CaseListener, public RecordOutput {
 public:
  struct Target {
    int channel;
    std::string path;  // the full path it is to appear under
  };

  // Creates the temporary file and the document; throws RunFailure when it cannot.
  // `progress` is standard error: on a terminal, a long PDF shows "case k of N" there,
  // rewritten in place.
  PdfOutput(Target target, int caseCount, PdfDocuments& documents, FileSystem& files, Clock& clock,
            OutputFile& progress);
  ~PdfOutput() override;
  PdfOutput(const PdfOutput&) = delete;
  PdfOutput& operator=(const PdfOutput&) = delete;

  void writeRecord(std::string_view record) override;
  void beginCase(const DesignCase& designCase, const CaseConstants& constants) override;
  void addRow(const SpanResult& result) override;
  void endCase() override;
  void caseFailed(const DesignFailure& failure) override;

  // Ends the document with what it holds and gives it its name. A failure is returned for
  // the run to report: 38 for a write, 28 for the close, 10 when a file of the name appeared
  // meanwhile. Without a complete document no file of the name appears.
  std::optional<RunFailure> finish();

  // Clears the progress line, if one is shown, so that the next line on standard error
  // starts at the left margin.
  void eraseProgress() noexcept;

 private:
  void checkWrites();
  void showProgress();
  void discardTemporary() noexcept;

  Target target_;
  FileSystem& files_;
  Clock& clock_;
  OutputFile& progress_;
  std::string temporaryPath_;
  std::unique_ptr<OutputFile> file_;
  std::unique_ptr<PdfDocument> report_;
  int writeError_ = 0;
  bool finished_ = false;
  bool temporaryGone_ = false;  // moved to its name, or removed
  int caseCount_;
  int caseNumber_ = 0;
  long long startedAt_ = 0;
  long long shownAt_ = -1;
  bool progressShown_ = false;
};

}  // namespace vortanex
