#include "web/explorer/downloads.h"

#include <cerrno>
#include <memory>
#include <new>
#include <span>
#include <string_view>

#include "csv/csv_export.h"
#include "io/console_events.h"
#include "io/output_file.h"
#include "job/walk.h"
#include "report/record_sink.h"
#include "report/report_writer.h"

namespace vortanex::web {
namespace {

// The names the downloads' writers would give in a diagnostic; writes to memory never fail.
constexpr std::string_view reportName = "slab-design.rpt";
constexpr std::string_view csvName = "slab-design.csv";

// A file whose bytes go to a body output; a write after the output is gone is refused.
class BodyFile final : public OutputFile {
 public:
  explicit BodyFile(BodyOutput& out) : out_(out) {}
  int write(std::string_view bytes) override { return out_.write(bytes) ? 0 : EPIPE; }
  int truncateHere() override { return 0; }
  int close() override { return 0; }
  bool writable() const override { return true; }

 private:
  BodyOutput& out_;
};

// The walk's interruption: the output being gone, looked at after every span.
class OutputGone final : public InterruptPoll {
 public:
  explicit OutputGone(const BodyOutput& out) : out_(out) {}
  void enterPhase(RunPhase) override {}
  std::optional<RunFailure> pending() override {
    if (!out_.gone()) return std::nullopt;
    return RunFailure::severe(Diagnostic::writeError, "the client is gone");
  }

 private:
  const BodyOutput& out_;
};

// Walks every case into the listeners. A case that cannot be designed ends the walk there,
// its records and rows up to that span handed on, as it ends a console run.
// An output that goes away ends the walk too: its writes, and the walk's look after every
// span, fail.
void walkCases(const DesignInputs& inputs, std::span<CaseListener* const> listeners,
               const BodyOutput& out) {
  OutputGone interrupts(out);
  try {
    walkDesignCases(inputs, listeners, interrupts);
  } catch (const RunFailure& failure) {
    if (out.gone()) return;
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

void writeReport(const DesignInputs& inputs, Clock& clock, BodyOutput& out) {
  RecordSink report =
      RecordSink::openedNew(std::make_unique<BodyFile>(out), std::string(reportName));
  ReportWriter writer(report, clock);
  CaseListener* const listeners[] = {&writer};
  walkCases(inputs, listeners, out);
  if (out.gone()) return;
  if (std::optional<RunFailure> failure = report.close()) {
    if (!out.gone()) throw *failure;
  }
}

void writeCsv(const DesignInputs& inputs, BodyOutput& out) {
  CsvExport csv(std::make_unique<BodyFile>(out), csvChannel, std::string(csvName));
  CaseListener* const listeners[] = {&csv};
  walkCases(inputs, listeners, out);
  (void)csv.close();
}

PdfOutcome writePdf(const DesignInputs& inputs, Clock& clock, PdfDocuments& documents,
                    BodyOutput& out) {
  if (std::string problem = documents.problem(); !problem.empty()) {
    return {"PDF output is not available: " + problem};
  }
  // The bytes before the first page (the file's header), held until a page shows that
  // there is a document.
  std::string held;
  const PdfFeed* drawn = nullptr;
  const auto hand = [&](std::string_view piece) {
    if (!held.empty()) {
      if (!out.write(held)) return false;
      held.clear();
    }
    return piece.empty() || out.write(piece);
  };
  const std::unique_ptr<PdfDocument> document = documents.make(
      [&](std::string_view piece) {
        if (drawn == nullptr || !drawn->pageDrawn()) {
          held.append(piece);
          return 0;
        }
        return hand(piece) ? 0 : EPIPE;
      },
      std::string(pdfDocumentTitle), clock.now(), designCaseCount(inputs));
  if (!document) return {"PDF output is not available: " + documents.problem()};
  if (!document->failureText().empty()) return {document->failureText()};

  PdfFeed feed(*document);
  drawn = &feed;
  ReportWriter writer(feed, clock);
  CaseListener* const listeners[] = {&writer, &feed};
  walkCases(inputs, listeners, out);
  if (out.gone()) return {};  // abandoned: the document's end is never written
  if (const int error = document->finish(); error != 0) {
    if (error == ENOMEM) throw std::bad_alloc();
    if (out.gone()) return {};
    const std::string& why = document->failureText();
    return {why.empty() ? std::string("the PDF cannot be made") : why};
  }
  if (!feed.pageDrawn()) return {"no case was designed, so there is no PDF", true};
  (void)hand({});
  return {};
}

std::string reportDownload(const DesignInputs& inputs, Clock& clock) {
  GatheredOutput out;
  writeReport(inputs, clock, out);
  return std::move(out.bytes);
}

std::string csvDownload(const DesignInputs& inputs) {
  GatheredOutput out;
  writeCsv(inputs, out);
  return std::move(out.bytes);
}

PdfDownload pdfDownload(const DesignInputs& inputs, Clock& clock, PdfDocuments& documents) {
  GatheredOutput out;
  PdfOutcome outcome = writePdf(inputs, clock, documents, out);
  if (!outcome.failure.empty()) return {{}, std::move(outcome.failure), outcome.noCaseDesigned};
  return {std::move(out.bytes), {}};
}

}  // namespace vortanex::web
