#include "io/windows/paths.h"

#include <gtest/gtest.h>

#include <string>

#include "io/file_system.h"
#include "io/system_error.h"
#include "io/windows/text.h"

namespace vortanex {
namespace {

struct JoinCase {
  const char* name;
  const char* directory;
  const char* full;
};

class WindowsJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(WindowsJoin, ShowsAFullPathWithBackslashes) {
  const JoinCase& c = GetParam();
  EXPECT_EQ(joinPath(c.name, std::string(c.directory)), c.full);
}

// An absolute name ignores the directory and has its slashes turned to backslashes. A name
// starting with a backslash keeps only the directory's root, either its drive or its share. A
// drive-relative name takes the directory itself when the drive matches, case ignored (c:a.rpt),
// and that drive's root otherwise (D:a.rpt).
INSTANTIATE_TEST_SUITE_P(
    Names, WindowsJoin,
    ::testing::Values(JoinCase{"a.rpt", "C:\\work", "C:\\work\\a.rpt"},
                      JoinCase{"a.rpt", "C:\\", "C:\\a.rpt"},
                      JoinCase{"out/a.rpt", "C:\\work", "C:\\work\\out\\a.rpt"},
                      JoinCase{"D:\\r\\a.rpt", "C:\\work", "D:\\r\\a.rpt"},
                      JoinCase{"d:/r/a.rpt", "C:\\work", "d:\\r\\a.rpt"},
                      JoinCase{"\\a.rpt", "C:\\work", "C:\\a.rpt"},
                      JoinCase{"\\a.rpt", "\\\\srv\\share\\w", "\\\\srv\\share\\a.rpt"},
                      JoinCase{"c:a.rpt", "C:\\work", "C:\\work\\a.rpt"},
                      JoinCase{"D:a.rpt", "C:\\work", "D:\\a.rpt"},
                      JoinCase{"\\\\srv\\share\\a.rpt", "C:\\work", "\\\\srv\\share\\a.rpt"}));

TEST(WindowsPaths, RootsAndFolders) {
  EXPECT_EQ(rootLength("C:\\a"), 3u);
  EXPECT_EQ(rootLength("C:a"), 2u);
  EXPECT_EQ(rootLength("\\\\srv\\share\\a"), 12u);
  EXPECT_EQ(rootLength("\\a"), 1u);
  EXPECT_EQ(rootLength("a"), 0u);
  EXPECT_EQ(folderOf("C:\\a\\b.rpt"), "C:\\a");
  EXPECT_EQ(folderOf("C:\\b.rpt"), "C:\\");
  EXPECT_EQ(folderOf("\\\\srv\\share\\b.rpt"), "\\\\srv\\share\\");
  // Blanks around the name are trimmed and inner ones kept; a name of blanks only gives an empty
  // path.
  EXPECT_EQ(resolvePath("  a b.rpt  ", std::string("C:\\w")), "C:\\w\\a b.rpt");
  EXPECT_EQ(resolvePath("   ", std::string("C:\\w")), "");
}

// A path typed in the long form is the path it names, its root kept as typed.
TEST(WindowsPaths, TheLongFormsAreThePathsTheyName) {
  EXPECT_EQ(rootLength("\\\\?\\C:\\x.rpt"), 7u);
  EXPECT_EQ(rootLength("\\\\?\\unc\\srv\\share\\x"), 18u);
  // A long-form name is absolute, so the directory is ignored.
  EXPECT_EQ(joinPath("\\\\?\\C:\\x.rpt", std::string("D:\\w")), "\\\\?\\C:\\x.rpt");
  EXPECT_EQ(folderOf("\\\\?\\C:\\x.pdf"), "\\\\?\\C:\\");
  EXPECT_EQ(folderOf("\\\\?\\C:\\w\\x.pdf"), "\\\\?\\C:\\w");
  // Inside the long form, .. is still resolved, and the UNC root keeps its prefix as typed.
  EXPECT_EQ(windows::narrow(windows::longPath("\\\\?\\C:\\w\\..\\x.rpt")), "\\\\?\\C:\\x.rpt");
  EXPECT_EQ(windows::narrow(windows::longPath("\\\\?\\UNC\\srv\\s\\x")), "\\\\?\\UNC\\srv\\s\\x");
}

TEST(WindowsPaths, LongPathsAreNormalisedForTheWideApi) {
  // longPath resolves . and .., turns / into \, rewrites \\srv\share as \\?\UNC\srv\share, and
  // stops .. at the drive root, so C:\..\x gives C:\x.
  EXPECT_EQ(windows::narrow(windows::longPath("C:\\a\\.\\b\\..\\c.rpt")), "\\\\?\\C:\\a\\c.rpt");
  EXPECT_EQ(windows::narrow(windows::longPath("C:/a/c.rpt")), "\\\\?\\C:\\a\\c.rpt");
  EXPECT_EQ(windows::narrow(windows::longPath("\\\\srv\\share\\x")), "\\\\?\\UNC\\srv\\share\\x");
  EXPECT_EQ(windows::narrow(windows::longPath("C:\\..\\x")), "\\\\?\\C:\\x");
}

struct NameCase {
  const char* path;
  int refusal;  // 0 for a name Windows allows
};

class WindowsNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(WindowsNames, RefusedAsWindowsRefusesThemWithTheReason) {
  EXPECT_EQ(windows::nameRefusal(GetParam().path), GetParam().refusal) << GetParam().path;
}

constexpr int device = deviceNameError;
constexpr int character = nameCharacterError;
constexpr int end = nameEndError;

INSTANTIATE_TEST_SUITE_P(
    Names, WindowsNames,
    ::testing::Values(
        NameCase{"C:\\w\\a.rpt", 0}, NameCase{"C:\\w\\a.b.c", 0}, NameCase{"C:\\w\\console.rpt", 0},
        NameCase{"C:\\w\\COM10", 0}, NameCase{"C:\\w\\.\\..\\a", 0},
        NameCase{"C:\\w\\a<b", character}, NameCase{"C:\\w\\a>b", character},
        NameCase{"C:\\w\\a:b", character}, NameCase{"C:\\w\\a\"b", character},
        NameCase{"C:\\w\\a|b", character}, NameCase{"C:\\w\\a?b", character},
        NameCase{"C:\\w\\a*b", character}, NameCase{"C:\\w\\a\tb", character},
        NameCase{"C:\\w\\CON", device}, NameCase{"C:\\w\\nul.txt", device},
        NameCase{"C:\\w\\Com1.rpt", device}, NameCase{"C:\\w\\lpt9", device},
        NameCase{"C:\\w\\aux .rpt", device}, NameCase{"C:\\w\\a.", end}, NameCase{"C:\\w\\a ", end},
        NameCase{"C:\\prn\\a.rpt", device}, NameCase{"C:\\w\\COM0", device},
        NameCase{"C:\\w\\lpt0.rpt", device}, NameCase{"C:\\w\\com\xc2\xb9", device},
        NameCase{"C:\\w\\COM\xc2\xb2.pdf", device}, NameCase{"C:\\w\\lpt\xc2\xb3", device},
        NameCase{"C:\\w\\CONIN$", device}, NameCase{"C:\\w\\conout$.txt", device},
        NameCase{"C:\\w\\COM\xc2\xb4", 0}, NameCase{"C:\\w\\CONIN", 0},
        NameCase{"\\\\?\\C:\\w\\a.rpt", 0}, NameCase{"\\\\?\\UNC\\srv\\s\\a.rpt", 0},
        NameCase{"\\\\?\\C:\\w\\nul", device}, NameCase{"\\\\.\\C:\\w\\a.rpt", devicePathError},
        NameCase{"\\\\.\\COM1", devicePathError},
        NameCase{"\\\\?\\Volume{0}\\a.rpt", devicePathError}));

TEST(WindowsText, Utf8AndUtf16RoundTrip) {
  const std::string name = "Br\xc3\xbc" "cke \xe2\x82\xac \xf0\x9f\x8c\x89.rpt";
  // The character beyond the BMP becomes a surrogate pair in the wide string and survives the
  // round trip unchanged.
  EXPECT_EQ(windows::wide(name), L"Br\u00fccke \u20ac \U0001F309.rpt");
  EXPECT_EQ(windows::narrow(windows::wide(name)), name);
  // A byte that is not valid UTF-8 becomes U+FFFD rather than making the conversion fail.
  EXPECT_EQ(windows::wide("a\xff"), L"a\uFFFD");
}

}  // namespace
}  // namespace vortanex
