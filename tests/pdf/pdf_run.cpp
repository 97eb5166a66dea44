/*
 * Runs a RunPlan's cases through ReportWriter and PdfReport side by side into a file, keeping
 * every record, the number of writer calls and finish()'s result. TeeToPdf passes each record the
 * report writer produces to the PDF and keeps a copy. The span rows go straight to both, and
 * beginCase precedes any row. reportPages and pdfPageOfReportPage then map the kept records onto
 * PDF pages.
 */
#include "pdf_run.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "design/case_constants.h"
#include "design/span_sweep.h"
#include "fixed_clock.h"
#include "report/report_writer.h"

namespace vortanex::testing {
namespace {

// The report's records go to the PDF and are kept for comparison.
class TeeToPdf final : public RecordOutput {
 public:
  TeeToPdf(PdfReport& pdf, std::vector<std::string>& kept) : pdf_(pdf), kept_(kept) {}
  void writeRecord(std::string_view record) override {
    kept_.emplace_back(record);
    pdf_.record(record);
  }

 private:
  PdfReport& pdf_;
  std::vector<std::string>& kept_;
};

}  // namespace

// mkdtemp replaces the XXXXXX in place, so the string's own buffer must hold the template.
ScratchFolder::ScratchFolder() : path_("/tmp/vortanex-pdf-XXXXXX") {
  if (mkdtemp(path_.data()) == nullptr) throw std::runtime_error("no scratch folder");
}

ScratchFolder::~ScratchFolder() {
  if (std::getenv("VORTANEX_KEEP_TEST_PDF") != nullptr) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

PdfRun renderPdf(const std::string& path, const RunPlan& plan) {
  PdfRun run;
  run.path = path;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot create " + path);
  // Every call is counted, the refused one too, so run.writes equals the number of the refused
  // call when a refusal ends the output.
  auto writer = [&](std::string_view bytes) {
    ++run.writes;
    if (plan.refusedWrite && run.writes == *plan.refusedWrite) return plan.refusal;
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : EIO;
  };
  const int count = plan.caseCount.value_or(static_cast<int>(plan.cases.size()));
  {
    PdfReport pdf(writer, "vortanex test report", pdfInstant, count);
    TeeToPdf tee(pdf, run.records);
    FixedClock clock(fixedInstant);
    ReportWriter report(tee, clock);
    for (std::size_t c = 0; c < plan.cases.size(); ++c) {
      const bool last = c + 1 == plan.cases.size();
      const bool stops = last && plan.rowsOfLastCase.has_value();
      const int rowLimit = stops ? *plan.rowsOfLastCase : spansPerCase;
      const DesignCase& designCase = plan.cases[c];
      const CaseConstants constants = computeCaseConstants(designCase);
      report.beginCase(designCase, constants);
      pdf.beginCase(designCase, constants);
      int rows = 0;
      const std::optional<DesignFailure> failure =
          sweepSpans(designCase, constants, [&](const SpanResult& r) {
            // rows counts every span, even past the limit; spans past the limit reach neither
            // output.
            if (rows++ >= rowLimit) return;
            report.addRow(r);
            pdf.addRow(r);
          });
      // A failure counts only if it came within the limit. With a limit of 10, a sweep that gave
      // 12 rows and then failed has rows = 12, so the stop wins and caseFailed is not called.
      if (failure && rows <= rowLimit) {
        pdf.caseFailed(*failure);
        break;
      }
      // A stopped case gets neither its trailer nor endCase, as the plan asks.
      if (stops) break;
      report.endCase();
      pdf.endCase();
    }
    run.finishResult = pdf.finish();
  }
  std::fclose(file);
  return run;
}

std::vector<std::vector<std::string>> reportPages(const std::vector<std::string>& records) {
  std::vector<std::vector<std::string>> pages;
  for (const std::string& record : records) {
    // The first record opens a page even when it does not start with '1'.
    if (pages.empty() || (!record.empty() && record.front() == '1')) pages.emplace_back();
    pages.back().push_back(record);
  }
  return pages;
}

int pdfPageOfReportPage(int reportPage) {
  // Every third report page is followed by a chart page: report page 3 gives 3 + 1 + 1 = 5, since
  // PDF page 4 is the first chart.
  return reportPage + reportPage / 3 + 1;
}

}  // namespace vortanex::testing
