#pragma once

#include <string>
#include <string_view>

// Bytes a user typed, shown on a terminal: in the answer notes, the explorer's answers and
// every diagnostic, so that a byte typed in a name never acts on the terminal that shows it.
namespace vortanex {

// The bytes as a terminal can show them without acting on them: every byte below 0x20,
// the byte 0x7F and every byte that is not part of a well-formed UTF-8 sequence become
// "\xHH" (two upper-case hex digits); everything else is kept as it is.
// Raw bytes written <HH> here:
//   "a<09>b" -> "a\x09b", "<1B>[7m" -> "\x1B[7m", "<C3><A9>" (an e acute) is kept,
//   "<C3>" alone -> "\xC3", "<C0><AF>" (an overlong slash) -> "\xC0\xAF".
std::string visibleBytes(std::string_view bytes);

// True when every byte is part of a well-formed UTF-8 sequence (the rule visibleBytes
// keeps bytes by); control bytes count as well-formed.
bool isWellFormedUtf8(std::string_view bytes);

}  // namespace vortanex
