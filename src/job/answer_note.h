#pragma once

#include <optional>
#include <string>
#include <string_view>

// The note told on standard error when an answer holds more than its field reads.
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

// When the part of `answer` past its field holds anything but blanks, the note's text
// (without the program's tag and line end), e.g. for "0.0325" in a value field:
//   note: answer "0.0325" is read as "0.032" (only its first 5 characters count)
// An answer longer than 60 characters is shown by its first 60 and "...". Both the answer
// and the field's part are shown by visibleBytes.
std::optional<std::string> answerNote(std::string_view answer, std::size_t fieldWidth);

}  // namespace vortanex
