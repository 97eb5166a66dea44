// The PDF on a FAT file system mounted through FUSE: no files without a name, no hard links,
// no rename that refuses to replace. The PDF still gets its name when complete, and a file
// that took the name meanwhile is never replaced. Skipped where no such mount can be made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "console_text.h"
#include "process_runner.h"
#include "report_pipe.h"
#include "test_files.h"

namespace vortanex {
namespace {

using testing::isCompletePdf;
using testing::otherFiles;
using testing::ProcessResult;
using testing::readFile;
using testing::ReportPipe;
using testing::RunningVortanex;
using testing::runVortanex;
using testing::ScratchDirectory;

const std::string twentyCases =
    "r.rpt\nY\n5\n12\n14\n16\n18\n20\n4\n2\n2.25\n2.5\n2.75\n1\n.03\n1\n24\n1\n1.4\nY\n";

int quietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str());
}

std::string shellQuoted(const std::string& text) {
  return "'" + text + "'";
}

// A FAT image in `dir`, mounted on `dir`/fat through fusefat while this lives.
class FatMount {
 public:
  explicit FatMount(const ScratchDirectory& dir)
      : image_(dir.file("fat.img")), at_(dir.file("fat")) {
    std::filesystem::create_directory(at_);
    if (quietly("truncate -s 64M " + shellQuoted(image_)) != 0) {
      reason_ = "truncate failed";
    } else if (quietly("PATH=$PATH:/usr/sbin:/sbin mkfs.vfat -F 32 " + shellQuoted(image_)) != 0) {
      reason_ = "no mkfs.vfat";
    } else if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      reason_ = "no /dev/fuse to use";
    } else if (quietly("fusefat -o rw+ " + shellQuoted(image_) + " " + shellQuoted(at_)) != 0 ||
               !mountedOn(at_)) {
      reason_ = "fusefat could not mount the image";
    } else {
      mounted_ = true;
    }
  }
  ~FatMount() {
    if (mounted_ && quietly("fusermount -u " + shellQuoted(at_)) != 0)
      quietly("umount " + shellQuoted(at_));
  }
  FatMount(const FatMount&) = delete;
  FatMount& operator=(const FatMount&) = delete;

  // Why the image is not mounted; "" when it is.
  const std::string& reason() const { return reason_; }
  std::string file(const std::string& name) const { return at_ + "/" + name; }
  const std::string& path() const { return at_; }

 private:
  static bool mountedOn(const std::string& folder) {
    struct stat inner {};
    struct stat outer {};
    return ::stat(folder.c_str(), &inner) == 0 && ::stat((folder + "/..").c_str(), &outer) == 0 &&
           inner.st_dev != outer.st_dev;
  }

  std::string image_;
  std::string at_;
  std::string reason_;
  bool mounted_ = false;
};

TEST(PdfOnFat, ACompletePdfGetsItsNameAndNothingElseIsLeft) {
  ScratchDirectory dir;
  const FatMount fat(dir);
  if (!fat.reason().empty()) GTEST_SKIP() << fat.reason();
  const ProcessResult result =
      runVortanex({"r.rpt\n" + testing::caseAValues, {"--pdf", "fat/r.pdf"}, dir.path()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errorOutput, testing::closingMessage);
  EXPECT_TRUE(isCompletePdf(readFile(fat.file("r.pdf"))));
  EXPECT_EQ(otherFiles(fat.path(), {"r.pdf"}), std::vector<std::string>{});
}

TEST(PdfOnFat, ANameTakenWhileTheRunDesignsIsNeverReplaced) {
  ScratchDirectory dir;
  const FatMount fat(dir);
  if (!fat.reason().empty()) GTEST_SKIP() << fat.reason();
  ReportPipe report(dir.file("r.rpt"));
  RunningVortanex program(dir.path(), {"--pdf", "fat/r.pdf"});
  program.type(twentyCases);
  ASSERT_TRUE(report.waitForDesign());
  testing::writeFile(fat.file("r.pdf"), "theirs");
  ASSERT_TRUE(report.drain());
  const ProcessResult result = program.wait();
  EXPECT_EQ(result.status, 10);
  EXPECT_EQ(result.errorOutput,
            "vortanex: File exists\r\n"
            "vortanex: severe (10): cannot overwrite existing file, unit 8, file " +
                fat.file("r.pdf") + "\r\n");
  EXPECT_EQ(readFile(fat.file("r.pdf")), "theirs");
  EXPECT_EQ(otherFiles(fat.path(), {"r.pdf"}), std::vector<std::string>{});
}

}  // namespace
}  // namespace vortanex
