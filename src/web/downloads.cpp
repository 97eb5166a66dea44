#include "web/downloads.h"

#include <cerrno>
#include <memory>
#include <new>
#include <span>
#include <string_view>

#include "csv/csv_export.h"
#include "io/console_events.h"
#include "io/output_file.h"
#include "report/record_sink.h"
#include "report/report_writer.h"
#include "job/walk.h"

namespace vortanex::web {
namespace {

// The names the downloads' writers would give in a diagnostic; writes to memory never fail.
constexpr std::string_view reportName = "slab-design.rpt";
constexpr std::string_view csvName = "slab-design.csv";

// A file whose bytes are appended to a string that the caller keeps.
class StringFile final : public OutputFile {
 public:
  explicit StringFile(std::string& bytes) : bytes_(bytes) {}
  int write(std::string_view bytes) override {
    bytes_.append(bytes);
    return 0;
  }
  int truncateHere() override { return 0; }
  int close() override { return 0; }
  bool writable() const override { return true; }

 private:
  std::string& bytes_;
};

class NoInterrupts final : public InterruptPoll {
 public:
  void enterPhase(RunPhase) override {}
  std::optional<RunFailure> pending() override { return std::nullopt; }
};

// Walks every case into the listeners. A case that cannot be designed ends the walk there,
// its records and rows up to that span handed on, as it ends a console run.
void walkCases(const DesignInputs& inputs, std::span<CaseListener* const> listeners) {
  NoInterrupts noInterrupts;
  try {
    walkDesignCases(inputs, listeners, noInterrupts);
  } catch (const RunFailure& failure) {
    if (failure.number != static_cast<int>(Diagnostic::designNotPossible)) throw;
  }
}

// The PDF fed as the console's PDF output feeds it: the report's records, then each span's
// row, and whether any page has been drawn.
class PdfFeed final : public RecordOutput, public CaseListener {
 public:
  explicit PdfFeed(PdfDocument& document) : document_(document) {}

  void writeRecord(std::string_view record) override {
    pageDrawn_ = true;  // every page is drawn from records
    document_.record(record);
  }
  void beginCase(const DesignCase& designCase, const CaseConstants& constants) override {
    document_.beginCase(designCase, constants);
  }
  void addRow(const SpanResult& result) override { document_.addRow(result); }
  void endCase() override { document_.endCase(); }
  void caseFailed(const DesignFailure& failure) override { document_.caseFailed(failure); }

  bool pageDrawn() const { return pageDrawn_; }

 private:
  PdfDocument& document_;
  bool pageDrawn_ = false;
};

}  // namespace

std::string reportDownload(const DesignInputs& inputs, Clock& clock) {
  std::string bytes;
  RecordSink report =
      RecordSink::openedNew(std::make_unique<StringFile>(bytes), std::string(reportName));
  ReportWriter writer(report, clock);
  CaseListener* const listeners[] = {&writer};
  walkCases(inputs, listeners);
  if (std::optional<RunFailure> failure = report.close()) throw *failure;
  return bytes;
}

std::string csvDownload(const DesignInputs& inputs) {
  std::string bytes;
  CsvExport csv(std::make_unique<StringFile>(bytes), csvChannel, std::string(csvName));
  CaseListener* const listeners[] = {&csv};
  walkCases(inputs, listeners);
  (void)csv.close();
  return bytes;
}

PdfDownload pdfDownload(const DesignInputs& inputs, Clock& clock, PdfDocuments& documents) {
  if (std::string problem = documents.problem(); !problem.empty()) {
    return {{}, "PDF output is not available: " + problem};
  }
  std::string bytes;
  const std::unique_ptr<PdfDocument> document = documents.make(
      [&bytes](std::string_view piece) {
        bytes.append(piece);
        return 0;
      },
      std::string(pdfDocumentTitle), clock.now(), designCaseCount(inputs));
  if (!document) return {{}, "PDF output is not available: " + documents.problem()};
  if (!document->failureText().empty()) return {{}, document->failureText()};

  PdfFeed feed(*document);
  ReportWriter writer(feed, clock);
  CaseListener* const listeners[] = {&writer, &feed};
  walkCases(inputs, listeners);
  if (const int error = document->finish(); error != 0) {
    if (error == ENOMEM) throw std::bad_alloc();
    const std::string& why = document->failureText();
    return {{}, why.empty() ? std::string("the PDF cannot be made") : why};
  }
  if (!feed.pageDrawn()) return {{}, "no case was designed, so there is no PDF", true};
  return {std::move(bytes), {}};
}

}  // namespace vortanex::web
