/*
 * Feeds LineSource from a MemoryByteSource whose reads hand over at most `chunk` bytes at a time.
 * The tests check line splitting, the cutting of overlong lines, lone carriage returns, and the
 * end and error results. linesOf collects lines until readLine returns any status other than line,
 * so the status that stopped it is dropped.
 */
#include "io/line_source.h"

#include <gtest/gtest.h>

#include "memory_byte_source.h"

namespace vortanex {
namespace {

using testing::MemoryByteSource;

std::vector<std::string> linesOf(const std::string& bytes, std::size_t chunk) {
  MemoryByteSource source(bytes, chunk);
  LineSource lines(source);
  std::vector<std::string> out;
  std::string line;
  while (lines.readLine(line).status == LineSource::Status::line) out.push_back(line);
  return out;
}

TEST(LineSource, SplitsLinesWhateverTheReadSizes) {
  const std::string bytes = "a\r\nbb\n\n\r\nc\rd\nlast";
  // CRLF and LF both end a line, and a CR followed by anything but LF stays in the line: "c\rd" is
  // one line, and "last" counts even though no line end follows it.
  const std::vector<std::string> expected = {"a", "bb", "", "", "c\rd", "last"};
  // Small chunk sizes split CRLF pairs across two reads, while 4096 hands everything over in one
  // read.
  for (std::size_t chunk : {1u, 2u, 3u, 7u, 4096u}) {
    EXPECT_EQ(linesOf(bytes, chunk), expected) << "chunk " << chunk;
  }
}

TEST(LineSource, KeepsOnlyTheStartOfAVeryLongLineAndLosesNoLaterLine) {
  // The 10000-character line is cut to keptLength characters; the rest of it, up to its CRLF, is
  // dropped without eating into the following line.
  const std::string bytes = std::string(10000, '7') + "\r\n2\n";
  for (std::size_t chunk : {1u, 4096u}) {
    const auto lines = linesOf(bytes, chunk);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(LineSource::keptLength, '7'));
    EXPECT_EQ(lines[1], "2");
  }
}

TEST(LineSource, OnlyACarriageReturnBeforeALineFeedIsALineEnd) {
  // At the very end of input, with no line feed after it, the CR is part of the answer.
  for (std::size_t chunk : {1u, 4096u}) {
    EXPECT_EQ(linesOf("16\r", chunk), std::vector<std::string>{"16\r"});
    EXPECT_EQ(linesOf("\r", chunk), std::vector<std::string>{"\r"});
    EXPECT_EQ(linesOf("a\r\nout.txt\r", chunk), (std::vector<std::string>{"a", "out.txt\r"}));
  }
}

TEST(LineSource, EndAndErrorAreReported) {
  MemoryByteSource empty("");
  LineSource lines(empty);
  std::string line;
  // Once input has ended it stays ended: a second read still reports end.
  EXPECT_EQ(lines.readLine(line).status, LineSource::Status::end);
  EXPECT_EQ(lines.readLine(line).status, LineSource::Status::end);

  // A read that returns a negative errno comes back as Status::error, with the errno made positive
  // in result.error.
  struct FailingSource final : ByteSource {
    long read(char*, std::size_t) override { return -EIO; }
  } failing;
  LineSource broken(failing);
  const LineSource::Result result = broken.readLine(line);
  EXPECT_EQ(result.status, LineSource::Status::error);
  EXPECT_EQ(result.error, EIO);
}

}  // namespace
}  // namespace vortanex
