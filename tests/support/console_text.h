#pragma once

#include <string>
#include <vector>

// What the console shows, byte for byte, as the tests expect it.
namespace vortanex::testing {

inline const std::string namePrompt = " Enter Output File Name:\r\n";
inline const std::string overwriteQuestion =
    " OUTPUT FILE ALREADY EXISTS.  DO YOU WISH TO DELETE IT [DEFAULT IS N]? (Y/N) \r\n";
// The questions after the file name, one value in every list.
inline const std::string valuePrompts =
    " How many wheel loadings do you want?\r\n"
    " Enter the wheel loading in kips: 16 for HS 20\r\n"
    " How many top covers do you want?\r\n"
    " Enter top cover in inches: 2, 2.25, 2.5 or 2.75\r\n"
    " How many future paving allowances do you want?\r\n"
    " Enter the future paving allowance in kips/ft^2: 0.03 See Design Memo No. 4.04\r\n"
    " How many steel stresses do you want?\r\n"
    " Enter the allowable steel stress, fs, in ksi: 24 for Grade 60 Reinforcement\r\n"
    " How many concrete stresses do you want?\r\n"
    " Enter the allowable concrete stress, fc, in ksi: 1.4 for 3.5 ksi concrete\r\n"
    " Use continuity factor?  Enter Y for YES or N for NO.\r\n";
inline const std::string fullDialog = namePrompt + valuePrompts;
inline const std::string closingMessage = "Normal termination of the VORTANEX application.\r\n";

// The answers after the file name for case A: one value in every list, continuity factor.
inline const std::string caseAValues = "1\n16\n1\n2\n1\n.03\n1\n24\n1\n1.4\nY\n";

// The answers after the file name for 25 cases: five wheel loads, five concrete stresses.
inline const std::string values25 =
    "5\n12\n14\n16\n18\n20\n1\n2\n1\n.03\n1\n24\n5\n1.2\n1.4\n1.6\n1.8\n2.0\nY\n";

// 3125 cases, file name and all: long enough to be stopped in the middle.
inline const std::string largestJob =
    "big.rpt\n5\n12\n14\n16\n18\n20\n5\n2\n2.25\n2.5\n2.75\n3\n5\n0\n.015\n.03\n.045\n"
    ".06\n5\n20\n22\n24\n26\n28\n5\n1.2\n1.4\n1.6\n1.8\n2.0\nY\n";

// A numbered diagnostic line as standard error shows it.
inline std::string diagnostic(int number, const std::string& text) {
  return "vortanex: severe (" + std::to_string(number) + "): " + text + "\r\n";
}

// Command lines that are refused with status 2 before anything is read or written, and
// the line each writes on standard error.
struct OptionRefusal {
  const char* name;
  std::vector<std::string> arguments;
  std::string message;
};
inline const std::vector<OptionRefusal> optionRefusals = {
    {"UnknownOption", {"--bogus"}, "vortanex: unknown option '--bogus'; try 'vortanex --help'\n"},
    {"UnknownShortOption", {"-x"}, "vortanex: unknown option '-x'; try 'vortanex --help'\n"},
    {"StrayArgument",
     {"report.txt"},
     "vortanex: unexpected argument 'report.txt'; try 'vortanex --help'\n"},
    // Shown as the answer notes show what was typed: no byte of it acts on the terminal.
    {"StrayArgumentWithControlBytes",
     {"r\x1B[2J\rx.txt"},
     "vortanex: unexpected argument 'r\\x1B[2J\\x0Dx.txt'; try 'vortanex --help'\n"},
    {"CsvWithoutFile",
     {"--csv"},
     "vortanex: option '--csv' needs a file name; try 'vortanex --help'\n"},
    {"CsvEmptyName",
     {"--csv="},
     "vortanex: option '--csv' needs a file name; try 'vortanex --help'\n"},
    {"CsvTwice",
     {"--csv", "a.csv", "--csv=b.csv"},
     "vortanex: option '--csv' given twice; try 'vortanex --help'\n"},
    {"ServeWithCsv",
     {"--serve", "--csv", "a.csv"},
     "vortanex: option '--serve' cannot go with '--csv'; try 'vortanex --help'\n"},
    {"ServeWithPdf",
     {"--pdf=a.pdf", "--serve=127.0.0.1:0"},
     "vortanex: option '--serve' cannot go with '--pdf'; try 'vortanex --help'\n"},
    {"ServeTwice",
     {"--serve", "--serve=127.0.0.1:0"},
     "vortanex: option '--serve' given twice; try 'vortanex --help'\n"},
    {"ServeEmptyAddress",
     {"--serve="},
     "vortanex: option '--serve' needs HOST:PORT after '='; try 'vortanex --help'\n"},
};

}  // namespace vortanex::testing
