/*
 * Hands out buffered bytes as lines, reading from the source only once the 4096-byte buffer is
 * empty. End of input and a read error are latched, so later calls repeat that outcome without
 * reading again.
 */
#include "io/line_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vortanex {

bool LineSource::refill() {
  if (atEnd_ || error_ != 0) return false;
  const long count = bytes_.read(buffer_, sizeof buffer_);
  if (count < 0) {
    // A negative count carries the errno, so a count of -5 stores error 5.
    error_ = static_cast<int>(-count);
    return false;
  }
  if (count == 0) {
    atEnd_ = true;
    return false;
  }
  begin_ = 0;
  end_ = static_cast<std::size_t>(count);
  return true;
}

LineSource::Result LineSource::readLine(std::string& line) {
  line.clear();
  std::size_t length = 0;  // the whole line's length, kept or not
  char last = '\0';
  bool anyByte = false;
  // A CR just before the LF is part of the line end, not of the answer.
  const auto finish = [&](bool endedByLineFeed) {
    // The CR is popped only when the whole line fit within keptLength, because a longer line never
    // had its CR appended. `last` carries over buffer refills, so a CR and an LF split across two
    // reads still match.
    if (endedByLineFeed && last == '\r' && length <= keptLength) line.pop_back();
    return Result{Status::line};
  };
  for (;;) {
    if (begin_ == end_ && !refill()) {
      if (error_ != 0) return {Status::error, error_};
      if (!anyByte) return {Status::end};
      return finish(false);
    }
    const char* data = buffer_ + begin_;
    const std::size_t available = end_ - begin_;
    const void* found = std::memchr(data, '\n', available);
    const std::size_t take =
        found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : available;
    anyByte = true;
    if (take > 0) {
      if (line.size() < keptLength) line.append(data, std::min(take, keptLength - line.size()));
      // The length still grows past keptLength so that the CR check can tell whether the line was
      // cut.
      length += take;
      last = data[take - 1];
    }
    begin_ += take;
    if (found) {
      ++begin_;  // the LF
      return finish(true);
    }
  }
}

}  // namespace vortanex
