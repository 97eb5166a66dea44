// PDF pages per second: case A's four pages (three report pages and the chart) fed with the
// records of the real report writer, in the order the run feeds them. Then the design
// explorer's SVG charts, drawn by the same code.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_cases.h"
#include "design/case_design.h"
#include "io/clock.h"
#include "pdf/linked_chart_pictures.h"
#include "pdf/pdf_report.h"
#include "report/report_writer.h"

namespace vortanex {
namespace {

using bench::caseA;
using bench::StillClock;

class KeepRecords final : public RecordOutput {
 public:
  void writeRecord(std::string_view record) override { records.emplace_back(record); }
  std::vector<std::string> records;
};

// The case's records, with where each span's records end.
struct CaseFeed {
  CaseConstants constants;
  std::vector<SpanResult> results;
  std::vector<std::string> records;
  std::vector<std::size_t> endOfSpan;
};

CaseFeed caseFeed() {
  CaseFeed feed;
  const CaseDesign design = designCase(caseA);
  feed.constants = design.constants;
  feed.results = design.results;
  KeepRecords kept;
  StillClock clock;
  ReportWriter writer(kept, clock);
  writer.beginCase(caseA, feed.constants);
  for (const SpanResult& r : feed.results) {
    writer.addRow(r);
    feed.endOfSpan.push_back(kept.records.size());
  }
  writer.endCase();
  feed.records = std::move(kept.records);
  return feed;
}

void feedCase(PdfReport& pdf, const CaseFeed& feed) {
  pdf.beginCase(caseA, feed.constants);
  std::size_t next = 0;
  for (std::size_t i = 0; i < feed.results.size(); ++i) {
    for (; next < feed.endOfSpan[i]; ++next) pdf.record(feed.records[next]);
    pdf.addRow(feed.results[i]);
  }
  for (; next < feed.records.size(); ++next) pdf.record(feed.records[next]);
  pdf.endCase();
}

int discard(std::string_view bytes) {
  benchmark::DoNotOptimize(bytes.data());
  return 0;
}

constexpr int pagesPerCase = 4;

// A whole document of one case: font lookup, surface, four pages, the end of the document.
void oneCaseDocument(benchmark::State& state) {
  const CaseFeed feed = caseFeed();
  for (auto _ : state) {
    PdfReport pdf(discard, "bench", CivilTime{2009, 3, 5, 9, 4, 7}, 1);
    feedCase(pdf, feed);
    if (pdf.finish() != 0) state.SkipWithError("finish failed");
  }
  state.counters["pages"] = benchmark::Counter(
      static_cast<double>(state.iterations() * pagesPerCase), benchmark::Counter::kIsRate);
}
BENCHMARK(oneCaseDocument)->Unit(benchmark::kMillisecond);

// One more case of a long document: what each case of a large job costs.
void caseInLongDocument(benchmark::State& state) {
  const CaseFeed feed = caseFeed();
  PdfReport pdf(discard, "bench", CivilTime{2009, 3, 5, 9, 4, 7}, 1);
  for (auto _ : state) feedCase(pdf, feed);
  if (pdf.finish() != 0) state.SkipWithError("finish failed");  // after the timed loop
  state.counters["pages"] = benchmark::Counter(
      static_cast<double>(state.iterations() * pagesPerCase), benchmark::Counter::kIsRate);
}
BENCHMARK(caseInLongDocument)->Unit(benchmark::kMillisecond);

// A chart page on its own, for case A and for cases whose values reach far off any sensible
// axis: each should cost about the same.
void chartPage(benchmark::State& state, const DesignCase& input) {
  const CaseDesign design = designCase(input);
  PdfReport pdf(discard, "bench", CivilTime{2009, 3, 5, 9, 4, 7}, 1);
  for (auto _ : state) {
    pdf.beginCase(input, design.constants);
    for (const SpanResult& r : design.results) pdf.addRow(r);
    pdf.endCase();
  }
  if (pdf.finish() != 0) state.SkipWithError("finish failed");
}
BENCHMARK_CAPTURE(chartPage, caseA, caseA)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chartPage, coverMinus1E7,
                  DesignCase{16, -1e7, 0.03, 24, 1.4, continuityFactorYes})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chartPage, coverMinus1E30,
                  DesignCase{16, -1e30, 0.03, 24, 1.4, continuityFactorYes})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chartPage, wheel99, DesignCase{99, 9, 9, 99, 0.1, continuityFactorYes})
    ->Unit(benchmark::kMillisecond);

// The design explorer's pictures: a case chart drawn afresh as SVG, and the study chart of
// several cases, each from its designed spans to the whole document.
void caseSvg(benchmark::State& state) {
  const CaseDesign design = designCase(caseA);
  const CaseChartInput input{caseA, design.constants, design.results, design.failure, 1, 1};
  LinkedChartPictures pictures;
  if (!pictures.problem().empty()) state.SkipWithError("no font");
  std::size_t bytes = 0;
  for (auto _ : state) bytes = pictures.caseSvg(input).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(caseSvg)->Unit(benchmark::kMillisecond);

void studySvg(benchmark::State& state) {
  std::vector<CaseDesign> designs;
  std::vector<StudyLine> lines;
  for (int i = 0; i < state.range(0); ++i) {
    designs.push_back(designCase(DesignCase{10.0 + i, 2, 0.03, 24, 1.4, continuityFactorYes}));
  }
  for (int i = 0; i < state.range(0); ++i) {
    lines.push_back({"wheel " + std::to_string(10 + i) + ", cover 2", designs[i].results});
  }
  LinkedChartPictures pictures;
  if (!pictures.problem().empty()) state.SkipWithError("no font");
  std::size_t bytes = 0;
  for (auto _ : state) bytes = pictures.studySvg(lines, caseChartWidth).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(studySvg)->Arg(3)->Arg(25)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vortanex

BENCHMARK_MAIN();
