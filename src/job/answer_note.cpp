/*
 * Builds the note for an answer with text past its field, quoting both the whole answer and the
 * part that is read through visibleBytes.
 */
#include "job/answer_note.h"

namespace vortanex {
namespace {

constexpr std::size_t shownLength = 60;

}  // namespace

std::optional<std::string> answerNote(std::string_view answer, std::size_t fieldWidth) {
  // No note is given when nothing, or only blanks, lie past the field.
  if (answer.size() <= fieldWidth ||
      answer.find_first_not_of(' ', fieldWidth) == std::string_view::npos) {
    return std::nullopt;
  }
  std::string text = "note: answer \"";
  text += visibleBytes(answer.substr(0, shownLength));
  // "..." marks a cut only when the answer has more than the 60 characters shown.
  if (answer.size() > shownLength) text += "...";
  text += "\" is read as \"";
  text += visibleBytes(answer.substr(0, fieldWidth));
  text += "\" (only its first ";
  text += std::to_string(fieldWidth);
  text += " characters count)";
  return text;
}

}  // namespace vortanex
