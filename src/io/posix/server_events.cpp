#include <signal.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <utility>  // before the Asio headers under g++ 12 in C++20

#include "io/server_events.h"

namespace vortanex {

struct ServerConsoleEvents::Waiting {
  explicit Waiting(boost::asio::io_context& context) : signals(context) {}
  boost::asio::signal_set signals;
};

ServerConsoleEvents::ServerConsoleEvents(boost::asio::io_context& context,
                                         std::function<void(int)> stop)
    : waiting_(std::make_unique<Waiting>(context)) {
  // The signals numbered as the console events they carry (see console_events.cpp).
  for (const int signalNumber : {SIGINT, SIGQUIT, SIGHUP, SIGTERM}) {
    struct sigaction inherited {};
    if (sigaction(signalNumber, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN) {
      continue;
    }
    waiting_->signals.add(signalNumber);
  }
  waiting_->signals.async_wait(
      [stop = std::move(stop)](const boost::system::error_code& error, int signalNumber) {
        if (error) return;
        stop(signalNumber);
      });
}

ServerConsoleEvents::~ServerConsoleEvents() = default;

}  // namespace vortanex
