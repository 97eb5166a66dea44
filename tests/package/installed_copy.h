#pragma once

#include <string>
#include <vector>

#include "process_runner.h"

// Runs of a copy of the program placed as an installation places it, away from the build.
namespace vortanex::testing {

// `text` in single quotes for the shell.
std::string shellQuoted(const std::string& text);

// Runs `binary` on case A in `folder`, the report named a.rpt, with the extra arguments.
ProcessResult runCaseA(const std::string& binary, const std::string& folder,
                       const std::vector<std::string>& arguments);

// Starts `binary --serve`, exchanges the printed token for a session, and expects the
// page and case A's chart (drawn by the PDF module where the binary finds it); then stops it
// with SIGTERM.
void expectServesPageAndChart(const std::string& binary);

// The report of case A as the golden copy holds it, stamps masked.
std::string goldenCaseA();

}  // namespace vortanex::testing
