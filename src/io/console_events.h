#pragma once

#include <optional>

#include "io/run_failure.h"

// Console events: control-C (SIGINT), control-BREAK (SIGQUIT), window-CLOSE (SIGHUP) and a
// shutdown (SIGTERM, what a plain `kill` or a system shutdown sends). On Windows the console
// control events of those names, a log-off among the shutdowns.
namespace vortanex {

// The events, numbered on both platforms as the POSIX signals that carry them.
namespace consoleEvent {
inline constexpr int windowClose = 1;
inline constexpr int controlC = 2;
inline constexpr int controlBreak = 3;
inline constexpr int shutdown = 15;
}  // namespace consoleEvent

enum class RunPhase {
  dialog,     // nothing written to the report yet: an event ends the process at once
  designing,  // an event is noted and ends the run after the record being written; a write
              // blocked when it comes (a pipe nobody reads) is not restarted
  closing,    // the run is ending anyway: events are ignored
};

class InterruptPoll {
 public:
  virtual ~InterruptPoll() = default;
  virtual void enterPhase(RunPhase phase) = 0;
  // The failure for a console event that has arrived, if any. Costs no system call.
  virtual std::optional<RunFailure> pending() = 0;
};

// "program aborting due to control-C event", severity "error", number 200;
// exit status 130 for control-C, 1 for control-BREAK, 2 for window-CLOSE, 143 for shutdown.
RunFailure consoleEventFailure(int signalNumber);

// The process's signal handlers. Only one may exist. A signal that is ignored when the
// program starts stays ignored.
class ConsoleEvents final : public InterruptPoll {
 public:
  ConsoleEvents();
  void enterPhase(RunPhase phase) override;
  std::optional<RunFailure> pending() override;

 private:
  void install(bool restartCalls);
  unsigned installed_ = 0;  // bit i: the handler is installed for the i-th event
};

// True once a console event has come during the design phase: the run is ending, and a
// write must not wait for ever on a reader that takes nothing. Safe to call anywhere.
bool consoleEventArrived() noexcept;

// POSIX: waits until the non-blocking descriptor `fd` has room for a write, or a console
// event has come during the design phase: true then, even for an event that came just
// before the wait.
bool waitForRoomUnlessEvent(int fd) noexcept;

}  // namespace vortanex
