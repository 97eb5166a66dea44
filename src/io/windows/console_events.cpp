#include <windows.h>

#include <iterator>
#include <string>

#include "io/console_events.h"
#include "io/windows/console.h"

// The console control events through SetConsoleCtrlHandler. The handler runs on a thread of
// its own that the system starts for each event. For a closing window, a log-off and a
// shutdown the process ends when the handler returns, so there the handler never returns:
// the run finishes its outputs and ends the process itself, within the few seconds the
// system gives.
namespace vortanex {
namespace {

struct ControlEvent {
  DWORD controlType;
  int number;
};

constexpr ControlEvent controlEvents[] = {
    {CTRL_C_EVENT, consoleEvent::controlC},
    {CTRL_BREAK_EVENT, consoleEvent::controlBreak},
    {CTRL_CLOSE_EVENT, consoleEvent::windowClose},
    {CTRL_LOGOFF_EVENT, consoleEvent::shutdown},
    {CTRL_SHUTDOWN_EVENT, consoleEvent::shutdown},
};
constexpr std::size_t eventCount = std::size(controlEvents);

// What the handler's thread must see, set before the handler is installed.
volatile LONG currentPhase = static_cast<LONG>(RunPhase::dialog);
volatile LONG pendingEvent = 0;
volatile LONG mainThreadWaitsOnPipe = 0;
HANDLE mainThread = nullptr;
HANDLE errorHandle = nullptr;
constexpr std::size_t diagnosticRoom = 128;
char eventDiagnostics[eventCount][diagnosticRoom];
DWORD eventDiagnosticLengths[eventCount];
UINT eventExitStatuses[eventCount];

RunPhase phase() {
  return static_cast<RunPhase>(::InterlockedCompareExchange(&currentPhase, 0, 0));
}

BOOL WINAPI onControlEvent(DWORD controlType) {
  std::size_t index = 0;
  while (index < eventCount && controlEvents[index].controlType != controlType) ++index;
  if (index == eventCount) return FALSE;
  const bool processEnds = controlType != CTRL_C_EVENT && controlType != CTRL_BREAK_EVENT;
  const RunPhase now = phase();
  const bool first =
      now != RunPhase::closing &&
      ::InterlockedCompareExchange(&pendingEvent, controlEvents[index].number, 0) == 0;
  if (first && now == RunPhase::dialog) {
    // No report record exists yet: there is nothing to close but the process.
    DWORD written = 0;
    ::WriteFile(errorHandle, eventDiagnostics[index], eventDiagnosticLengths[index], &written,
                nullptr);
    ::TerminateProcess(::GetCurrentProcess(), eventExitStatuses[index]);
  }
  // A write blocked on a pipe nobody reads is cancelled, and cancelled again should the
  // main thread have been just about to start it, until the run leaves the design phase.
  while (first && phase() == RunPhase::designing) {
    if (::InterlockedCompareExchange(&mainThreadWaitsOnPipe, 0, 0) != 0) {
      ::CancelSynchronousIo(mainThread);
    }
    ::Sleep(10);
  }
  if (processEnds) ::Sleep(INFINITE);  // the run ends the process
  return TRUE;
}

}  // namespace

ConsoleEvents::ConsoleEvents() {
  for (std::size_t i = 0; i < eventCount; ++i) {
    const RunFailure failure = consoleEventFailure(controlEvents[i].number);
    eventDiagnosticLengths[i] =
        static_cast<DWORD>(formatDiagnostic(failure).copy(eventDiagnostics[i], diagnosticRoom));
    eventExitStatuses[i] = static_cast<UINT>(failure.exitStatus);
  }
  errorHandle = ::GetStdHandle(STD_ERROR_HANDLE);
  ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                    &mainThread, 0, FALSE, DUPLICATE_SAME_ACCESS);
  ::SetConsoleCtrlHandler(onControlEvent, TRUE);
  installed_ = 1;
}

void ConsoleEvents::install(bool) {}

void ConsoleEvents::enterPhase(RunPhase phase) {
  ::InterlockedExchange(&currentPhase, static_cast<LONG>(phase));
}

std::optional<RunFailure> ConsoleEvents::pending() {
  const LONG number = ::InterlockedCompareExchange(&pendingEvent, 0, 0);
  if (number == 0 || phase() == RunPhase::dialog) return std::nullopt;
  return consoleEventFailure(number);
}

bool consoleEventArrived() noexcept {
  return ::InterlockedCompareExchange(&pendingEvent, 0, 0) != 0 && phase() != RunPhase::dialog;
}

int consoleEventOf(unsigned long controlType) noexcept {
  for (const ControlEvent& event : controlEvents) {
    if (event.controlType == controlType) return event.number;
  }
  return 0;
}

int deliverConsoleControl(unsigned long controlType) noexcept {
  return onControlEvent(controlType);
}

void markPipeWrite(bool waiting) noexcept {
  ::InterlockedExchange(&mainThreadWaitsOnPipe, waiting ? 1 : 0);
}

}  // namespace vortanex
