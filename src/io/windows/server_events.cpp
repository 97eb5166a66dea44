#include <windows.h>

#include <mutex>
#include <utility>

#include "io/server_events.h"
#include "io/windows/console.h"
#include "io/windows/server_events.h"

// The handler runs on a thread the system starts for each event. An event the program was
// started to ignore (a control-C ignored through its parent) never reaches it.
namespace vortanex {
namespace {

// What the handler's thread sees: the server's stop while the server is there, and whether
// an event has stopped it already.
std::mutex stopping;
std::function<void(int)>* serverStop = nullptr;
bool stopped = false;

BOOL WINAPI onControlEvent(DWORD controlType) {
  const int event = consoleEventOf(controlType);
  if (event == 0) return FALSE;
  {
    const std::lock_guard lock(stopping);
    if (serverStop != nullptr && !stopped) {
      stopped = true;
      (*serverStop)(event);
    }
  }
  if (controlType != CTRL_C_EVENT && controlType != CTRL_BREAK_EVENT) {
    ::Sleep(INFINITE);  // the server's thread ends the process
  }
  return TRUE;
}

}  // namespace

struct ServerConsoleEvents::Waiting {
  std::function<void(int)> stop;
};

ServerConsoleEvents::ServerConsoleEvents(boost::asio::io_context&, std::function<void(int)> stop)
    : waiting_(std::make_unique<Waiting>(Waiting{std::move(stop)})) {
  {
    const std::lock_guard lock(stopping);
    serverStop = &waiting_->stop;
    stopped = false;
  }
  ::SetConsoleCtrlHandler(onControlEvent, TRUE);
}

ServerConsoleEvents::~ServerConsoleEvents() {
  ::SetConsoleCtrlHandler(onControlEvent, FALSE);
  const std::lock_guard lock(stopping);
  serverStop = nullptr;
}

int deliverServerConsoleControl(unsigned long controlType) noexcept {
  return onControlEvent(controlType);
}

}  // namespace vortanex
