// The names of the CSV table and the PDF on a real file system: lengths at and past what the
// file system takes, and names taken while the dialog waits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "console_text.h"
#include "process_runner.h"

namespace vortanex {
namespace {

using testing::fileExists;
using testing::namesIn;
using testing::ProcessResult;
using testing::readFile;
using testing::RunningVortanex;
using testing::runVortanex;
using testing::ScratchDirectory;

const std::string caseA = "r.rpt\n" + testing::caseAValues;

struct NameCase {
  std::string label;
  std::string option;   // --csv or --pdf
  std::string typed;    // the name as given, a full path or one in the scratch folder
  std::string refusal;  // the refusal after "vortanex: ", "" when the name is taken
};

TEST(LongNames, AreRefusedBeforeTheFirstQuestionOrTakenUpToTheLimit) {
  ScratchDirectory dir;
  const long nameMax = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(nameMax, 16);
  const std::string stem(static_cast<std::size_t>(nameMax) - 4, 'x');  // stem + ".pdf": the limit
  // Folders deep enough that a file name in the deepest reaches the longest path.
  std::string deep = dir.path();
  for (std::size_t left; (left = PATH_MAX - 2 - deep.size()) > 200;) {
    deep += '/';
    deep.append(std::min<std::size_t>(200, left - 101), 'd');
    ASSERT_EQ(::mkdir(deep.c_str(), 0777), 0);
  }
  const std::string longestPath = deep + "/" + std::string(PATH_MAX - 2 - deep.size(), 'p');
  ASSERT_EQ(longestPath.size(), static_cast<std::size_t>(PATH_MAX - 1));
  const std::string tooLongName = " cannot be created: its name is longer than the " +
                                  std::to_string(nameMax) + " characters its folder allows";

  const std::vector<NameCase> cases = {
      {"PdfNamePastTheLimit", "--pdf", stem + "x.pdf",
       "PDF file " + dir.file(stem + "x.pdf") + tooLongName},
      {"CsvNamePastTheLimit", "--csv", stem + "x.csv",
       "CSV file " + dir.file(stem + "x.csv") + tooLongName},
      {"FolderNamePastTheLimit", "--pdf", stem + "xxxxx/t.pdf",
       "PDF file " + dir.file(stem + "xxxxx/t.pdf") +
           " cannot be created: the name of its folder " + dir.file(stem + "xxxxx") +
           " is longer than the " + std::to_string(nameMax) + " characters allowed there"},
      {"PathPastTheLimit", "--csv", longestPath + "p",
       "CSV file " + longestPath + "p cannot be created: its path is longer than the " +
           std::to_string(PATH_MAX - 1) + " characters the system allows"},
      {"PdfNameAtTheLimit", "--pdf", stem + ".pdf", ""},
      {"CsvNameAtTheLimit", "--csv", stem + ".csv", ""},
      {"PathAtTheLimit", "--csv", longestPath, ""},
  };
  for (const NameCase& c : cases) {
    std::filesystem::remove(dir.file("r.rpt"));
    const ProcessResult result = runVortanex({caseA, {c.option, c.typed}, dir.path()});
    const std::string path = c.typed.front() == '/' ? c.typed : dir.file(c.typed);
    if (c.refusal.empty()) {
      EXPECT_EQ(result.status, 0) << c.label;
      EXPECT_EQ(result.errorOutput, testing::closingMessage) << c.label;
      EXPECT_TRUE(fileExists(path)) << c.label;
    } else {
      EXPECT_EQ(result.status, 2) << c.label;
      EXPECT_EQ(result.output, "") << c.label << ": no question asked";
      EXPECT_EQ(result.errorOutput, "vortanex: " + c.refusal + "\r\n") << c.label;
      EXPECT_FALSE(fileExists(dir.file("r.rpt"))) << c.label;
    }
  }
}

TEST(BlankNames, AreTakenAsGiven) {
  ScratchDirectory dir;
  const ProcessResult result =
      runVortanex({caseA, {"--pdf", " x.pdf", "--csv=x.csv "}, dir.path()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errorOutput, testing::closingMessage);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{" x.pdf", "r.rpt", "x.csv "}));
}

// One base name in two folders is two files, both written; in one folder reached through a
// link it is one file, refused before the first question.
TEST(OneBaseName, InTwoFoldersIsTwoFilesAndInOneFolderTwoWaysIsOne) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.file("a"));
  std::filesystem::create_directory(dir.file("b"));
  std::filesystem::create_directory_symlink("a", dir.file("link"));
  const ProcessResult two =
      runVortanex({caseA, {"--csv", "a/slab.out", "--pdf", "b/slab.out"}, dir.path()});
  EXPECT_EQ(two.status, 0);
  EXPECT_EQ(two.errorOutput, testing::closingMessage);
  EXPECT_EQ(readFile(dir.file("a/slab.out")).substr(0, 5), "case,");
  EXPECT_EQ(readFile(dir.file("b/slab.out")).substr(0, 5), "%PDF-");
  std::filesystem::remove(dir.file("r.rpt"));
  const ProcessResult one =
      runVortanex({caseA, {"--csv", "a/x.out", "--pdf", "link/x.out"}, dir.path()});
  EXPECT_EQ(one.status, 2);
  EXPECT_EQ(one.output, "");
  EXPECT_EQ(one.errorOutput, "vortanex: PDF file " + dir.file("link/x.out") +
                                 " is the CSV file as well; it is not written\r\n");
  EXPECT_EQ(namesIn(dir.file("a")), (std::vector<std::string>{"slab.out"}));
  EXPECT_FALSE(fileExists(dir.file("r.rpt")));
}

// A link that leads nowhere, or a folder, made with the PDF's name while the dialog waits.
TEST(TakenDuringTheDialog, ALinkOrAFolderOfThePdfsNameStopsTheRunBeforeAnyCaseIsDesigned) {
  for (const bool link : {true, false}) {
    ScratchDirectory dir;
    RunningVortanex program(dir.path(), {"--csv", "t.csv", "--pdf", "t.pdf"});
    program.type("r.rpt\n");
    ASSERT_TRUE(testing::waitForOutputLines(program, 2));
    if (link) {
      std::filesystem::create_symlink("nowhere", dir.file("t.pdf"));
    } else {
      std::filesystem::create_directory(dir.file("t.pdf"));
    }
    program.type(testing::caseAValues);
    const ProcessResult result = program.wait();
    EXPECT_EQ(result.status, 2) << (link ? "link" : "folder");
    EXPECT_EQ(result.errorOutput, "vortanex: PDF file " + dir.file("t.pdf") +
                                      " already exists; it is not replaced\r\n");
    EXPECT_EQ(readFile(dir.file("r.rpt")), "");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"r.rpt", "t.pdf"}));
  }
}

}  // namespace
}  // namespace vortanex
