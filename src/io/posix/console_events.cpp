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

static_assert(SIGINT == consoleEvent::controlC && SIGQUIT == consoleEvent::controlBreak &&
              SIGHUP == consoleEvent::windowClose && SIGTERM == consoleEvent::shutdown);

constexpr int consoleSignals[] = {SIGINT, SIGQUIT, SIGHUP, SIGTERM};
constexpr std::size_t eventCount = std::size(consoleSignals);

// The index of a console signal in consoleSignals, eventCount for another.
std::size_t indexOf(int signalNumber) {
  std::size_t index = 0;
  while (index < eventCount && consoleSignals[index] != signalNumber) ++index;
  return index;
}

// The only globals of the program: what the signal handler must see. The diagnostics are
// formatted before the handlers are installed, so the handler needs no allocation.
volatile sig_atomic_t currentPhase = static_cast<sig_atomic_t>(RunPhase::dialog);
volatile sig_atomic_t pendingSignal = 0;
constexpr std::size_t diagnosticRoom = 128;
char eventDiagnostics[eventCount][diagnosticRoom];
std::size_t eventDiagnosticLengths[eventCount];
int eventExitStatuses[eventCount];

extern "C" void onConsoleEvent(int signalNumber) {
  const auto phase = static_cast<RunPhase>(currentPhase);
  if (phase == RunPhase::closing || pendingSignal != 0) return;
  if (phase == RunPhase::designing) {
    pendingSignal = signalNumber;
    return;
  }
  // During the dialog no report record exists, so there is nothing to close but the process.
  const std::size_t index = indexOf(signalNumber);
  if (index == eventCount) return;
  const int savedErrno = errno;
  [[maybe_unused]] const ssize_t ignored =
      ::write(STDERR_FILENO, eventDiagnostics[index], eventDiagnosticLengths[index]);
  errno = savedErrno;
  ::_exit(eventExitStatuses[index]);
}

}  // namespace

ConsoleEvents::ConsoleEvents() {
  for (std::size_t i = 0; i < eventCount; ++i) {
    const RunFailure failure = consoleEventFailure(consoleSignals[i]);
    eventDiagnosticLengths[i] = formatDiagnostic(failure).copy(eventDiagnostics[i], diagnosticRoom);
    eventExitStatuses[i] = failure.exitStatus;
    // An event the program was started to ignore (as `nohup` ignores hang-ups) stays ignored.
    struct sigaction inherited {};
    if (sigaction(consoleSignals[i], nullptr, &inherited) == 0 &&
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
  for (const int signalNumber : consoleSignals) sigaddset(&action.sa_mask, signalNumber);
  action.sa_flags = restartCalls ? SA_RESTART : 0;
  for (std::size_t i = 0; i < eventCount; ++i) {
    if ((installed_ & (1u << i)) != 0) sigaction(consoleSignals[i], &action, nullptr);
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
  for (const int signalNumber : consoleSignals) sigaddset(&events, signalNumber);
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
