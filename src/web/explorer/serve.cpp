#include "web/explorer/serve.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <utility>  // before the Asio headers under g++ 12 in C++20

#include "io/browser.h"
#include "io/console_events.h"
#include "io/listening_socket.h"
#include "io/run_failure.h"
#include "io/server_events.h"
#include "io/system_error.h"
#include "web/explorer/gate_answers.h"
#include "web/explorer/server_routes.h"
#include "web/http/access_token.h"
#include "web/http/server.h"

namespace vortanex::web {
namespace {

int refuse(OutputFile& errorOutput, const std::string& problem) {
  (void)errorOutput.write(formatDiagnostic(RunFailure::refusal(problem, "\n")));
  return refusalStatus;
}

// Why listening failed, in the same words on every platform.
std::string listenProblem(const boost::system::error_code& error) {
  if (error.category() == boost::system::system_category()) return socketErrorText(error.value());
  return error.message();
}

// The server goes on without the browser: the address printed above opens it as well.
std::string browserWarning(int error) {
  return "vortanex: warning: cannot open a browser (" + systemErrorText(error) +
         "); open the address above yourself\n";
}

}  // namespace

std::string explorerUrl(const ListenAddress& bound, const std::string& token) {
  return "http://" + hostAndPort(bound.host, bound.port) + "/?token=" + token;
}

std::string addressLine(const ListenAddress& bound, const std::string& token,
                        std::uint16_t defaultPort) {
  std::string note;
  if (defaultPort != 0) {
    note = bound.port == defaultPort ? "the default port; "
                                     : "port " + std::to_string(defaultPort) + " is taken; ";
  }
  return "vortanex: design explorer at " + explorerUrl(bound, token) + " (" + note +
         "control-C to stop)\n";
}

int serveExplorer(const std::string& addressText, OutputFile& errorOutput,
                  const std::string& program, const ServeOptions& options) {
  const std::variant<ListenAddress, std::string> parsed = parseListenAddress(addressText);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    return refuse(errorOutput, "option '--serve': " + *problem + "; try 'vortanex --help'");
  }
  const ListenAddress& wanted = std::get<ListenAddress>(parsed);
  int randomError = 0;
  const std::optional<std::string> token = newAccessToken(&randomError);
  if (!token) {
    (void)errorOutput.write(formatDiagnostic(RunFailure::severe(
        Diagnostic::internalError, "cannot read the system's random source", randomError)));
    return static_cast<int>(Diagnostic::internalError);
  }
  const std::unique_ptr<Routes> routes = explorerRoutesForServer(program);
  const ExplorerGateAnswers gate;
  HttpServer server(*routes, gate, *token);

  // Before anything listens, so that no event finds the process without its handlers.
  std::atomic<int> status = 0;
  const ServerConsoleEvents events(server.context(), [&](int eventNumber) {
    status = consoleEventFailure(eventNumber).exitStatus;
    server.stop();
  });

  const std::uint16_t defaultPort = options.defaultPort;
  const bool plain = addressText.empty() && defaultPort != 0;
  const std::uint16_t lastPort =
      static_cast<std::uint16_t>(std::min(65535, defaultPort + defaultPortsTried - 1));
  if (const boost::system::error_code error =
          plain ? server.listenFrom(wanted.host, defaultPort, lastPort) : server.listen(wanted)) {
    const std::string where = plain
                                  ? hostAndPort(wanted.host, defaultPort) +
                                        " nor the ports above it up to " + std::to_string(lastPort)
                                  : hostAndPort(wanted.host, wanted.port);
    return refuse(errorOutput, "cannot listen at " + where + ": " + listenProblem(error));
  }
  const ListenAddress bound = server.address();
  if (const std::string warning = reachWarning(bound); !warning.empty()) {
    (void)errorOutput.write(warning);
  }
  (void)errorOutput.write(addressLine(bound, *token, plain ? defaultPort : 0));
  // The browser comes to the listening socket, whose connections wait for the run.
  if (options.openBrowser) {
    if (const int error = openInBrowser(explorerUrl(bound, *token)); error != 0) {
      (void)errorOutput.write(browserWarning(error));
    }
  }
  if (!server.run()) {
    // A route still answering would find the server gone: the process ends here instead,
    // with nothing of its own left to write.
    std::_Exit(status);
  }
  return status;
}

}  // namespace vortanex::web
