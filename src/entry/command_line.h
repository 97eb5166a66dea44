#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/check_run.h"

// The program's options, read before anything is asked or written.
namespace vortanex {

struct OptionSpec {
  enum class Kind { help, version, csv, pdf, serve, open };
  Kind kind;
  std::string_view name;          // the long form, "--csv"
  char shortName;                 // the short form's letter, or 0
  std::string_view argument;      // the argument's name in the usage text, "" for none
  std::string_view help;          // its lines in the usage text, joined by LF
  bool argumentOptional = false;  // only "--name=ARGUMENT" gives it; "--name" alone has none
};

// Every option, in the order the usage text lists them.
std::span<const OptionSpec> optionTable();

struct CommandLine {
  enum class Action { run, help, version, refuse, serve, check };
  Action action = Action::run;
  std::optional<std::string> csvPath;  // --csv FILE
  std::optional<std::string> pdfPath;  // --pdf FILE
  // For serve: the HOST:PORT of --serve=HOST:PORT as typed, or "" for plain --serve.
  std::optional<std::string> serveAddress;
  bool openBrowser = false;           // --open, which goes only with --serve
  std::string problem;                // for refuse: what is wrong, without the tag
  std::optional<CheckRequest> check;  // for check: `vortanex check ...` as read
};

// `arguments` excludes the program name. "--name FILE" and "--name=FILE" are the same. A first
// argument "check" reads the rest as the options of the check of a section.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints, made from the option table.
std::string usageText();

}  // namespace vortanex
