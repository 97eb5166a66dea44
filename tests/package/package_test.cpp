// The Debian package made by CPack from this build tree: what it holds, its control fields,
// lintian's verdict, the unpacked program at work, and (in CI only, where the machine may be
// changed) an install, a run from the PATH and a purge that leaves nothing behind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

#include "console_text.h"
#include "installed_copy.h"
#include "pdf_tools.h"

namespace vortanex {
namespace {

using namespace testing;

// When there is no newline, find gives npos and the whole text is returned.
std::string firstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

// Standard error is dropped, so the line comes from standard output only.
std::string toolLine(const std::string& command) {
  return firstLine(runTool(command + " 2>/dev/null").output);
}

const std::string version = VORTANEX_TEST_VERSION;

class DebianPackage : public ::testing::Test {
 protected:
  // Runs once for the suite. It packs only when the tree installs under /usr; otherwise every test
  // is skipped in SetUp. The package is expected as vortanex_<version>_<architecture>.deb in a
  // scratch folder, and it is unpacked into root_.
  static void SetUpTestSuite() {
    if (!packedHere()) return;
    folder_ = std::make_unique<ScratchDirectory>();
    architecture_ = toolLine("dpkg --print-architecture");
    package_ = folder_->file("vortanex_" + version + "_" + architecture_ + ".deb");
    // cpack's output is kept so that a missing package can be explained by SetUp.
    packing_ =
        runTool("cpack -G DEB --config " + shellQuoted(VORTANEX_BUILD_DIR "/CPackConfig.cmake") +
                " -B " + shellQuoted(folder_->path()) + " 2>&1");
    root_ = folder_->file("root");
    runTool("dpkg-deb -x " + shellQuoted(package_) + " " + shellQuoted(root_));
  }
  // Removes the scratch folder with the package and its unpacked tree after the last test.
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    if (!packedHere())
      GTEST_SKIP() << "this tree installs under " VORTANEX_INSTALL_PREFIX
                      "; the package is made from a tree configured with "
                      "-DCMAKE_INSTALL_PREFIX=/usr, as tools/test configures build";
    // Checked in each test, so every failure shows cpack's output.
    ASSERT_TRUE(fileExists(package_)) << packing_.output;
  }

  static bool packedHere() { return std::string(VORTANEX_INSTALL_PREFIX) == "/usr"; }
  // dpkg-deb prints the field's value with a trailing newline, which is why the expected values
  // end in "\n".
  static std::string field(const std::string& name) {
    return runTool("dpkg-deb -f " + shellQuoted(package_) + " " + name).output;
  }

  // Static, so they are set once by SetUpTestSuite and shared by every test in the suite.
  static inline std::unique_ptr<ScratchDirectory> folder_;
  static inline std::string architecture_;
  static inline std::string package_;
  static inline ToolResult packing_;
  static inline std::string root_;  // the package unpacked
};

// The unpacked program must write the golden report, a four-page PDF, and the same CSV as the
// built program.
TEST_F(DebianPackage, ItsProgramUnpackedWritesCaseAWithItsPdfAndCsv) {
  ScratchDirectory dir;
  const std::string program = root_ + "/usr/bin/vortanex";
  const ProcessResult run = runCaseA(program, dir.path(), {"--pdf", "a.pdf", "--csv", "a.csv"});
  ASSERT_EQ(run.status, 0) << run.errorOutput;
  EXPECT_EQ(run.errorOutput, closingMessage);
  EXPECT_EQ(maskStamps(readFile(dir.file("a.rpt"))), goldenCaseA());
  EXPECT_EQ(pageCount(dir.file("a.pdf")), 4);

  ScratchDirectory built;
  // Runs case A with the build's own binary so the two CSV files can be compared byte for byte.
  runCaseA(vortanexBinary(), built.path(), {"--csv", "a.csv"});
  EXPECT_EQ(readFile(dir.file("a.csv")), readFile(built.file("a.csv")));

  // firstLine drops the trailing newline of the Version field before the expected --version line
  // is built.
  EXPECT_EQ(runTool(shellQuoted(program) + " --version").output,
            "vortanex " + firstLine(field("Version")) + "\n");
}

TEST_F(DebianPackage, ItsProgramUnpackedServesThePageAndItsCharts) {
  expectServesPageAndChart(root_ + "/usr/bin/vortanex");
}

TEST_F(DebianPackage, ControlFieldsComeFromTheProjectAndItsBinaries) {
  EXPECT_EQ(field("Package"), "vortanex\n");
  EXPECT_EQ(field("Version"), version + "\n");
  EXPECT_EQ(field("Architecture"), architecture_ + "\n");
  const std::string depends = field("Depends");
  // "libcairo2 (" requires the dependency to carry a version constraint.
  EXPECT_NE(depends.find("libcairo2 ("), std::string::npos) << depends;
  EXPECT_NE(depends.find("fonts-dejavu-core"), std::string::npos) << depends;
  const std::string description = field("Description");
  // More than three newlines means the description has several lines after its synopsis.
  EXPECT_GT(std::count(description.begin(), description.end(), '\n'), 3) << description;
}

// `dpkg-deb -c`: each entry's mode, owner and path (without the leading ".").
struct Entry {
  // Three of the six listed columns; size, day and time are read and discarded.
  std::string mode, owner, path;
};
std::vector<Entry> entries(const std::string& package) {
  std::vector<Entry> found;
  std::istringstream listing(runTool("dpkg-deb -c " + shellQuoted(package)).output);
  for (std::string line; std::getline(listing, line);) {
    std::istringstream words(line);
    Entry entry;
    std::string size, day, time;
    words >> entry.mode >> entry.owner >> size >> day >> time >> entry.path;
    // Drops the leading "." of "./usr/bin/vortanex"; folder entries keep their trailing "/".
    entry.path.erase(0, 1);
    found.push_back(entry);
  }
  return found;
}

TEST_F(DebianPackage, HoldsTheProgramItsModuleManualAndDocumentsAndNothingElse) {
  // The multiarch triplet names the library folder the module must sit in.
  const std::string triplet = toolLine("dpkg-architecture -qDEB_HOST_MULTIARCH");
  const std::string module = "/usr/lib/" + triplet + "/vortanex/vortanex-pdf.so";
  const std::string docs = "/usr/share/doc/vortanex/";
  std::set<std::string> files = {"/usr/bin/vortanex",
                                 module,
                                 "/usr/share/man/man1/vortanex.1.gz",
                                 docs + "README.md",
                                 docs + "copyright",
                                 docs + "changelog.gz"};
  // Every file in the source's examples folder must appear under the documents' examples folder.
  for (const auto& example : std::filesystem::directory_iterator(VORTANEX_SOURCE_DIR "/examples"))
    files.insert(docs + "examples/" + example.path().filename().string());
  std::set<std::string> folders;
  // Every ancestor of every expected file, with a trailing slash as the listing prints folders:
  // "/usr/bin/vortanex" adds "/usr/bin/" and "/usr/". The loop stops when the path becomes empty.
  for (std::string path : files)
    while ((path = path.substr(0, path.rfind('/'))) != "") folders.insert(path + "/");

  std::set<std::string> heldFiles, heldFolders;
  for (const Entry& entry : entries(package_)) {
    EXPECT_EQ(entry.owner, "root/root") << entry.path;
    // A mode starting with 'd' marks a folder.
    const bool folder = entry.mode[0] == 'd';
    const bool program = entry.path == "/usr/bin/vortanex";
    // Folders and the program must be rwxr-xr-x; every other file must be rw-r--r--.
    EXPECT_EQ(entry.mode, folder    ? "drwxr-xr-x"
                          : program ? "-rwxr-xr-x"
                                    : "-rw-r--r--")
        << entry.path;
    (folder ? heldFolders : heldFiles).insert(entry.path);
  }
  // Equal sets mean the package holds nothing extra and lacks nothing expected.
  EXPECT_EQ(heldFiles, files);
  EXPECT_EQ(heldFolders, folders);

  for (const std::string& binary : {std::string("/usr/bin/vortanex"), module}) {
    // A .symtab section in readelf's list means the binary still carries its symbol table.
    const ToolResult sections = runTool("readelf -S -W " + shellQuoted(root_ + binary));
    EXPECT_EQ(sections.status, 0) << binary;
    EXPECT_EQ(sections.output.find(" .symtab "), std::string::npos) << binary << " is not stripped";
  }
  const std::string page = "gzip -dc " + shellQuoted(root_ + "/usr/share/man/man1/vortanex.1.gz");
  // The man page's first line must carry the quoted "vortanex <version>".
  EXPECT_NE(toolLine(page).find("\"vortanex " + version + "\""), std::string::npos);
  const std::string changes = "gzip -dc " + shellQuoted(root_ + docs + "changelog.gz");
  // rfind(..., 0) == 0 tests for a prefix: the changelog must begin with "vortanex (<version>) ".
  EXPECT_EQ(toolLine(changes).rfind("vortanex (" + version + ") ", 0), 0u);
}

// --fail-on makes lintian exit nonzero on any error or warning; its output must also be empty.
TEST_F(DebianPackage, LintianFindsNeitherErrorNorWarning) {
  const ToolResult verdict =
      runTool("lintian --fail-on error,warning " + shellQuoted(package_) + " 2>/dev/null");
  EXPECT_EQ(verdict.status, 0) << verdict.output;
  EXPECT_EQ(verdict.output, "");
}

TEST_F(DebianPackage, InstalledRunFromThePathAndPurgedWithoutATrace) {
  // Installs only when CI is exactly "true", because the test changes the machine.
  const char* ci = std::getenv("CI");
  if (ci == nullptr || std::string(ci) != "true")
    GTEST_SKIP() << "installs on this machine: only in CI (CI=true)";
  // As root no prefix is needed; otherwise sudo -n fails rather than waiting for a password.
  const std::string root = ::geteuid() == 0 ? "" : "sudo -n ";
  // DEBIAN_FRONTEND=noninteractive and -y keep apt-get from asking questions during install and
  // purge.
  const std::string apt = root + "env DEBIAN_FRONTEND=noninteractive apt-get -y -q ";
  const ToolResult install = runTool(apt + "install " + shellQuoted(package_) + " 2>&1");
  ASSERT_EQ(install.status, 0) << install.output;

  EXPECT_EQ(toolLine("command -v vortanex"), "/usr/bin/vortanex");
  EXPECT_NE(runTool("vortanex --version").output.find(version), std::string::npos);
  EXPECT_EQ(toolLine("man -w vortanex"), "/usr/share/man/man1/vortanex.1.gz");

  const ToolResult purge = runTool(apt + "purge vortanex 2>&1");
  EXPECT_EQ(purge.status, 0) << purge.output;
  // After the purge, dpkg -L must fail because the package is no longer known.
  EXPECT_NE(runTool("dpkg -L vortanex >/dev/null 2>&1").status, 0);
  // No path under /usr may still contain "vortanex".
  EXPECT_EQ(runTool("find /usr -path '*vortanex*' 2>/dev/null").output, "");
}

}  // namespace
}  // namespace vortanex
