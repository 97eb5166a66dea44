/*
 * Exercises WindowsFileSystem against the real Windows file API, in a fresh folder for each test.
 * The WindowsFiles fixture makes that folder under the temporary directory in SetUp, naming it
 * after the process id and the test. TearDown deletes the folder depth first. namesIn and
 * contentOf inspect results through the wide API and longPath, independently of the code under
 * test. The tests cover exclusive creation, refused names, paths beyond MAX_PATH, folder identity,
 * files held by others, and pending files that take their final name only through closeAndName.
 */
#include "io/windows/file_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "console/output_policy.h"
#include "io/run_failure.h"
#include "io/system_error.h"
#include "io/windows/paths.h"
#include "io/windows/text.h"

namespace vortanex {
namespace {

using windows::longPath;
using windows::narrow;
using windows::wide;

// A new folder of the test's own under the system's temporary folder, removed with what
// it holds.
class WindowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // GetTempPathW returns the length it wrote, without the terminator, so resize trims the buffer
    // to the path; that path ends in a backslash, so the folder name is appended directly.
    std::wstring temp(MAX_PATH + 1, L'\0');
    temp.resize(::GetTempPathW(static_cast<DWORD>(temp.size()), temp.data()));
    // The process id and the test name keep apart the folders of concurrent or earlier runs.
    folder_ = narrow(temp) + "vortanex-test-" + std::to_string(::GetCurrentProcessId()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    ASSERT_NE(::CreateDirectoryW(longPath(folder_).c_str(), nullptr), 0);
  }
  void TearDown() override { removeAll(folder_); }

  static void removeAll(const std::string& path) {
    for (const std::string& name : namesIn(path)) {
      const std::string inner = path + "\\" + name;
      ::SetFileAttributesW(longPath(inner).c_str(), FILE_ATTRIBUTE_NORMAL);
      if (::DeleteFileW(longPath(inner).c_str()) == 0) removeAll(inner);
    }
    ::RemoveDirectoryW(longPath(path).c_str());
  }
  // Every name in `path`, hidden ones too.
  static std::vector<std::string> namesIn(const std::string& path) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found{};
    // The trailing \* lists every entry in the folder; a missing or unreadable folder yields an
    // empty list.
    HANDLE search = ::FindFirstFileW((longPath(path) + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
      const std::string name = narrow(found.cFileName);
      if (name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileW(search, &found) != 0);
    ::FindClose(search);
    // Sorted so tests can compare against a fixed vector.
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string contentOf(const std::string& path) {
    HANDLE file = ::CreateFileW(longPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<none>";
    // A single read of at most 4096 bytes covers the small files these tests write.
    std::string bytes(4096, '\0');
    DWORD read = 0;
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(file);
    bytes.resize(read);
    return bytes;
  }
  std::string at(const std::string& name) const { return folder_ + "\\" + name; }

  std::string folder_;
  WindowsFileSystem files_;
};

TEST_F(WindowsFiles, NewFilesKeepTheirBytesAndNeverReplaceOne) {
  OpenResult made = files_.createNew(at("a.rpt"));
  ASSERT_NE(made.file, nullptr) << systemErrorText(made.error);
  EXPECT_EQ(made.file->write("1\r\n2\r\n"), 0);
  EXPECT_EQ(made.file->close(), 0);
  EXPECT_EQ(contentOf(at("a.rpt")), "1\r\n2\r\n");  // binary: no CR added
  // The same name in other letter case counts as existing, so createNew refuses it with EEXIST.
  EXPECT_EQ(files_.createNew(at("A.RPT")).error, EEXIST);
  EXPECT_TRUE(files_.isExistingFile(at("a.rpt")));
  // isExistingFile is false for a folder, while isTaken is true for any existing entry.
  EXPECT_FALSE(files_.isExistingFile(folder_));
  EXPECT_TRUE(files_.isTaken(folder_));
}

TEST_F(WindowsFiles, NamesWindowsRefusesAreRefusedAndNothingIsMade) {
  // Each with its reason, told in words in place of a bare "Invalid argument".
  for (const auto& [name, reason, words] :
       {std::tuple{"NUL", deviceNameError, "one Windows keeps for a device"},
        std::tuple{"con.rpt", deviceNameError, "one Windows keeps for a device"},
        std::tuple{"COM1", deviceNameError, "one Windows keeps for a device"},
        std::tuple{"lpt1.csv", deviceNameError, "one Windows keeps for a device"},
        std::tuple{"a<b", nameCharacterError, "a character Windows does not allow"},
        std::tuple{"a?.pdf", nameCharacterError, "a character Windows does not allow"},
        std::tuple{"a.", nameEndError, "ends in a dot or a blank"},
        std::tuple{"a ", nameEndError, "ends in a dot or a blank"}}) {
    // Every entry point refuses the name with the same reason, and fileOpenFailure files each
    // reason under Diagnostic::nameSpecification.
    EXPECT_EQ(files_.nameError(at(name)), reason) << name;
    EXPECT_EQ(files_.createNew(at(name)).error, reason) << name;
    EXPECT_EQ(files_.openExisting(at(name)).error, reason) << name;
    EXPECT_EQ(files_.createPending(at(name), ".t").error, reason) << name;
    EXPECT_NE(systemErrorText(reason).find(words), std::string::npos) << name;
    EXPECT_EQ(fileOpenFailure(reason, reportChannel, at(name)).number,
              static_cast<int>(Diagnostic::nameSpecification))
        << name;
  }
  // None of the refused names left an entry behind.
  EXPECT_TRUE(namesIn(folder_).empty());
}

TEST_F(WindowsFiles, PathsLongerThan260CharactersWork) {
  std::string deep = folder_;
  // Folders with 40-character names are nested until the path passes 300 characters, beyond
  // MAX_PATH (260), so only the long-path form reaches them.
  while (deep.size() < 300) {
    deep += "\\" + std::string(40, 'd');
    ASSERT_NE(::CreateDirectoryW(longPath(deep).c_str(), nullptr), 0);
  }
  EXPECT_EQ(files_.checkFolder(deep), 0);
  OpenResult made = files_.createNew(deep + "\\long.rpt");
  ASSERT_NE(made.file, nullptr) << systemErrorText(made.error);
  EXPECT_EQ(made.file->write("x"), 0);
  EXPECT_EQ(made.file->close(), 0);
  EXPECT_EQ(contentOf(deep + "\\long.rpt"), "x");
  // The dot segments cancel out, so the second path names deep itself even though no folder x
  // exists.
  EXPECT_TRUE(files_.sameFolder(deep, deep + "\\.\\x\\.."));
}

TEST_F(WindowsFiles, OneFolderUnderTwoNamesIsKnownByItsIdentity) {
  ASSERT_NE(::CreateDirectoryW(longPath(at("Sub")).c_str(), nullptr), 0);
  ASSERT_NE(::CreateDirectoryW(longPath(at("other")).c_str(), nullptr), 0);
  EXPECT_TRUE(files_.sameFolder(at("Sub"), at("SUB")));
  // other\..\sub resolves to Sub once the dot-dot is applied and case is ignored.
  EXPECT_TRUE(files_.sameFolder(at("Sub"), at("other\\..\\sub")));
  EXPECT_FALSE(files_.sameFolder(at("Sub"), at("other")));
  // A missing folder compares as different rather than as an error, while checkFolder reports it
  // as ENOENT.
  EXPECT_FALSE(files_.sameFolder(at("Sub"), at("missing")));
  EXPECT_EQ(files_.checkFolder(at("missing")), ENOENT);
}

// A folder is checked by making a hidden file in it, which goes at once: nothing is left.
TEST_F(WindowsFiles, CheckingAFolderLeavesNothingInIt) {
  EXPECT_EQ(files_.checkFolder(folder_), 0);
  // A trailing backslash is accepted as naming the same folder.
  EXPECT_EQ(files_.checkFolder(folder_ + "\\"), 0);
  EXPECT_TRUE(namesIn(folder_).empty());
  OpenResult made = files_.createNew(at("a.rpt"));
  ASSERT_NE(made.file, nullptr);
  EXPECT_EQ(made.file->close(), 0);
  // A file where a folder is expected gives ENOTDIR.
  EXPECT_EQ(files_.checkFolder(at("a.rpt")), ENOTDIR);
}

// A file made through the long form of its path is the file of its plain path.
TEST_F(WindowsFiles, TheLongFormOfAPathNamesItsFile) {
  OpenResult made = files_.createNew("\\\\?\\" + at("a.rpt"));
  ASSERT_NE(made.file, nullptr) << systemErrorText(made.error);
  EXPECT_EQ(made.file->close(), 0);
  // Exactly one entry exists, under the plain name, so the prefix did not produce a second file.
  EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"a.rpt"});
  EXPECT_TRUE(files_.isExistingFile("\\\\?\\" + at("a.rpt")));
  // checkFolder accepts the long form too.
  EXPECT_EQ(files_.checkFolder("\\\\?\\" + folder_), 0);
}

// Windows' limit of 255 on a name counts UTF-16 units: 128 "\u00e9" are 256 bytes of UTF-8
// and a name NTFS takes. (Wine keeps its files on a file system that counts bytes, so the
// file is not made here: the output's check before the first question is what is tried.)
TEST_F(WindowsFiles, NamesAreAsLongAsTheirUtf16Units) {
  std::string name;
  for (int i = 0; i < 128; ++i) name += "\xc3\xa9";
  // nameLength counts UTF-16 units, so the 256 bytes of UTF-8 count as 128.
  EXPECT_EQ(files_.nameLength(name), 128u);
  // Such a character becomes a surrogate pair, so its 4 bytes count as 2.
  EXPECT_EQ(files_.nameLength("\xf0\x9f\x8c\x89"), 2u);  // one character beyond the BMP
  ExtraOutput csv{"CSV", csvChannel, ""};
  // name plus ".csv" is 132 units, within 255, so checkBeforeDialog raises no failure.
  const std::optional<RunFailure> allowed = checkBeforeDialog(csv, at(name + ".csv"), files_);
  EXPECT_FALSE(allowed.has_value()) << allowed->text;
  ExtraOutput pdf{"PDF", pdfChannel, ""};
  // name + name is 256 units, one past the limit, so the PDF output is refused before any dialog.
  const std::optional<RunFailure> tooLong = checkBeforeDialog(pdf, at(name + name), files_);
  ASSERT_TRUE(tooLong.has_value());
  EXPECT_NE(tooLong->text.find("longer than the 255 characters"), std::string::npos);
  // The checks only looked at names: no file was made.
  EXPECT_TRUE(namesIn(folder_).empty());
}

// Names as NTFS compares them: letter case ignored, letters beyond ASCII too, nothing else.
TEST_F(WindowsFiles, NamesAreComparedWithLetterCaseIgnored) {
  // Pairs that differ only in letter case match, the non-ASCII pair included; a trailing blank or
  // a different extension makes names differ, and so do the last two pairs.
  for (const auto& [first, second, same] :
       {std::tuple{"a.pdf", "A.PDF", true}, std::tuple{"r.rpt", "r.rpt", true},
        std::tuple{"Pr\xc3\xbc"
                   "fung.rpt",
                   "PR\xc3\x9c"
                   "FUNG.RPT",
                   true},
        std::tuple{"a.csv", "a.pdf", false}, std::tuple{"a.pdf", "a.pdf ", false},
        std::tuple{"stra\xc3\x9f"
                   "e",
                   "STRASSE", false},
        std::tuple{"a", "\xc3\xa1", false}}) {
    EXPECT_EQ(files_.sameName(first, second), same) << first << " " << second;
  }
}

TEST_F(WindowsFiles, AFileAnotherProgramHoldsIsInUse) {
  OpenResult made = files_.createNew(at("held.rpt"));
  ASSERT_NE(made.file, nullptr);
  ASSERT_EQ(made.file->close(), 0);
  // As a spreadsheet holds a file it has open: no sharing at all.
  HANDLE held = ::CreateFileW(longPath(at("held.rpt")).c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The open fails while held shares nothing; the failure comes back as EBUSY, with no file.
  const OpenResult opened = files_.openExisting(at("held.rpt"));
  ::CloseHandle(held);
  EXPECT_EQ(opened.file, nullptr);
  EXPECT_EQ(opened.error, EBUSY);
  EXPECT_EQ(systemErrorText(opened.error), "The file is in use by another program");
}

TEST_F(WindowsFiles, APendingFileHasItsNameOnlyWhenComplete) {
  // The second argument is the prefix of the temporary name the file lives under until it is
  // named.
  PendingResult pending = files_.createPending(at("r.pdf"), ".vortanex-pdf-");
  ASSERT_NE(pending.file, nullptr) << systemErrorText(pending.error);
  ASSERT_EQ(pending.file->write("%PDF"), 0);
  const std::vector<std::string> meanwhile = namesIn(folder_);
  ASSERT_EQ(meanwhile.size(), 1u);
  // rfind at position 0 checks that the entry's name starts with the prefix.
  EXPECT_EQ(meanwhile[0].rfind(".vortanex-pdf-", 0), 0u) << meanwhile[0];
  const DWORD attributes = ::GetFileAttributesW(longPath(at(meanwhile[0])).c_str());
  // While pending, the file is hidden.
  EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(pending.file->sync(), 0);
  // Naming::failed reports which step failed, and is none when the file took its final name.
  const PendingFile::Naming naming = pending.file->closeAndName();
  EXPECT_EQ(naming.failed, PendingFile::Naming::Step::none) << systemErrorText(naming.error);
  // Destroying the object after naming leaves r.pdf in place.
  pending.file.reset();
  EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"r.pdf"});
  EXPECT_EQ(contentOf(at("r.pdf")), "%PDF");
  // The hidden attribute is gone once the file has its final name.
  EXPECT_EQ(::GetFileAttributesW(longPath(at("r.pdf")).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST_F(WindowsFiles, APendingFileLeftUnnamedLeavesNothing) {
  PendingResult pending = files_.createPending(at("r.pdf"), ".vortanex-pdf-");
  ASSERT_NE(pending.file, nullptr);
  ASSERT_EQ(pending.file->write("%PDF"), 0);
  // Destroyed without closeAndName, the pending file takes its temporary entry with it.
  pending.file.reset();
  EXPECT_TRUE(namesIn(folder_).empty());
}

TEST_F(WindowsFiles, APendingFileNeverReplacesANameThatAppeared) {
  PendingResult pending = files_.createPending(at("r.pdf"), ".vortanex-pdf-");
  ASSERT_NE(pending.file, nullptr);
  ASSERT_EQ(pending.file->write("%PDF new"), 0);
  // Another file takes r.pdf while the pending one is still open.
  OpenResult other = files_.createNew(at("r.pdf"));
  ASSERT_NE(other.file, nullptr);
  ASSERT_EQ(other.file->write("theirs"), 0);
  ASSERT_EQ(other.file->close(), 0);
  const PendingFile::Naming naming = pending.file->closeAndName();
  // closeAndName will not overwrite it: the failure is at Step::name, with EEXIST.
  EXPECT_EQ(naming.failed, PendingFile::Naming::Step::name);
  EXPECT_EQ(naming.error, EEXIST);
  pending.file.reset();
  // Only the other file remains, with its own content; the temporary entry is gone too.
  EXPECT_EQ(namesIn(folder_), std::vector<std::string>{"r.pdf"});
  EXPECT_EQ(contentOf(at("r.pdf")), "theirs");
}

}  // namespace
}  // namespace vortanex
