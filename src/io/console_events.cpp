#include "io/console_events.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <string>

namespace vortanex {
namespace {

struct ConsoleEvent {
  int signalNumber;
  const char* name;
  int exitStatus;
};

constexpr ConsoleEvent consoleEvents[] = {
    {SIGINT, "control-C", 130},
    {SIGQUIT, "control-BREAK", 1},
    {SIGHUP, "window-CLOSE", 2},
    {SIGTERM, "shutdown", 143},
};
constexpr std::size_t eventCount = std::size(consoleEvents);

const ConsoleEvent* findEvent(int signalNumber) {
  for (const ConsoleEvent& event : consoleEvents) {
    if (event.signalNumber == signalNumber) return &event;
  }
  return nullptr;
}

// The only globals of the program: what the signal handler must see. The diagnostics are
// formatted before the handlers are installed, so the handler needs no allocation.
volatile sig_atomic_t currentPhase = static_cast<sig_atomic_t>(RunPhase::dialog);
volatile sig_atomic_t pendingSignal = 0;
constexpr std::size_t diagnosticRoom = 128;
char eventDiagnostics[eventCount][diagnosticRoom];
std::size_t eventDiagnosticLengths[eventCount];

extern "C" void onConsoleEvent(int signalNumber) {
  const auto phase = static_cast<RunPhase>(currentPhase);
  if (phase == RunPhase::closing || pendingSignal != 0) return;
  if (phase == RunPhase::designing) {
    pendingSignal = signalNumber;
    return;
  }
  // During the dialog no report record exists, so there is nothing to close but the process.
  const ConsoleEvent* event = findEvent(signalNumber);
  if (event == nullptr) return;
  const auto index = static_cast<std::size_t>(event - consoleEvents);
  const int savedErrno = errno;
  [[maybe_unused]] const ssize_t ignored =
      ::write(STDERR_FILENO, eventDiagnostics[index], eventDiagnosticLengths[index]);
  errno = savedErrno;
  ::_exit(event->exitStatus);
}

}  // namespace

RunFailure consoleEventFailure(int signalNumber) {
  const ConsoleEvent* event = findEvent(signalNumber);
  RunFailure failure;
  failure.number = static_cast<int>(Diagnostic::consoleEvent);
  failure.severity = "error";
  failure.text =
      std::string("program aborting due to ") + (event ? event->name : "unknown") + " event";
  failure.exitStatus = event ? event->exitStatus : failure.number;
  return failure;
}

ConsoleEvents::ConsoleEvents() {
  for (std::size_t i = 0; i < eventCount; ++i) {
    const std::string line = formatDiagnostic(consoleEventFailure(consoleEvents[i].signalNumber));
    eventDiagnosticLengths[i] = line.copy(eventDiagnostics[i], diagnosticRoom);
    // An event the program was started to ignore (as `nohup` ignores hang-ups) stays ignored.
    struct sigaction inherited {};
    if (sigaction(consoleEvents[i].signalNumber, nullptr, &inherited) == 0 &&
        inherited.sa_handler == SIG_IGN) {
      continue;
    }
    installed_ |= 1u << i;
  }
  install(true);
}

// Outside the design phase a call the handler interrupts goes on (the handler ends the
// process or ignores the event); during it a blocked call returns, so that the run ends.
void ConsoleEvents::install(bool restartCalls) {
  struct sigaction action {};
  action.sa_handler = onConsoleEvent;
  sigemptyset(&action.sa_mask);
  for (const ConsoleEvent& event : consoleEvents) sigaddset(&action.sa_mask, event.signalNumber);
  action.sa_flags = restartCalls ? SA_RESTART : 0;
  for (std::size_t i = 0; i < eventCount; ++i) {
    if ((installed_ & (1u << i)) != 0) sigaction(consoleEvents[i].signalNumber, &action, nullptr);
  }
}

void ConsoleEvents::enterPhase(RunPhase phase) {
  currentPhase = static_cast<sig_atomic_t>(phase);
  install(phase != RunPhase::designing);
}

std::optional<RunFailure> ConsoleEvents::pending() {
  if (pendingSignal == 0) return std::nullopt;
  return consoleEventFailure(pendingSignal);
}

bool consoleEventArrived() noexcept {
  return pendingSignal != 0;
}

bool waitForRoomUnlessEvent(int fd) noexcept {
  // The events are held back while the flag is read and let in only inside ppoll(), so that
  // one coming between the two still ends the wait.
  sigset_t events;
  sigset_t previous;
  sigemptyset(&events);
  for (const ConsoleEvent& event : consoleEvents) sigaddset(&events, event.signalNumber);
  pthread_sigmask(SIG_BLOCK, &events, &previous);
  bool arrived = consoleEventArrived();
  if (!arrived) {
    pollfd room{fd, POLLOUT, 0};
    (void)::ppoll(&room, 1, nullptr, &previous);
    arrived = consoleEventArrived();
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return arrived;
}

}  // namespace vortanex
