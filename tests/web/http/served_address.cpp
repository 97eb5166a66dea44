/*
 * Reads back the address line that a running server prints to standard error, and waits for that
 * line to appear. waitForAddress has waitForFirstLine poll the program's error output until it
 * ends in a newline, then passes the text to readAddressLine. That function checks the fixed start
 * and end, takes an optional note from the parentheses, and splits the URL into host, port and
 * token. Any mismatch yields nullopt, which waitForAddress reports as a non-fatal test failure
 * that shows the text.
 */
#include "served_address.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vortanex::web::testing {

using namespace std::chrono_literals;

std::optional<Printed> readAddressLine(const std::string& text) {
  const std::string head = "vortanex: design explorer at http://";
  const std::string tail = "control-C to stop)\n";
  if (text.size() < head.size() + tail.size() || text.compare(0, head.size(), head) != 0 ||
      text.compare(text.size() - tail.size(), tail.size(), tail) != 0) {
    return std::nullopt;
  }
  const std::size_t open = text.find(" (", head.size());
  // The check keeps the note's length from going negative when the text is no longer than the head
  // and tail together.
  if (open == std::string::npos || open + 2 > text.size() - tail.size()) return std::nullopt;
  std::string note = text.substr(open + 2, text.size() - tail.size() - open - 2);
  if (!note.empty()) {
    // A non-empty note must end in "; ", which is cut off, so "(busy control-C to stop)" is
    // refused.
    if (note.size() < 2 || note.compare(note.size() - 2, 2, "; ") != 0) return std::nullopt;
    note.resize(note.size() - 2);
  }
  const std::string url = text.substr(head.size(), open - head.size());
  const std::size_t slash = url.find("/?token=");
  // Searching back from "/?token=" finds the port's colon in "[::1]:8517" rather than a colon
  // inside the brackets. The 8 skipped at the token's start is the length of "/?token=".
  const std::size_t colon = url.rfind(':', slash);
  if (slash == std::string::npos || colon == std::string::npos) return std::nullopt;
  Printed printed{url.substr(0, colon), 0, url.substr(slash + 8), note};
  const std::string port = url.substr(colon + 1, slash - colon - 1);
  if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos ||
      (printed.host != "127.0.0.1" && printed.host != "[::1]") || printed.token.size() != 32 ||
      printed.token.find_first_not_of("0123456789abcdef") != std::string::npos) {
    return std::nullopt;
  }
  printed.port = static_cast<std::uint16_t>(std::stoi(port));
  return printed;
}

// Polls every 10 ms, about 10 s in all. It returns everything written to standard error so far,
// once that text ends in a newline.
std::string waitForFirstLine(const vortanex::testing::RunningVortanex& program) {
  for (int i = 0; i < 1000; ++i) {
    const std::string text = program.errorOutputSoFar();
    if (!text.empty() && text.back() == '\n') return text;
    std::this_thread::sleep_for(10ms);
  }
  return "";
}

std::optional<Printed> waitForAddress(const vortanex::testing::RunningVortanex& program) {
  const std::string text = waitForFirstLine(program);
  std::optional<Printed> printed = readAddressLine(text);
  // ADD_FAILURE does not stop the test, so callers still have to check the optional.
  if (!printed) ADD_FAILURE() << text;
  return printed;
}

}  // namespace vortanex::web::testing
