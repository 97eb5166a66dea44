#pragma once

#include <cstdint>
#include <string>

#include "io/output_file.h"
#include "web/http/listen_address.h"

// `vortanex --serve[=HOST:PORT] [--open]`: the design explorer's server, run until a console
// event.
namespace vortanex::web {

struct ServeOptions {
  // --open: the default browser is opened at the printed address once the server listens.
  bool openBrowser = false;
  // Where a plain --serve listens (or the next free port above it); 0 for a port the system
  // chooses.
  std::uint16_t defaultPort = defaultExplorerPort;
};

// Listens at `address` (HOST:PORT; "" for 127.0.0.1 at the default port, or the next free port
// above it), prints the address to open on `errorOutput` and serves until control-C (status
// 130), a hang-up (2), control-\ (1) or a shutdown (143). A bad address or one that cannot be
// listened on is refused with one line and status 2 before anything listens. A browser that
// cannot be opened is warned about in one line; the server goes on. `program` names the
// program and its version on the calculation sheets ("vortanex 1.4.0").
int serveExplorer(const std::string& address, OutputFile& errorOutput, const std::string& program,
                  const ServeOptions& options = {});

// The address to open: "http://HOST:PORT/?token=TOKEN", the one-use token in it.
std::string explorerUrl(const ListenAddress& bound, const std::string& token);

// The line that tells where the explorer listens, with its one-use token:
// "vortanex: design explorer at http://HOST:PORT/?token=TOKEN (control-C to stop)", and for a
// plain `--serve` (`defaultPort` not 0) "(the default port; control-C to stop)" or
// "(port 8517 is taken; control-C to stop)".
std::string addressLine(const ListenAddress& bound, const std::string& token,
                        std::uint16_t defaultPort);

}  // namespace vortanex::web
