#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "console/check_run.h"

// The options of `vortanex check`, the check of a section as built. Each is given once, as
// "--name VALUE" or "--name=VALUE"; numbers are read in full as decimal numbers. Only the
// form is judged here: the values are judged by the check itself.
namespace vortanex {

inline constexpr std::string_view checkCommandName = "check";

struct CheckOptionSpec {
  std::string_view name;      // "--wheel"
  std::string_view argument;  // "KIPS"
  std::string_view help;      // its lines in the usage text, joined by LF
};

// Every option of check, in the order the usage text lists them.
std::span<const CheckOptionSpec> checkOptionTable();

// What is wrong with the command line, without the tag: "option '--main' needs BAR@SPACING,
// as 5@6.625, not '5-6'".
struct CheckProblem {
  std::string words;
};

// `arguments` follow the word "check". "--help" or "-h" in the place of an option gives the
// usage text, as for the program itself.
struct CheckHelp {};
std::variant<CheckRequest, CheckProblem, CheckHelp> parseCheckCommandLine(
    std::span<const std::string> arguments);

}  // namespace vortanex
