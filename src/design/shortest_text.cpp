#include "design/shortest_text.h"

#include <charconv>

namespace vortanex {

void appendShortestText(std::string& text, double value) {
  // The longest shortest form is 24 characters ("-2.2250738585072014e-308").
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) {  // cannot happen with this buffer
    text += '?';
    return;
  }
  text.append(buffer, end);
}

std::string shortestText(double value) {
  std::string text;
  appendShortestText(text, value);
  return text;
}

}  // namespace vortanex
