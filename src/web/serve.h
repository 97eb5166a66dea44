#pragma once

#include <string>

#include "io/output_file.h"

// `vortanex --serve[=HOST:PORT]`: the design explorer's server, run until a console event.
namespace vortanex::web {

// Listens at `address` ("" for 127.0.0.1 and a free port, else HOST:PORT), prints the
// address to open on `errorOutput` and serves until control-C (status 130), a hang-up (2),
// control-\ (1) or a shutdown (143). A bad address or one that cannot be listened on is
// refused with one line and status 2 before anything listens. `program` names the program
// and its version on the calculation sheets ("vortanex 1.4.0").
int serveExplorer(const std::string& address, OutputFile& errorOutput, const std::string& program);

}  // namespace vortanex::web
