/*
 * Implements the file system over the wide Windows API. Every path passes through
 * windows::longPath before CreateFileW or GetFileAttributesW is called. The operations that make
 * or open files first check the name with windows::nameRefusal and return its code instead of
 * calling the system. Failures become errno-style codes through windows::lastErrno. checkFolder
 * and createPending both go through createWindowsPendingFile, so a folder check makes the same
 * kind of hidden file that a later write makes.
 */
#include "io/windows/file_system.h"

#include <windows.h>

#include <cerrno>
#include <memory>

#include "io/windows/file.h"
#include "io/windows/paths.h"
#include "io/windows/text.h"

namespace vortanex {
namespace {

// All three sharing modes are used where this code only reads or queries, so it does not refuse
// other programs their access.
constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE open(const std::string& path, DWORD access, DWORD share, DWORD disposition,
            DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  return ::CreateFileW(windows::longPath(path).c_str(), access, share, nullptr, disposition, flags,
                       nullptr);
}

DWORD attributesOf(const std::string& path) {
  return ::GetFileAttributesW(windows::longPath(path).c_str());
}

}  // namespace

std::optional<std::string> WindowsFileSystem::currentDirectory() {
  // Called with no buffer, it returns the size needed, counting the terminating null. The second
  // call returns the length without the null, so a length not below `size` means the folder
  // changed between the two calls.
  const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
  if (size == 0) return std::nullopt;
  std::wstring buffer(size, L'\0');
  const DWORD length = ::GetCurrentDirectoryW(size, buffer.data());
  if (length == 0 || length >= size) return std::nullopt;
  buffer.resize(length);
  std::string path = windows::narrow(buffer);
  // The working folder of a program started on a long path may come with its prefix.
  if (path.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + path.substr(8);
  // This is checked after the UNC form, which also starts with "\\?\". For example, "\\?\C:\x"
  // gives "C:\x".
  if (path.rfind("\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

bool WindowsFileSystem::isExistingFile(const std::string& path) {
  const DWORD attributes = attributesOf(path);
  // INVALID_FILE_ATTRIBUTES stands both for a missing path and for one that cannot be queried, and
  // either one reads as no file.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WindowsFileSystem::isTaken(const std::string& path) {
  return attributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

OpenResult WindowsFileSystem::createNew(const std::string& path) {
  if (const int refusal = windows::nameRefusal(path)) return {nullptr, refusal};
  // CREATE_NEW fails on an existing name, so an existing file is never overwritten. While this
  // file is open, others may read or delete it but not write it.
  HANDLE handle = open(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_NEW);
  if (handle == INVALID_HANDLE_VALUE) return {nullptr, windows::lastErrno()};
  return {std::make_unique<WindowsFile>(handle, true), 0};
}

OpenResult WindowsFileSystem::openExisting(const std::string& path) {
  if (const int refusal = windows::nameRefusal(path)) return {nullptr, refusal};
  // Another program that holds the file with writing shared out (an open spreadsheet) is
  // a sharing violation: EBUSY, "in use".
  HANDLE handle = open(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING);
  if (handle != INVALID_HANDLE_VALUE) return {std::make_unique<WindowsFile>(handle, true), 0};
  const int writeError = windows::lastErrno();
  // Only access denied or a read-only volume leads to the read-only fallback. Any other failure, a
  // sharing violation among them, is returned as it is.
  if (writeError != EACCES && writeError != EROFS) return {nullptr, writeError};
  const DWORD attributes = attributesOf(path);
  // Opening a folder for writing also fails with access denied, so a folder is told apart here and
  // reported as EISDIR.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {nullptr, EISDIR};
  }
  handle = open(path, GENERIC_READ, shareAll, OPEN_EXISTING);
  // The write attempt's error is reported here, not the read's.
  if (handle == INVALID_HANDLE_VALUE) return {nullptr, writeError};
  return {std::make_unique<WindowsFile>(handle, false), 0};
}

int WindowsFileSystem::checkFolder(const std::string& folder) {
  const DWORD attributes = attributesOf(folder);
  if (attributes == INVALID_FILE_ATTRIBUTES) return windows::lastErrno();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return ENOTDIR;
  // Whether a file may be made there only the system can tell (a folder's read-only flag
  // does not say, its access list does, a read-only drive too): a hidden file of the pending
  // file's kind is made, and goes when it is destroyed here.
  const std::string probe = folder + (isPathSeparator(folder.back()) ? "" : "\\") + "probe";
  // Only the code is kept. The pending file is destroyed at the end of this statement and, still
  // marked for deletion, is removed.
  return createWindowsPendingFile(probe, ".vortanex-probe-").error;
}

bool WindowsFileSystem::sameFolder(const std::string& first, const std::string& second) {
  // By identity, volume serial number and file index: no path needs to be compared.
  auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    // Access 0 asks only for information. FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open
    // a folder.
    HANDLE handle = open(path, 0, shareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    ::CloseHandle(handle);
    // A path that is a file and not a folder counts as unknown, so sameFolder is false for it.
    return known && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  };
  BY_HANDLE_FILE_INFORMATION one{};
  BY_HANDLE_FILE_INFORMATION other{};
  // Both paths must open as folders. Then an equal serial number and equal index halves mean one
  // folder, even when the two paths differ.
  return identity(first, one) && identity(second, other) &&
         one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
         one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
}

PendingResult WindowsFileSystem::createPending(const std::string& path,
                                               std::string_view hiddenPrefix) {
  // createWindowsPendingFile does no name check of its own, and checkFolder calls it directly with
  // its probe name.
  if (const int refusal = windows::nameRefusal(path)) return {nullptr, refusal};
  return createWindowsPendingFile(path, hiddenPrefix);
}

int readableFileError(const std::string& path) {
  HANDLE handle = open(path, GENERIC_READ, shareAll, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) return windows::lastErrno();
  ::CloseHandle(handle);
  return 0;
}

int WindowsFileSystem::nameError(const std::string& path) {
  return windows::nameRefusal(path);
}

std::size_t WindowsFileSystem::nameLength(std::string_view name) {
  // The length is counted in UTF-16 units: "é" is two UTF-8 bytes but one unit, and a character
  // outside the basic plane counts as two units.
  return windows::wide(name).size();
}

bool WindowsFileSystem::sameName(const std::string& first, const std::string& second) {
  const std::wstring one = windows::wide(first);
  const std::wstring other = windows::wide(second);
  // The lengths are passed explicitly, so no null terminator is needed. TRUE makes the comparison
  // ignore case.
  return ::CompareStringOrdinal(one.data(), static_cast<int>(one.size()), other.data(),
                                static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

long WindowsFileSystem::nameMax(const std::string& folder) {
  (void)folder;
  // The result is the same for every folder; the argument is unused.
  return 255;
}

}  // namespace vortanex
