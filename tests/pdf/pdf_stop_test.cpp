// Runs that stop before their end, writers that refuse bytes, a font that is not there.
#include <gtest/gtest.h>

#include <cerrno>

#include "pdf_run.h"
#include "pdf_tools.h"

namespace vortanex::testing {
namespace {

struct Stop {
  int rows;  // rows of the second case before the stop
  int pages;
  int bookmarks;
};

class PdfStop : public ::testing::TestWithParam<Stop> {};

// Case A whole, case B stopped after some rows: the pages of every record received, the last
// one partly filled, then case B's chart of the spans it has, marked incomplete; none when
// the stop came before its first span.
TEST_P(PdfStop, FinishWithoutEndCaseKeepsThePagesSoFarAndAnIncompleteChart) {
  const Stop& stop = GetParam();
  const ScratchFolder folder;
  const std::string path = folder.path() + "/stopped.pdf";
  const PdfRun run = renderPdf(path, {{caseA, caseB}, stop.rows});
  ASSERT_EQ(run.finishResult, 0);
  ASSERT_EQ(pageCount(path), stop.pages);
  EXPECT_EQ(static_cast<int>(bookmarks(path).size()), stop.bookmarks);

  const std::string all = runTool("pdftotext -raw '" + path + "' -").output;
  EXPECT_NE(all.find("Case 1 of 2\n"), std::string::npos);
  EXPECT_EQ(all.find("Case 1 of 2 (incomplete)"), std::string::npos);
  if (stop.rows == 0) {  // the last page is case A's chart
    EXPECT_EQ(all.find("Case 2 of 2"), std::string::npos);
    return;
  }
  EXPECT_NE(pageText(path, stop.pages).find("Case 2 of 2 (incomplete)"), std::string::npos);

  const auto pages = reportPages(run.records);
  std::vector<std::string> expected;
  for (const std::string& record : pages.back()) {
    const auto words = wordsOf(record.empty() ? record : record.substr(1));
    expected.insert(expected.end(), words.begin(), words.end());
  }
  EXPECT_EQ(wordsOf(pageText(path, stop.pages - 1)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PdfStop,
    ::testing::Values(Stop{0, 4, 1},     // begun, nothing printed: not even a bookmark
                      Stop{1, 6, 2},     // the title, the heading and one row; its chart
                      Stop{36, 6, 2},    // a full page, its trailer not yet written
                      Stop{37, 7, 2},    // the trailer, a new page and its first row
                      Stop{103, 8, 2}),  // every row, but no trailer and no end
    [](const auto& info) { return "rows" + std::to_string(info.param.rows); });

TEST(PdfStopFirstCase, AStopInTheFirstCaseKeepsItsPagesAndChartsWhatItHas) {
  const ScratchFolder folder;
  const std::string path = folder.path() + "/first.pdf";
  const PdfRun run = renderPdf(path, {{caseA}, 10});
  ASSERT_EQ(run.finishResult, 0);
  EXPECT_EQ(pageCount(path), 2);
  EXPECT_EQ(static_cast<int>(bookmarks(path).size()), 1);
  EXPECT_NE(pageText(path, 2).find("Case 1 of 1 (incomplete)"), std::string::npos);
}

// Stopped before its first span: nothing of the case to chart, and no page is drawn for it.
TEST(PdfStopFirstCase, AStopBeforeTheFirstSpanDrawsNoChart) {
  const ScratchFolder folder;
  const std::string path = folder.path() + "/none.pdf";
  const PdfRun run = renderPdf(path, {{caseA}, 0});
  ASSERT_EQ(run.finishResult, 0);
  EXPECT_EQ(wordsOf(runTool("pdftotext -raw '" + path + "' -").output), std::vector<std::string>{});
}

struct Refusal {
  const char* what;
  int call;  // 0 for the last call of a whole run
  int errorNumber;
};

class PdfRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(PdfRefusal, FinishReturnsTheWritersErrorAndTheWriterIsNotCalledAgain) {
  const ScratchFolder scratch;
  const std::string folder = scratch.path();
  const PdfRun whole = renderPdf(folder + "/whole.pdf", {{caseA, caseB}});
  ASSERT_EQ(whole.finishResult, 0);
  ASSERT_GT(whole.writes, 3);

  const Refusal& refusal = GetParam();
  const int call = refusal.call == 0 ? whole.writes : refusal.call;
  RunPlan plan{{caseA, caseB}};
  plan.refusedWrite = call;
  plan.refusal = refusal.errorNumber;
  const PdfRun refused = renderPdf(folder + "/refused.pdf", plan);
  EXPECT_EQ(refused.finishResult, refusal.errorNumber);
  EXPECT_EQ(refused.writes, call);
}

INSTANTIATE_TEST_SUITE_P(Calls, PdfRefusal,
                         ::testing::Values(Refusal{"firstCall", 1, ENOSPC},
                                           Refusal{"secondCall", 2, ENOSPC},
                                           Refusal{"midway", 12, ENOSPC},
                                           Refusal{"lastCall", 0, ENOSPC},
                                           Refusal{"fileTooBig", 5, EFBIG}),
                         [](const auto& info) { return std::string(info.param.what); });

// The report's own calls after a refusal, and finish() again: nothing reaches the writer.
TEST(PdfRefusalDirect, EveryCallAfterARefusalIsANoOpAndFinishKeepsItsAnswer) {
  int calls = 0;
  PdfReport pdf(
      [&](std::string_view) {
        ++calls;
        return ENOSPC;
      },
      "refused", pdfInstant, 1);
  for (int i = 0; i < 200; ++i) pdf.record("1page");
  const int callsBeforeFinish = calls;
  EXPECT_GE(callsBeforeFinish, 1);
  EXPECT_EQ(pdf.finish(), ENOSPC);
  EXPECT_EQ(pdf.finish(), ENOSPC);
  EXPECT_EQ(calls, callsBeforeFinish);
  EXPECT_NE(pdf.failureText().find("No space"), std::string::npos) << pdf.failureText();
  pdf.record(" more");
  pdf.endCase();
  EXPECT_EQ(calls, callsBeforeFinish);
}

TEST(PdfFont, AMissingFontFailsWithEnoentAndWritesNothing) {
  int calls = 0;
  PdfReport pdf(
      [&](std::string_view) {
        ++calls;
        return 0;
      },
      "no font", pdfInstant, 1, "Vortanex Missing Family");
  pdf.beginCase(caseA, computeCaseConstants(caseA));
  pdf.record("0a record");
  pdf.addRow(SpanResult{});
  pdf.endCase();
  EXPECT_EQ(pdf.finish(), ENOENT);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(pdf.failureText().find("Vortanex Missing Family"), std::string::npos)
      << pdf.failureText();
}

TEST(PdfAbandoned, DestroyingAnUnfinishedReportWritesNoMore) {
  int calls = 0;
  bool destroying = false;
  int callsWhileDestroying = 0;
  {
    auto pdf = std::make_unique<PdfReport>(
        [&](std::string_view) {
          ++calls;
          if (destroying) ++callsWhileDestroying;
          return 0;
        },
        "abandoned", pdfInstant, 1);
    for (int i = 0; i < 5; ++i) pdf->record("1page");
    destroying = true;
    pdf.reset();
  }
  EXPECT_EQ(callsWhileDestroying, 0);
}

}  // namespace
}  // namespace vortanex::testing
