// The report font of a real run: a font file that fontconfig lists but that does not serve
// is refused before the first question; a run whose descriptors run out after the font was
// opened still draws every page.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pdf_tools.h"
#include "process_runner.h"

namespace vortanex {
namespace {

using testing::fileExists;
using testing::readFile;
using testing::runTool;
using testing::ScratchDirectory;
using testing::writeFile;

const std::string caseA = "r.rpt\n1\n16\n1\n2\n1\n.03\n1\n24\n1\n1.4\nY\n";
const std::string reportFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

struct ShellRun {
  int status = -1;
  std::string output;
  std::string errorOutput;
};

// The program with case A's answers, through bash so that `setup` (variables, ulimit)
// applies to it alone.
ShellRun runWithCaseA(const ScratchDirectory& dir, const std::string& setup) {
  writeFile(dir.file("answers"), caseA);
  const std::string command = "cd '" + dir.path() + "' && bash -c '" + setup +
                              " exec \"$0\" --pdf r.pdf' '" + testing::vortanexBinary() +
                              "' < answers > out 2> err";
  const int raw = std::system(command.c_str());
  ShellRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.output = readFile(dir.file("out"));
  run.errorOutput = readFile(dir.file("err"));
  return run;
}

TEST(PdfFontRun, AListedFontFileThatIsDamagedIsRefusedBeforeTheFirstQuestion) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.file("fonts"));
  std::filesystem::create_directory(dir.file("cache"));
  const std::string font = dir.file("fonts/DejaVuSansMono.ttf");
  std::filesystem::copy_file(reportFont, font);
  writeFile(dir.file("fonts.conf"),
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>"
            "<dir>" +
                dir.file("fonts") + "</dir><cachedir>" + dir.file("cache") +
                "</cachedir></fontconfig>\n");
  const std::string setup = "export FONTCONFIG_FILE=" + dir.file("fonts.conf") + ";";
  // Whole, the font is found, listed in the cache and drawn with.
  const ShellRun whole = runWithCaseA(dir, setup);
  ASSERT_EQ(whole.status, 0) << whole.errorOutput;
  ASSERT_TRUE(fileExists(dir.file("r.pdf")));
  std::filesystem::remove(dir.file("r.pdf"));
  std::filesystem::remove(dir.file("r.rpt"));

  // Cut in half afterwards, it is still listed: fontconfig trusts its cache.
  std::filesystem::resize_file(font, std::filesystem::file_size(font) / 2);
  const ShellRun damaged = runWithCaseA(dir, setup);
  EXPECT_EQ(damaged.status, 2);
  EXPECT_EQ(damaged.output, "");
  EXPECT_EQ(damaged.errorOutput, "vortanex: PDF output is not available: the font file " + font +
                                     " is damaged (FreeType error 2)\r\n");
  EXPECT_FALSE(fileExists(dir.file("r.pdf")));
  EXPECT_FALSE(fileExists(dir.file("r.rpt")));
}

// Six descriptors: the standard three, the report, the PDF's folder and the PDF's file. The
// font was opened before the report, so its pages are drawn all the same. Under the
// sanitizers two more: their runtime tells readable memory from a pipe of its own.
#ifdef __SANITIZE_ADDRESS__
constexpr int descriptorLimit = 8;
#else
constexpr int descriptorLimit = 6;
#endif

TEST(PdfFontRun, DescriptorsRunningOutAfterTheFontWasOpenedLeaveTheDrawingWhole) {
  ScratchDirectory dir;
  // Descriptors the test itself holds are not handed on.
  const ShellRun run = runWithCaseA(
      dir,
      "for fd in /proc/$$/fd/*; do n=${fd##*/}; [ $n -gt 2 ] && eval \"exec $n>&-\"; done; "
      "ulimit -n " +
          std::to_string(descriptorLimit) + ";");
  ASSERT_EQ(run.status, 0) << run.errorOutput;
  const std::string text = runTool("pdftotext -raw '" + dir.file("r.pdf") + "' -").output;
  EXPECT_NE(text.find("ARVENTA STATE DEPARTMENT OF HIGHWAYS"), std::string::npos) << text;
  EXPECT_NE(text.find("Case 1 of 1"), std::string::npos) << text;
}

}  // namespace
}  // namespace vortanex
