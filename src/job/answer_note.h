#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "io/visible_bytes.h"

// The note told on standard error when an answer holds more than its field reads.
namespace vortanex {

// When the part of `answer` past its field holds anything but blanks, the note's text
// (without the program's tag and line end), e.g. for "0.0325" in a value field:
//   note: answer "0.0325" is read as "0.032" (only its first 5 characters count)
// An answer longer than 60 characters is shown by its first 60 and "...". Both the answer
// and the field's part are shown by visibleBytes (io/visible_bytes.h).
std::optional<std::string> answerNote(std::string_view answer, std::size_t fieldWidth);

}  // namespace vortanex
