#include "io/windows/standard_input.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "io/windows/text.h"

namespace vortanex {
namespace {

// Everything the source hands on, read `step` bytes at a time, and the value that ended it.
std::string readAll(ByteSource& source, long& last, std::size_t step = 4096) {
  std::string bytes;
  char buffer[4096];
  while ((last = source.read(buffer, step)) > 0)
    bytes.append(buffer, static_cast<std::size_t>(last));
  return bytes;
}

struct Pipe {
  Pipe() { EXPECT_NE(::CreatePipe(&read, &write, nullptr, 0), 0); }
  ~Pipe() {
    if (read != nullptr) ::CloseHandle(read);
    if (write != nullptr) ::CloseHandle(write);
  }
  void send(std::string_view bytes) {
    DWORD count = 0;
    ASSERT_NE(::WriteFile(write, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr),
              0);
    ::CloseHandle(write);
    write = nullptr;
  }
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

TEST(WindowsStandardInput, APipeIsHandedOnByteForByteToItsEnd) {
  Pipe pipe;
  pipe.send("a.rpt\r\n1\n\x1a\n");
  const auto source = windows::standardInput(pipe.read);
  long last = -1;
  EXPECT_EQ(readAll(*source, last, 3), "a.rpt\r\n1\n\x1a\n");
  EXPECT_EQ(last, 0);
}

// With standard input closed, Wine's handle is one no byte can be read from; on Windows the
// handle is missing or no longer valid. Each is the end of input, never a read error.
TEST(WindowsStandardInput, AMissingOrClosedHandleIsTheEndOfInput) {
  HANDLE closed = nullptr;
  {
    Pipe pipe;
    closed = pipe.read;
  }
  std::wstring temp(MAX_PATH + 1, L'\0');
  temp.resize(::GetTempPathW(static_cast<DWORD>(temp.size()), temp.data()));
  HANDLE folder = ::CreateFileW(temp.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  ASSERT_NE(folder, INVALID_HANDLE_VALUE);
  for (HANDLE handle : {HANDLE(nullptr), INVALID_HANDLE_VALUE, closed, folder}) {
    const auto source = windows::standardInput(handle);
    long last = -1;
    EXPECT_EQ(readAll(*source, last), "") << handle;
    EXPECT_EQ(last, 0) << handle;
  }
  ::CloseHandle(folder);
}

// A handle that refuses reading for another reason is still a read error.
TEST(WindowsStandardInput, AHandleThatRefusesReadingIsAnError) {
  std::wstring temp(MAX_PATH + 1, L'\0');
  temp.resize(::GetTempPathW(static_cast<DWORD>(temp.size()), temp.data()));
  const std::wstring path = temp + L"vortanex-input-" + std::to_wstring(::GetCurrentProcessId());
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const auto source = windows::standardInput(file);
  long last = 0;
  EXPECT_EQ(readAll(*source, last), "");
  EXPECT_EQ(last, -EACCES);
  ::CloseHandle(file);
}

}  // namespace
}  // namespace vortanex
