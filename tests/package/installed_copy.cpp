#include "installed_copy.h"

#include "console_text.h"

namespace vortanex::testing {

std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ProcessResult runCaseA(const std::string& binary, const std::string& folder,
                       const std::vector<std::string>& arguments) {
  ProcessOptions options("a.rpt\n" + caseAValues, arguments, folder);
  options.binary = binary;
  return runVortanex(options);
}

std::string goldenCaseA() {
  return maskStamps(readFile(std::string(VORTANEX_TEST_DATA) + "/case_a.rpt"));
}

}  // namespace vortanex::testing
