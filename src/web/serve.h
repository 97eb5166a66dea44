#pragma once

#include <cstdint>
#include <string>

#include "io/output_file.h"
#include "web/listen_address.h"

// `vortanex --serve[=HOST:PORT]`: the design explorer's server, run until a console event.
namespace vortanex::web {

// Listens at `address` (HOST:PORT; "" for 127.0.0.1 at `defaultPort`, or the next free port
// above it), prints the address to open on `errorOutput` and serves until control-C (status
// 130), a hang-up (2), control-\ (1) or a shutdown (143). A bad address or one that cannot be
// listened on is refused with one line and status 2 before anything listens. `program` names
// the program and its version on the calculation sheets ("vortanex 1.4.0").
int serveExplorer(const std::string& address, OutputFile& errorOutput, const std::string& program,
                  std::uint16_t defaultPort = defaultExplorerPort);

// The line that tells where the explorer listens, with its one-use token:
// "vortanex: design explorer at http://HOST:PORT/?token=TOKEN (control-C to stop)", and for a
// plain `--serve` (`defaultPort` not 0) "(the default port; control-C to stop)" or
// "(port 8517 is taken; control-C to stop)".
std::string addressLine(const ListenAddress& bound, const std::string& token,
                        std::uint16_t defaultPort);

}  // namespace vortanex::web
