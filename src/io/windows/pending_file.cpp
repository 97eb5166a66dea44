/*
 * Makes pending files. Each one is a hidden file with a random name in the target's folder, opened
 * with delete access and marked for deletion at once, so that closing its handle in any way
 * removes it. WindowsPendingFile passes writes on to a WindowsFile. In closeAndName it clears the
 * mark, makes the file visible and renames it through its handle to the target, without replacing
 * any file. On any failure there it sets the mark again before closing. The destructor only
 * closes, which removes a file that has not yet been named.
 */
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "io/windows/file.h"
#include "io/windows/file_system.h"
#include "io/windows/paths.h"
#include "io/windows/text.h"

namespace vortanex {
namespace {

using Step = PendingFile::Naming::Step;

// Sets or clears the delete-on-close mark of an open handle. This needs the DELETE access that the
// pending file is opened with.
bool markForDeletion(HANDLE handle, bool deleted) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = deleted ? TRUE : FALSE;
  return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

bool showFile(HANDLE handle) {
  FILE_BASIC_INFO basic{};
  // FILE_ATTRIBUTE_NORMAL replaces the attributes and so takes away the hidden flag. The zeroed
  // times leave the file's times unchanged.
  basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
  return ::SetFileInformationByHandle(handle, FileBasicInfo, &basic, sizeof basic) != 0;
}

// Renames the open file to `target`, never replacing a file of that name (EEXIST then).
int renameWithoutReplacing(HANDLE handle, const std::wstring& target) {
  const std::size_t bytes = target.size() * sizeof(wchar_t);
  // FILE_RENAME_INFO ends in a one-character array, so the name runs on past the struct: a
  // 10-character target adds 20 bytes. The array's own zeroed element leaves a null after the
  // name.
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + bytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = FALSE;
  // No root handle is given: the target is a full long path, not a name relative to a folder.
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(bytes);
  std::memcpy(rename->FileName, target.data(), bytes);
  if (::SetFileInformationByHandle(handle, FileRenameInfo, rename,
                                   static_cast<DWORD>(buffer.size())) != 0) {
    return 0;
  }
  return windows::lastErrno();
}

class WindowsPendingFile final : public PendingFile {
 public:
  WindowsPendingFile(HANDLE handle, std::wstring target)
      : file_(handle, true), target_(std::move(target)) {}
  // Unnamed, the file is still marked for deletion: closing it removes it.
  ~WindowsPendingFile() override { (void)file_.close(); }
  WindowsPendingFile(const WindowsPendingFile&) = delete;
  WindowsPendingFile& operator=(const WindowsPendingFile&) = delete;

  int write(std::string_view bytes) override { return file_.write(bytes); }
  int truncateHere() override { return file_.truncateHere(); }
  int sync() override { return file_.sync(); }
  bool writable() const override { return true; }
  // A close error is not reported. The file is still marked, so it goes with its handle.
  int close() override {
    (void)file_.close();
    return 0;
  }

  Naming closeAndName() override {
    HANDLE handle = file_.handle();
    // A null handle is reported as EBADF at the close step.
    if (handle == nullptr) return {Step::close, EBADF};
    // The mark is cleared before the rename, so that a failure can set it again and only a file
    // that will survive its close gets the target name.
    if (!markForDeletion(handle, false)) {
      const int error = windows::lastErrno();
      (void)file_.close();
      return {Step::name, error};
    }
    int error = showFile(handle) ? 0 : windows::lastErrno();
    if (error == 0) error = renameWithoutReplacing(handle, target_);
    if (error != 0) {
      // The mark is set again so that closing removes the hidden file; the result of setting it is
      // not checked.
      markForDeletion(handle, true);
      (void)file_.close();
      return {Step::name, error};
    }
    // Once the file is renamed, a close error cannot undo the name, so it is reported at the close
    // step.
    if (const int closeError = file_.close(); closeError != 0) return {Step::close, closeError};
    return {};
  }

 private:
  WindowsFile file_;
  std::wstring target_;
};

std::string randomLetters() {
  static constexpr char letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Six picks from 62 letters and digits give about 5.7e10 names, each drawn from
  // std::random_device.
  std::random_device device;
  std::string result;
  for (int i = 0; i < 6; ++i) result += letters[device() % (sizeof letters - 1)];
  return result;
}

}  // namespace

PendingResult createWindowsPendingFile(const std::string& path, std::string_view hiddenPrefix) {
  const std::string folder = folderOf(path);
  // The target is made once, before any hidden file exists.
  const std::wstring target = windows::longPath(path);
  // Up to 100 names are tried. Only EEXIST, a name already used, leads to another try.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string hidden = folder + "\\" + std::string(hiddenPrefix) + randomLetters();
    // Only reading is shared, so no other program can write or delete the file while it is
    // pending. CREATE_NEW never opens an existing file.
    HANDLE handle = ::CreateFileW(windows::longPath(hidden).c_str(),
                                  GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const int error = windows::lastErrno();
      if (error == EEXIST) continue;
      return {nullptr, error};
    }
    if (!markForDeletion(handle, true)) {
      const int error = windows::lastErrno();
      ::CloseHandle(handle);
      ::DeleteFileW(windows::longPath(hidden).c_str());
      return {nullptr, error};
    }
    try {
      return {std::make_unique<WindowsPendingFile>(handle, target), 0};
    } catch (...) {
      ::CloseHandle(handle);  // marked: it goes with its handle
      throw;
    }
  }
  // All 100 tries met a taken name.
  return {nullptr, EEXIST};
}

}  // namespace vortanex
