#pragma once

#include <functional>
#include <memory>

namespace boost::asio {
class io_context;
}  // namespace boost::asio

// The console events while the design explorer's server runs (see console_events.h): each
// stops the server, whose run then ends with the event's status. POSIX: the signals, waited
// for on the server's own I/O context. Windows: the console control events, through
// SetConsoleCtrlHandler.
namespace vortanex {

class ServerConsoleEvents {
 public:
  // `stop` is called once, for the first event, with its number (consoleEvent::controlC, ...)
  // on a thread running `context` or on one of the system's: it must only note the event and
  // stop the server. An event ignored when the program started (as `nohup` starts it with
  // hang-ups ignored) stays ignored. On Windows the process ends when the handler of a closing
  // window, a log-off or a shutdown returns, so that handler does not: once stopped, the
  // server's own thread ends the process, with the event's status, within the seconds the
  // system gives. Only one may exist; it must be gone before `context` is.
  ServerConsoleEvents(boost::asio::io_context& context, std::function<void(int)> stop);
  ~ServerConsoleEvents();
  ServerConsoleEvents(const ServerConsoleEvents&) = delete;
  ServerConsoleEvents& operator=(const ServerConsoleEvents&) = delete;

 private:
  struct Waiting;
  std::unique_ptr<Waiting> waiting_;
};

}  // namespace vortanex
