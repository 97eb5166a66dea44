#include "web/serve.h"

#include <signal.h>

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

int refuse(OutputFile& errorOutput, const std::string& problem) {
  (void)errorOutput.write(formatDiagnostic(RunFailure::refusal(problem, "\n")));
  return refusalStatus;
}

// The console events that stop the server; one ignored at the start (as `nohup` ignores
// hang-ups) stays ignored.
void stopOnConsoleEvents(boost::asio::signal_set& signals) {
  for (const int signalNumber : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) {
    struct sigaction inherited {};
    if (sigaction(signalNumber, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
      continue;
    }
    signals.add(signalNumber);
  }
}

}  // namespace

int serveExplorer(const std::string& addressText, OutputFile& errorOutput,
                  const std::string& program) {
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
    if (error) return;
    status = consoleEventFailure(signalNumber).exitStatus;
    server.stop();
  });

  if (const boost::system::error_code error = server.listen(wanted)) {
    return refuse(errorOutput, "cannot listen at " + hostAndPort(wanted.host, wanted.port) + ": " +
                                   error.message());
  }
  const ListenAddress bound = server.address();
  const std::string where = hostAndPort(bound.host, bound.port);
  if (const std::string warning = reachWarning(bound); !warning.empty()) {
    (void)errorOutput.write(warning);
  }
  (void)errorOutput.write("vortanex: design explorer at http://" + where + "/?token=" + *token +
                          " (control-C to stop)\n");
  if (!server.run()) {
    // A route still answering would find the server gone: the process ends here instead,
    // with nothing of its own left to write.
    std::_Exit(status);
  }
  return status;
}

}  // namespace vortanex::web
