/*
 * Runs the explorer for --serve. It parses the address, makes a fresh token, builds the routes and
 * the server, and installs stop handlers for console events. It then listens, prints the address
 * line with the token, and runs until stopped. The exit status is 0 after a normal stop, or the
 * exit status of the console event that stopped it; a bad address, a missing random source, or a
 * failed listen returns early with its own status.
 */
#include "web/serve.h"

#include <signal.h>

#include <algorithm>
#include <boost/asio/signal_set.hpp>
#include <cerrno>
#include <cstdlib>
#include <utility>  // before the Asio headers under g++ 12 in C++20

#include "io/console_events.h"
#include "io/run_failure.h"
#include "web/access_token.h"
#include "web/explorer_server.h"
#include "web/server_routes.h"

namespace vortanex::web {
namespace {

// Writes the one diagnostic and returns refusalStatus, so callers can return the result directly.
int refuse(OutputFile& errorOutput, const std::string& problem) {
  (void)errorOutput.write(formatDiagnostic(RunFailure::refusal(problem, "\n")));
  return refusalStatus;
}

// The console events that stop the server; one ignored at the start (as `nohup` ignores
// hang-ups) stays ignored.
void stopOnConsoleEvents(boost::asio::signal_set& signals) {
  for (const int signalNumber : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) {
    struct sigaction inherited {};
    // If querying the inherited action fails, the signal is still added.
    if (sigaction(signalNumber, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
      continue;
    }
    signals.add(signalNumber);
  }
}

}  // namespace

std::string addressLine(const ListenAddress& bound, const std::string& token,
                        std::uint16_t defaultPort) {
  std::string note;
  // A defaultPort of 0 gives no note. With default 8080 bound at 8081, the note reads "port 8080
  // is taken; ".
  if (defaultPort != 0) {
    note = bound.port == defaultPort ? "the default port; "
                                     : "port " + std::to_string(defaultPort) + " is taken; ";
  }
  return "vortanex: design explorer at http://" + hostAndPort(bound.host, bound.port) +
         "/?token=" + token + " (" + note + "control-C to stop)\n";
}

int serveExplorer(const std::string& addressText, OutputFile& errorOutput,
                  const std::string& program, std::uint16_t defaultPort) {
  const std::variant<ListenAddress, std::string> parsed = parseListenAddress(addressText);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    return refuse(errorOutput, "option '--serve': " + *problem + "; try 'vortanex --help'");
  }
  const ListenAddress& wanted = std::get<ListenAddress>(parsed);
  const std::optional<std::string> token = newAccessToken();
  if (!token) {
    (void)errorOutput.write(formatDiagnostic(RunFailure::severe(
        Diagnostic::internalError, "cannot read the system's random source", errno)));
    return static_cast<int>(Diagnostic::internalError);
  }
  const std::unique_ptr<Routes> routes = explorerRoutesForServer(program);
  ExplorerServer server(*routes, *token);

  // Before anything listens, so that no event finds the process without its handlers.
  int status = 0;
  boost::asio::signal_set signals(server.context());
  stopOnConsoleEvents(signals);
  signals.async_wait([&](const boost::system::error_code& error, int signalNumber) {
    // An error means the wait was cancelled, with no event to report.
    if (error) return;
    // status changes from 0 to the event's exit status, which is returned after run() ends.
    status = consoleEventFailure(signalNumber).exitStatus;
    server.stop();
  });

  // Only the default address, with no text given, searches upward through ports; an address that
  // was given is tried once.
  const bool plain = addressText.empty() && defaultPort != 0;
  const std::uint16_t lastPort =
      static_cast<std::uint16_t>(std::min(65535, defaultPort + defaultPortsTried - 1));
  if (const boost::system::error_code error =
          plain ? server.listenFrom(wanted.host, defaultPort, lastPort) : server.listen(wanted)) {
    const std::string where = plain
                                  ? hostAndPort(wanted.host, defaultPort) +
                                        " nor the ports above it up to " + std::to_string(lastPort)
                                  : hostAndPort(wanted.host, wanted.port);
    return refuse(errorOutput, "cannot listen at " + where + ": " + error.message());
  }
  // Read back so that a request for port 0 prints the port that was chosen.
  const ListenAddress bound = server.address();
  if (const std::string warning = reachWarning(bound); !warning.empty()) {
    (void)errorOutput.write(warning);
  }
  (void)errorOutput.write(addressLine(bound, *token, plain ? defaultPort : 0));
  if (!server.run()) {
    // A route still answering would find the server gone: the process ends here instead,
    // with nothing of its own left to write.
    std::_Exit(status);
  }
  return status;
}

}  // namespace vortanex::web
