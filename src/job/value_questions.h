#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "job/design_inputs.h"

// The five value questions' rules, in the order the dialog asks them: what each list may
// hold and the words that refuse a value. The console dialog and the design explorer both
// read them from here.
namespace vortanex {

// What the dialog accepts of each list's values.
enum class ValueRule { finite, finiteNotNegative, finitePositive };

struct ValueQuestion {
  std::string_view parameter;  // the explorer's name of the list: "wheel"
  std::string_view quantity;   // named in the out-of-range diagnostic
  ValueRule rule;
  std::vector<double> DesignInputs::*list;  // where the answers go
};

inline constexpr std::array<ValueQuestion, 5> valueQuestions = {{
    {"wheel", "wheel load", ValueRule::finiteNotNegative, &DesignInputs::wheelLoads},
    {"cover", "top cover", ValueRule::finite, &DesignInputs::topCovers},
    {"paving", "future paving allowance", ValueRule::finiteNotNegative,
     &DesignInputs::pavingAllowances},
    {"fs", "allowable steel stress fs", ValueRule::finitePositive, &DesignInputs::steelStresses},
    {"fc", "allowable concrete stress fc", ValueRule::finitePositive,
     &DesignInputs::concreteStresses},
}};

// Why the question refuses the value, in the words of the out-of-range diagnostic without
// its unit and file ("wheel load must not be negative"); nullopt when the value is accepted.
std::optional<std::string> valueRefusal(const ValueQuestion& question, double value);

// The continuity factor the letter of the continuity answer gives: Y or y the factor,
// N or n none (1.0); nullopt for any other letter.
std::optional<double> continuityFactorOf(char letter);

// The words of the diagnostic of an answer that cannot be read as a number or a letter.
inline constexpr std::string_view conversionErrorWords = "input conversion error";

}  // namespace vortanex
