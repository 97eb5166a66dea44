#pragma once

#include <string>
#include <vector>

#include "console/program.h"

// The program's entry for a console run: options first (--help and --version answered on the
// environment's standard output, a bad option refused on its standard error), then the run.
namespace vortanex {

// `arguments` excludes the program name. --serve is refused here: the process's own entry
// serves the explorer before it gets this far.
int runCommandLine(const std::vector<std::string>& arguments, RunEnvironment& environment);

}  // namespace vortanex
