/*
 * Reads the program's own command line into a CommandLine and builds the usage text. When the
 * first argument is the word check, the rest goes whole to the check parser, whose result becomes
 * a help, refuse or check action. Otherwise each argument is matched against a table of six
 * options, and the same table supplies the usage lines. Options are collected first and their
 * combinations judged after the loop: --serve excludes --csv and --pdf, and --open needs --serve.
 * Every refusal gets the same pointer to --help appended.
 */
#include "entry/command_line.h"

#include <array>

#include "entry/check_command_line.h"

namespace vortanex {
namespace {

using Kind = OptionSpec::Kind;

// Each entry holds its kind, long name, short letter (0 for none), argument word and help with LF
// at line breaks; the trailing true on --serve marks its argument as optional.
constexpr std::array<OptionSpec, 6> options = {{
    {Kind::csv, "--csv", 0, "FILE",
     "also write every designed span, with its exact values,\n"
     "as a row of the CSV table FILE (also --csv=FILE);\n"
     "FILE must not exist yet"},
    {Kind::pdf, "--pdf", 0, "FILE",
     "also write the report as a print-ready PDF FILE, with a\n"
     "chart page after each case (also --pdf=FILE); FILE must\n"
     "not exist yet"},
    {Kind::serve, "--serve", 0, "HOST:PORT",
     "serve the design explorer, a web page to try design\n"
     "values on, at HOST:PORT (an IPv4 address or an IPv6\n"
     "one in brackets; default 127.0.0.1 and a free port),\n"
     "until control-C; prints the address to open",
     true},
    {Kind::open, "--open", 0, "",
     "with --serve: open the printed address in the default\n"
     "browser once the explorer listens"},
    {Kind::help, "--help", 'h', "", "print this text and exit"},
    {Kind::version, "--version", 'V', "", "print the version and exit"},
}};

constexpr std::string_view usageHead =
    "Usage: vortanex [--csv FILE] [--pdf FILE]\n"
    "       vortanex --serve[=HOST:PORT]\n"
    "       vortanex check --wheel KIPS --cover IN --paving KSF --fs KSI --fc KSI\n"
    "                      --continuity yes|no --thickness IN --main BAR@IN\n"
    "                      [--distribution NxBAR]\n"
    "                      [--span FT-IN | --spans FT-IN..FT-IN] [--csv FILE]\n"
    "       vortanex --help | --version\n"
    "\n"
    "Designs the reinforced-concrete deck slab of a bridge (main bars\n"
    "perpendicular to traffic) by the service-load method for every effective\n"
    "span from 3'6\" to 12'0\", for every combination of the wheel loads, top\n"
    "covers, paving allowances, steel and concrete stresses you give, and writes\n"
    "a three-page report per combination.\n"
    "\n"
    "The questions are asked on the console, one answer per line; answers can\n"
    "come from a file instead:  vortanex < answers.txt\n"
    "\n"
    "Options:\n";

// Starts with a blank line because it follows the program's option lines directly.
constexpr std::string_view checkHead =
    "\n"
    "vortanex check checks a slab section as built, a given thickness and main\n"
    "bars, by the same method: at each span its moment, the stresses fsa and fca\n"
    "of the bars given against fs and fc, the moment it carries, the largest\n"
    "wheel load Pmax and the rating factor RF; then the longest span it carries.\n"
    "Numbers are read in full. Options of check:\n";

constexpr std::string_view checkTail =
    "Exit status of check: 0 every span checked holds; 1 one fails; 2 bad option\n"
    "or refused value (or CSV file refused); 38 write failure.\n";

constexpr std::string_view usageTail =
    "\n"
    "Exit status: 0 normal end (or an existing report kept); 2 bad option or\n"
    "output file refused; 24 end of input; 64 unreadable answer; 65 value out of\n"
    "range; 66 case that cannot be designed; 9, 10, 29, 30, 42, 43, 47 report file\n"
    "not opened or not writable; 28, 38 write failure; 39 input read failure;\n"
    "70 internal error; 71 out of memory; 130 control-C, 1 control-\\, 2 hang-up,\n"
    "143 shutdown (SIGTERM).\n";

// Help text starts in this column; a synopsis line of 22 or more characters, counting its
// two-space indent, goes on a line of its own.
constexpr std::size_t helpColumn = 22;

// The option as the usage text names it: "-h, --help" or "    --csv FILE".
std::string synopsis(const OptionSpec& option) {
  // Long-only options get four spaces so every '--' lines up: '-h, --help' and '    --csv FILE'
  // both reach '--' after four characters.
  std::string text = option.shortName ? std::string("-") + option.shortName + ", " : "    ";
  text += option.name;
  if (option.argumentOptional) {
    text += "[=";
    text += option.argument;
    text += ']';
  } else if (!option.argument.empty()) {
    text += ' ';
    text += option.argument;
  }
  return text;
}

// Accepts the exact long name, the two-character short form such as -h, or NAME=VALUE; the last
// applies only to options with an argument word, so '--help=x' and '--open=x' match nothing.
const OptionSpec* findOption(std::string_view argument, std::string_view& attached,
                             bool& hasAttached) {
  hasAttached = false;
  for (const OptionSpec& option : options) {
    if (argument == option.name) return &option;
    if (option.shortName && argument.size() == 2 && argument[0] == '-' &&
        argument[1] == option.shortName) {
      return &option;
    }
    if (!option.argument.empty() && argument.size() > option.name.size() &&
        argument.substr(0, option.name.size()) == option.name &&
        argument[option.name.size()] == '=') {
      attached = argument.substr(option.name.size() + 1);
      hasAttached = true;
      return &option;
    }
  }
  return nullptr;
}

}  // namespace

std::span<const OptionSpec> optionTable() {
  return options;
}

// The option's lines in the usage text: its synopsis, then its help from the help column on.
void appendOption(std::string& text, const std::string& synopsis, std::string_view help) {
  // '  -V, --version' is 15 characters and shares its line with the help, padded to column 22; '
  // --serve[=HOST:PORT]' is 25 and stands alone.
  std::string line = "  " + synopsis;
  if (line.size() >= helpColumn) {  // too long to share a line with its help
    text += line;
    text += '\n';
    line.clear();
  }
  // Runs at least once, so an option with empty help still gets its synopsis line; each pass
  // writes one LF-separated piece of the help.
  for (bool first = true; !help.empty() || first; first = false) {
    const std::size_t end = help.find('\n');
    // On the first pass line may still hold a short synopsis, which resize pads out to the column;
    // later passes start from blanks alone.
    line.resize(helpColumn, ' ');
    if (!first) line.assign(helpColumn, ' ');
    line += help.substr(0, end);
    text += line;
    text += '\n';
    // With no LF left, help empties and the loop ends after this line.
    help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
  }
}

std::string usageText() {
  std::string text(usageHead);
  for (const OptionSpec& option : options) appendOption(text, synopsis(option), option.help);
  text += checkHead;
  for (const CheckOptionSpec& option : checkOptionTable()) {
    // Check options have no short names, so they get the same four-space lead that synopsis gives
    // long-only options.
    appendOption(text, "    " + std::string(option.name) + " " + std::string(option.argument),
                 option.help);
  }
  text += checkTail;
  text += usageTail;
  return text;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // The refused result keeps whatever was read before the problem; only the action and the problem
  // mark it as refused.
  const auto refuse = [&line](const std::string& problem) {
    line.action = CommandLine::Action::refuse;
    line.problem = problem + "; try 'vortanex --help'";
    return line;
  };
  // check counts only as the first argument; in 'vortanex --csv a check' it is refused as an
  // unexpected argument.
  if (!arguments.empty() && arguments.front() == checkCommandName) {
    auto read = parseCheckCommandLine(std::span(arguments).subspan(1));
    if (auto* problem = std::get_if<CheckProblem>(&read)) return refuse(problem->words);
    if (std::holds_alternative<CheckHelp>(read)) {
      line.action = CommandLine::Action::help;
      return line;
    }
    line.action = CommandLine::Action::check;
    line.check = std::move(std::get<CheckRequest>(read));
    return line;
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string_view attached;
    bool hasAttached = false;
    const OptionSpec* option = findOption(argument, attached, hasAttached);
    if (option == nullptr) {
      if (argument.size() > 1 && argument[0] == '-')
        return refuse("unknown option '" + argument + "'");
      return refuse("unexpected argument '" + argument + "'");
    }
    const std::string name(option->name);
    switch (option->kind) {
      // --help and --version end the parse at once: later arguments are never looked at, though
      // earlier ones were already judged.
      case Kind::help:
        line.action = CommandLine::Action::help;
        return line;
      case Kind::version:
        line.action = CommandLine::Action::version;
        return line;
      case Kind::serve:
        if (line.serveAddress) return refuse("option '" + name + "' given twice");
        // '--serve=' with nothing after it is refused.
        if (hasAttached && attached.empty()) {
          return refuse("option '" + name + "' needs HOST:PORT after '='");
        }
        // Without '=', attached is empty and serveAddress becomes an empty string that still
        // counts as given; a following HOST:PORT argument is not taken and is refused as
        // unexpected.
        line.serveAddress = std::string(attached);
        break;
      case Kind::open:
        if (line.openBrowser) return refuse("option '" + name + "' given twice");
        line.openBrowser = true;
        break;
      case Kind::csv:
      case Kind::pdf: {
        // --csv and --pdf share this code; path refers to whichever field the option fills.
        std::optional<std::string>& path = option->kind == Kind::csv ? line.csvPath : line.pdfPath;
        if (path) return refuse("option '" + name + "' given twice");
        if (hasAttached) {
          path = std::string(attached);
        } else {
          if (i + 1 >= arguments.size()) return refuse("option '" + name + "' needs a file name");
          // The next argument is taken whatever it is, so '--csv --pdf' names a file '--pdf'.
          path = arguments[++i];
        }
        if (path->empty()) return refuse("option '" + name + "' needs a file name");
        break;
      }
    }
  }
  // The combinations are judged after every option is read, so option order does not matter; with
  // both --csv and --pdf beside --serve, the message names --csv.
  if (line.serveAddress) {
    if (line.csvPath || line.pdfPath) {
      return refuse(std::string("option '--serve' cannot go with '") +
                    (line.csvPath ? "--csv" : "--pdf") + "'");
    }
    line.action = CommandLine::Action::serve;
  } else if (line.openBrowser) {
    return refuse("option '--open' goes only with '--serve'");
  }
  return line;
}

}  // namespace vortanex
