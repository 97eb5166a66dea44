#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "design/case_constants.h"
#include "design/case_listener.h"
#include "design/design_case.h"
#include "design/span_sweep.h"
#include "pdf/pdf_document.h"

// The PDF of the report: its pages as a line printer prints them, a chart page after the
// last page of each case, one bookmark per case.
namespace vortanex {

namespace pdf {
struct FontLookup;
}

// Fed as the run goes: each span's report records through record() before its addRow(), the
// last page's trailer records before endCase(). Only the open page's lines and the open
// case's results are kept; finished pages go to the writer as they end.
//
// The report font is DejaVu Sans Mono, found through fontconfig, checked and embedded. When it
// cannot be found or does not serve, the report fails at once with ENOENT: nothing is ever
// written, finish() returns ENOENT and failureText() says what is missing. Later failures of
// the PDF surface, the drawing context or the font give ENOMEM (memory) or EIO (anything
// else).
class PdfReport final : public PdfDocument {
 public:
  PdfReport(PdfByteWriter write, std::string title, CivilTime created, int caseCount,
            std::string_view fontFamily = "DejaVu Sans Mono");
  // With a font already looked up (and its file opened), shared with the caller.
  PdfReport(PdfByteWriter write, std::string title, CivilTime created, int caseCount,
            const pdf::FontLookup& font);
  ~PdfReport() override;
  PdfReport(const PdfReport&) = delete;
  PdfReport& operator=(const PdfReport&) = delete;

  // One report record, exactly as handed to the report file: first char = carriage control.
  void record(std::string_view record) override;
  void beginCase(const DesignCase& designCase, const CaseConstants& constants) override;
  void addRow(const SpanResult& result) override;
  // The case is complete: its chart page follows its last page.
  void endCase() override;
  // The case could not be designed at the failure's span: its chart, made at finish(), marks
  // that span.
  void caseFailed(const DesignFailure& failure) override;
  // Ends the document: the open page is finished. A case cut short (no endCase()) with at
  // least one span gets its chart of those spans, its title marked "incomplete".
  // Returns 0 or the first errno; calling it again returns the same.
  int finish() override;

  // Why the report failed, when finish() returns or would return nonzero; empty otherwise.
  const std::string& failureText() const override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Makes PdfReports: the drawing linked into the program itself. Safe to call from several
// threads at once; the documents it makes share the font and nothing else, so that several
// may be drawn side by side.
class LinkedPdfDocuments final : public PdfDocuments {
 public:
  explicit LinkedPdfDocuments(std::string fontFamily = "DejaVu Sans Mono");
  ~LinkedPdfDocuments() override;
  // What is missing for drawing: the report font, looked up and checked once. The font found
  // is kept, its file open, for every document made afterwards: a run that has passed this
  // check needs no further file for its drawing.
  std::string problem() override;
  std::unique_ptr<PdfDocument> make(PdfByteWriter write, std::string title, CivilTime created,
                                    int caseCount) override;

 private:
  std::string fontFamily_;
  std::once_flag lookedUp_;
  std::unique_ptr<pdf::FontLookup> font_;  // null until looked up
};

}  // namespace vortanex
