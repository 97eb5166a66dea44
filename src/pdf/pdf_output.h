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
// consumer of the report's records for its text pages. It is written to a file without a
// name in the target's folder, put on the disk and only then given its name, never replacing
// a file that appeared meanwhile; a run that ends any other way, killed even, leaves no file
// of the name (where the file system makes no files without a name, a killed run leaves the
// hidden one it was written to, and in the moment of naming perhaps an empty reservation of
// the name).
// A run that draws no page writes no PDF. A write failure ends the run with 38 for the PDF's
// unit and path; the report file keeps what it holds.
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
  // the run to report: 38 for a write, the flush to the disk or a document that could not be
  // drawn, 28 for the close, 10 when a file of the name appeared meanwhile; memory running
  // out is thrown as std::bad_alloc. Without a complete document no file of the name
  // appears. A document without a page gets no file: a note on standard error says so.
  std::optional<RunFailure> finish();

  // Clears the progress line, if one is shown, so that the next line on standard error
  // starts at the left margin.
  void eraseProgress() noexcept;

 private:
  void checkWrites();
  void showProgress();
  void discardFile() noexcept;

  Target target_;
  FileSystem& files_;
  Clock& clock_;
  OutputFile& progress_;
  std::unique_ptr<PendingFile> file_;
  std::unique_ptr<PdfDocument> report_;
  int writeError_ = 0;
  bool finished_ = false;
  bool pageDrawn_ = false;
  int caseCount_;
  int caseNumber_ = 0;
  long long startedAt_ = 0;
  long long shownAt_ = -1;
  bool progressShown_ = false;
};

}  // namespace vortanex
