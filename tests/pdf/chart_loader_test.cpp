// The chart pictures through the PDF module, loaded on first use as the server loads them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "design/case_design.h"
#include "pdf/linked_chart_pictures.h"
#include "pdf/pdf_loader.h"
#include "pdf_run.h"

namespace vortanex::testing {
namespace {

// Designed once when the test program starts, and shared by both tests; the input draws it as case
// 1 of 1.
const CaseDesign designA = designCase(caseA);
const CaseChartInput inputA{caseA, designA.constants, designA.results, designA.failure, 1, 1};

// Each loader fails before drawing anything, and all three drawing methods then throw a
// runtime_error whose message is the whole problem text, not just its expected start.
TEST(LoadedChartPictures, WithoutTheModuleSayWhyAndDrawNothing) {
  const struct {
    const char* what;
    std::vector<std::string> candidates;
    std::string problem;  // its start
  } loaders[] = {
      {"noCandidates", {}, "no PDF module to load"},
      {"missingFile", {"/nonexistent/vortanex-pdf.so"}, "/nonexistent/vortanex-pdf.so: "},
      {"anotherLibrary", {"libcairo.so.2"}, "libcairo.so.2 is not the PDF module"},
  };
  for (const auto& l : loaders) {
    LoadedChartPictures pictures(l.candidates);
    const std::string problem = pictures.problem();
    // rfind with position 0 gives 0 only when the problem begins with the expected text, and npos
    // otherwise, so this checks the start alone.
    EXPECT_EQ(problem.rfind(l.problem, 0), 0u) << l.what << ": " << problem;
    const std::vector<StudyLine> lines{{"a", designA.results}, {"b", designA.results}};
    // The call index picks one method per pass, so each method must throw on its own; ADD_FAILURE
    // is reached only if the chosen call returns normally.
    for (int call = 0; call < 3; ++call) {
      try {
        if (call == 0) pictures.caseSvg(inputA);
        if (call == 1) pictures.caseFrame(inputA);
        if (call == 2) pictures.studySvg(lines, caseChartWidth);
        ADD_FAILURE() << l.what << " call " << call << " did not throw";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), problem) << l.what << " call " << call;
      }
    }
  }
}

// Several requests at once, the first of them loading the module: every one gets the very
// picture the drawing linked into this test makes.
TEST(LoadedChartPictures, TheModulesPicturesAreTheLinkedDrawings) {
  // The first candidate does not exist, so the loader must go on to the built module; problem() is
  // expected empty afterwards, so a failed earlier candidate leaves no trace once a later one
  // loads.
  LoadedChartPictures loaded(
      std::vector<std::string>{"/nonexistent/vortanex-pdf.so", VORTANEX_PDF_MODULE_FILE});
  LinkedChartPictures linked;
  const std::string expected = linked.caseSvg(inputA);
  // Confirms the reference is an SVG document, starting with an XML declaration, before the loaded
  // pictures are compared with it.
  ASSERT_EQ(expected.rfind("<?xml", 0), 0u);

  // Sized before any thread starts, so each thread's reference to its own string stays valid and
  // no two threads write the same slot.
  std::vector<std::string> drawn(4);
  std::vector<std::thread> threads;
  for (std::string& picture : drawn) {
    threads.emplace_back([&loaded, &picture] { picture = loaded.caseSvg(inputA); });
  }
  for (std::thread& t : threads) t.join();
  for (const std::string& picture : drawn) EXPECT_TRUE(picture == expected);
  EXPECT_EQ(loaded.problem(), "");

  // Only these five fields of the two frames are compared.
  const PlotFrame a = loaded.caseFrame(inputA);
  const PlotFrame b = linked.caseFrame(inputA);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.right, b.right);
  EXPECT_EQ(a.bottom, b.bottom);
  EXPECT_EQ(a.thicknessHigh, b.thicknessHigh);
  const std::vector<StudyLine> lines{{"a", designA.results}, {"b", designA.results}};
  EXPECT_TRUE(loaded.studySvg(lines, caseChartWidth) == linked.studySvg(lines, caseChartWidth));
}

// Where the program's own file cannot be told (no /proc), the module is sought where it was
// installed, and a refusal says where it looked and why.
TEST(PdfModuleSearch, BesideTheProgramOrWhereInstalledWhenTheProgramCannotBeFound) {
  // With the program's path known, the first candidate is the module file in the program's own
  // folder, and no reason for an unknown folder is kept.
  const ModuleSearch beside = pdfModuleSearch({"/opt/v/bin/vortanex", ""});
  ASSERT_FALSE(beside.candidates.empty());
  EXPECT_EQ(beside.candidates.front(), "/opt/v/bin/vortanex-pdf.so");
  EXPECT_EQ(beside.unknownFolder, "");

  const std::string unreadable = "/proc/self/exe: No such file or directory";
  // With no path, only the installed location is searched, and the reason the path was unreadable
  // is kept for the problem message.
  const ModuleSearch unknown = pdfModuleSearch({std::nullopt, unreadable});
  const std::string installed = VORTANEX_PDF_MODULE_INSTALLED;
  EXPECT_EQ(unknown.candidates, std::vector<std::string>{installed});
  // Where the installed module exists, loading would succeed, so the refusal message cannot be
  // checked.
  if (::access(installed.c_str(), F_OK) == 0) GTEST_SKIP() << "the module is installed here";
  const std::string problem = "the program's own folder is unknown (" + unreadable + "); " +
                              installed +
                              ": cannot open shared object file: No such file or directory";
  // The document loader and the chart picture loader, given the same search, report the same
  // problem text.
  LoadedPdfDocuments documents(unknown);
  EXPECT_EQ(documents.problem(), problem);
  LoadedChartPictures pictures(unknown);
  EXPECT_EQ(pictures.problem(), problem);
}

}  // namespace
}  // namespace vortanex::testing
