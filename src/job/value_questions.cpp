/*
 * Applies each question's rule to a value and maps the continuity letter to its factor. A refusal
 * is the quantity's name followed by a space and the rule's words.
 */
#include "job/value_questions.h"

#include <cmath>

namespace vortanex {
namespace {

std::string refusal(std::string_view quantity, std::string_view rule) {
  std::string what(quantity);
  what += ' ';
  what += rule;
  return what;
}

}  // namespace

std::optional<std::string> valueRefusal(const ValueQuestion& question, double value) {
  // Infinities and NaN are refused first, under every rule, so the later comparisons only ever see
  // finite numbers.
  if (!std::isfinite(value)) return refusal(question.quantity, "must be a finite number");
  if (question.rule == ValueRule::finiteNotNegative && value < 0) {
    return refusal(question.quantity, "must not be negative");
  }
  // Zero fails this test as well as negative values.
  if (question.rule == ValueRule::finitePositive && !(value > 0)) {
    return refusal(question.quantity, "must be greater than 0");
  }
  return std::nullopt;
}

std::optional<double> continuityFactorOf(char letter) {
  if (letter == 'Y' || letter == 'y') return continuityFactorYes;
  if (letter == 'N' || letter == 'n') return continuityFactorNo;
  return std::nullopt;
}

}  // namespace vortanex
