/*
 * Reads the arguments that follow the word check into a CheckRequest, a problem message or a help
 * request. One table of twelve options drives all of it. findOption matches each argument against
 * the names, alone or with '=VALUE' attached, and take writes the value into the design case, the
 * section or the span range according to the option's slot. The parser marks each slot given, so
 * it can refuse repeats, missing required options and --span together with --spans. The same
 * table, cut down to its usage fields, feeds the usage text.
 */
#include "entry/check_command_line.h"

#include <array>
#include <optional>

#include "job/decimal_text.h"

namespace vortanex {
namespace {

// The slots are in the same order as the options table, so a Slot cast to size_t indexes the table
// and given[] directly; the --span/--spans test in parseCheckCommandLine relies on this.
enum class Slot {
  wheel,
  cover,
  paving,
  fs,
  fc,
  continuity,
  thickness,
  main,
  distribution,
  span,
  spans,
  csv
};

// required marks an option whose absence fails the parse; eight of the twelve are required.
struct CheckOption {
  CheckOptionSpec usage;
  Slot slot;
  bool required;
};

// An entry's index is its slot; the LF characters in the help strings are where appendOption
// breaks the usage lines.
constexpr std::array<CheckOption, 12> options = {{
    {{"--wheel", "KIPS", "the wheel load P, kips (16 for HS 20)"}, Slot::wheel, true},
    {{"--cover", "IN", "the top cover c, in"}, Slot::cover, true},
    {{"--paving", "KSF", "the future paving allowance wp, kips/ft^2"}, Slot::paving, true},
    {{"--fs", "KSI", "the allowable steel stress fs, ksi"}, Slot::fs, true},
    {{"--fc", "KSI", "the allowable concrete stress fc, ksi"}, Slot::fc, true},
    {{"--continuity", "yes|no", "whether the continuity factor applies"}, Slot::continuity, true},
    {{"--thickness", "IN", "the slab thickness t, in (at most 48)"}, Slot::thickness, true},
    {{"--main", "BAR@IN", "the main bars and their spacing: 5@6.625 is\n#5 at 6.625 in"},
     Slot::main,
     true},
    {{"--distribution", "NxBAR",
      "the distribution bars in the middle half: 6x4\nis six #4 bars (#4 to #10)"},
     Slot::distribution,
     false},
    {{"--span", "FT-IN", "check this span alone: 6-2 is 6'2\""}, Slot::span, false},
    {{"--spans", "FT-IN..FT-IN",
      "check these spans, both included (default\n3-6..12-0, every span)"},
     Slot::spans,
     false},
    {{"--csv", "FILE",
      "also write every span checked, with its exact\nvalues, as a row of the CSV table "
      "FILE; FILE\nmust not exist yet"},
     Slot::csv,
     false},
}};

constexpr std::size_t slotCount = options.size();

// Wraps text in single quotes for messages: 5-6 becomes '5-6'.
std::string quoted(std::string_view text) {
  std::string words(1, '\'');
  words += text;
  words += '\'';
  return words;
}

// "6-2" -> 6 ft 2 in; the inches are judged by the check.
std::optional<SpanLength> readSpan(std::string_view text) {
  // Splits at the first dash, so '6-2' gives 6 ft 2 in; anything readDigits refuses on either
  // side, or a part above 999, makes no span, while inches such as 14 pass and are left to the
  // check.
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::optional<int> feet = readDigits(text.substr(0, dash));
  const std::optional<int> inches = readDigits(text.substr(dash + 1));
  if (!feet || !inches || *feet > 999 || *inches > 999) return std::nullopt;
  return SpanLength{*feet, *inches};
}

// Reads the option's value into the request; the problem's words when it cannot be read.
std::optional<std::string> take(const CheckOption& option, std::string_view value,
                                CheckRequest& request) {
  const std::string name(option.usage.name);
  // Shared by the six numeric options: a value readDecimal cannot read yields the message,
  // otherwise it is stored and no problem is returned.
  const auto number = [&](double& into) -> std::optional<std::string> {
    const std::optional<double> read = readDecimal(value);
    if (!read) return "option '" + name + "' needs a decimal number, not " + quoted(value);
    into = *read;
    return std::nullopt;
  };
  DesignCase& c = request.designCase;
  Section& s = request.section;
  switch (option.slot) {
    case Slot::wheel:
      return number(c.wheelLoad);
    case Slot::cover:
      return number(c.topCover);
    case Slot::paving:
      return number(c.pavingAllowance);
    case Slot::fs:
      return number(c.steelStress);
    case Slot::fc:
      return number(c.concreteStress);
    case Slot::thickness:
      return number(s.thickness);
    case Slot::continuity:
      // Only the exact lowercase words pass; 'Yes' is refused.
      if (value != "yes" && value != "no") {
        return "option '" + name + "' needs yes or no, not " + quoted(value);
      }
      request.continuity = value == "yes";
      // The flag and the factor are both set, so the request keeps the answer and the design case
      // gets the matching factor constant.
      c.continuityFactor = request.continuity ? continuityFactorYes : continuityFactorNo;
      return std::nullopt;
    case Slot::main: {
      const std::size_t at = value.find('@');
      const std::optional<int> bar =
          at == std::string_view::npos ? std::nullopt : readDigits(value.substr(0, at));
      const std::optional<double> spacing =
          at == std::string_view::npos ? std::nullopt : readDecimal(value.substr(at + 1));
      if (!bar || !spacing) {
        return "option '" + name + "' needs BAR@SPACING, as 5@6.625, not " + quoted(value);
      }
      s.mainBar = *bar;
      s.spacing = *spacing;
      return std::nullopt;
    }
    case Slot::distribution: {
      // Only a lowercase x separates count and bar, so '6X4' is refused.
      const std::size_t x = value.find('x');
      const std::optional<int> count =
          x == std::string_view::npos ? std::nullopt : readDigits(value.substr(0, x));
      const std::optional<int> bar =
          x == std::string_view::npos ? std::nullopt : readDigits(value.substr(x + 1));
      if (!count || !bar) {
        return "option '" + name + "' needs COUNTxBAR, as 6x4, not " + quoted(value);
      }
      s.distribution = GivenDistribution{*count, *bar};
      return std::nullopt;
    }
    case Slot::span: {
      const std::optional<SpanLength> span = readSpan(value);
      if (!span) return "option '" + name + "' needs FT-IN, as 6-2, not " + quoted(value);
      // A single span sets both ends of the range to the same length.
      request.from = request.to = *span;
      return std::nullopt;
    }
    case Slot::spans: {
      // Splits at the first '..': '3-6..12-0' gives from 3 ft 6 in to 12 ft 0 in; whether from
      // comes before to is not judged here.
      const std::size_t dots = value.find("..");
      const std::optional<SpanLength> from =
          dots == std::string_view::npos ? std::nullopt : readSpan(value.substr(0, dots));
      const std::optional<SpanLength> to =
          dots == std::string_view::npos ? std::nullopt : readSpan(value.substr(dots + 2));
      if (!from || !to) {
        return "option '" + name + "' needs FT-IN..FT-IN, as 3-6..12-0, not " + quoted(value);
      }
      request.from = *from;
      request.to = *to;
      return std::nullopt;
    }
    case Slot::csv:
      // An empty name, from '--csv=' or from an empty following argument, is refused; whether the
      // file exists is not looked at here.
      if (value.empty()) return "option '" + name + "' needs a file name";
      request.csvPath = std::string(value);
      return std::nullopt;
  }
  return std::nullopt;
}

// Matches the whole argument to a name, or a name followed by '=', setting attached to the text
// after it: '--csv=out.csv' gives --csv and 'out.csv', while '--csvx' matches nothing.
const CheckOption* findOption(std::string_view argument,
                              std::optional<std::string_view>& attached) {
  attached.reset();
  for (const CheckOption& option : options) {
    const std::string_view name = option.usage.name;
    if (argument == name) return &option;
    if (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
        argument[name.size()] == '=') {
      attached = argument.substr(name.size() + 1);
      return &option;
    }
  }
  return nullptr;
}

}  // namespace

std::span<const CheckOptionSpec> checkOptionTable() {
  // Built on the first call from the usage parts of the options, in table order, and kept static
  // so the returned span stays valid.
  static const auto specs = [] {
    std::array<CheckOptionSpec, slotCount> table{};
    for (std::size_t i = 0; i < slotCount; ++i) table[i] = options[i].usage;
    return table;
  }();
  return specs;
}

std::variant<CheckRequest, CheckProblem, CheckHelp> parseCheckCommandLine(
    std::span<const std::string> arguments) {
  CheckRequest request;
  // given[i] records that option i of the table was seen.
  std::array<bool, slotCount> given{};
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::optional<std::string_view> attached;
    const CheckOption* option = findOption(argument, attached);
    if (option == nullptr) {
      // Help is recognised only where an option is expected; as a value, as in '--csv --help', it
      // is read as the file name.
      if (argument == "--help" || argument == "-h") return CheckHelp{};
      // A lone '-' is not taken for an option and gets the unexpected-argument message.
      if (argument.size() > 1 && argument[0] == '-') {
        return CheckProblem{"unknown option of check " + quoted(argument)};
      }
      return CheckProblem{"unexpected argument " + quoted(argument)};
    }
    const std::string name(option->usage.name);
    // The option's index in the table, by pointer difference, is its slot.
    const std::size_t slot = static_cast<std::size_t>(option - options.data());
    // A repeat is refused before its value is read, even if that value would also be bad.
    if (given[slot]) return CheckProblem{"option '" + name + "' given twice"};
    given[slot] = true;
    std::string_view value;
    if (attached) {
      value = *attached;
    } else {
      if (i + 1 >= arguments.size()) {
        // The message names the expected form, as "option '--wheel' needs KIPS".
        return CheckProblem{"option '" + name + "' needs " + std::string(option->usage.argument)};
      }
      // The next argument is taken as the value whatever it looks like, so in '--wheel --cover'
      // the text '--cover' is read as the wheel load and refused as a number.
      value = arguments[++i];
    }
    if (std::optional<std::string> problem = take(*option, value, request)) {
      return CheckProblem{std::move(*problem)};
    }
  }
  // Missing options are judged only after every argument has been read, so the first bad value is
  // reported ahead of any missing option.
  for (std::size_t slot = 0; slot < slotCount; ++slot) {
    if (options[slot].required && !given[slot]) {
      return CheckProblem{"check needs option '" + std::string(options[slot].usage.name) + "'"};
    }
  }
  // Both options write from and to, so giving both is refused instead of letting the later one
  // win.
  if (given[static_cast<std::size_t>(Slot::span)] && given[static_cast<std::size_t>(Slot::spans)]) {
    return CheckProblem{"option '--span' cannot go with '--spans'"};
  }
  return request;
}

}  // namespace vortanex
