// The chart of a case that cannot be designed, in the PDF of a real run.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pdf_tools.h"
#include "process_runner.h"

namespace vortanex {
namespace {

using testing::pageText;
using testing::ProcessResult;
using testing::runVortanex;
using testing::ScratchDirectory;

// Wheel loads 16 and 99 with fs 12: the first case is designed whole, the second fails at
// 7'10" after 52 spans (two report pages).
const std::string failingSecondCase = "r.rpt\n2\n16\n99\n1\n2\n1\n.03\n1\n12\n1\n1.4\nY\n";

TEST(PdfChartRun, ACaseThatCannotBeDesignedIsChartedIncompleteWithItsSpanMarked) {
  ScratchDirectory dir;
  const ProcessResult result = runVortanex({failingSecondCase, {"--pdf", "r.pdf"}, dir.path()});
  ASSERT_EQ(result.status, 66) << result.errorOutput;
  const std::string first = pageText(dir.file("r.pdf"), 4);
  EXPECT_NE(first.find("Case 1 of 2\n"), std::string::npos) << first;
  const std::string chart = pageText(dir.file("r.pdf"), 7);
  EXPECT_NE(chart.find("Case 2 of 2 (incomplete)"), std::string::npos) << chart;
  EXPECT_NE(chart.find("design\nnot\npossible\nat\n7'10\""), std::string::npos) << chart;
  EXPECT_EQ(pageText(dir.file("r.pdf"), 8), "");
}

}  // namespace
}  // namespace vortanex
