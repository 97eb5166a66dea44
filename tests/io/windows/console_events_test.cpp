#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "io/console_events.h"
#include "io/windows/console.h"

// Each event is delivered as the system delivers it, to the handler on a thread of its own,
// in a process of its own (a death test): one ConsoleEvents a process, and events that end it.
namespace vortanex {
namespace {

struct ControlCase {
  DWORD controlType;
  int status;
  const char* diagnostic;
};

constexpr ControlCase controlCases[] = {
    {CTRL_C_EVENT, 130, "vortanex: error \\(200\\): program aborting due to control-C event"},
    {CTRL_BREAK_EVENT, 1, "vortanex: error \\(200\\): program aborting due to control-BREAK event"},
    {CTRL_CLOSE_EVENT, 2, "vortanex: error \\(200\\): program aborting due to window-CLOSE event"},
    {CTRL_LOGOFF_EVENT, 143, "vortanex: error \\(200\\): program aborting due to shutdown event"},
    {CTRL_SHUTDOWN_EVENT, 143, "vortanex: error \\(200\\): program aborting due to shutdown event"},
};

void deliverFromItsOwnThread(DWORD controlType) {
  std::thread([controlType] { deliverConsoleControl(controlType); }).detach();
}

TEST(WindowsConsoleEventsDeathTest, DuringTheDialogEachEventEndsTheProcessAtOnce) {
  for (const ControlCase& c : controlCases) {
    EXPECT_EXIT(
        {
          ConsoleEvents events;
          deliverFromItsOwnThread(c.controlType);
          ::Sleep(INFINITE);
        },
        ::testing::ExitedWithCode(c.status), c.diagnostic);
  }
}

// The run takes the event at its next record, finishes its outputs and ends the process
// with the event's status; the handler of a closing window or a shutdown never returns
// meanwhile, so that the system does not end the process first.
TEST(WindowsConsoleEventsDeathTest, DuringTheDesignEachEventIsTakenByTheRun) {
  for (const ControlCase& c : controlCases) {
    EXPECT_EXIT(
        {
          ConsoleEvents events;
          events.enterPhase(RunPhase::designing);
          deliverFromItsOwnThread(c.controlType);
          while (!events.pending()) ::Sleep(1);
          if (!consoleEventArrived()) std::_Exit(90);
          // A second event changes nothing.
          deliverFromItsOwnThread(CTRL_BREAK_EVENT);
          ::Sleep(50);
          events.enterPhase(RunPhase::closing);
          const auto failure = events.pending();
          std::fputs(formatDiagnostic(*failure).c_str(), stderr);
          std::fflush(stderr);
          std::_Exit(failure->exitStatus);
        },
        ::testing::ExitedWithCode(c.status), c.diagnostic);
  }
}

TEST(WindowsConsoleEventsDeathTest, WhileClosingEventsAreIgnored) {
  EXPECT_EXIT(
      {
        ConsoleEvents events;
        events.enterPhase(RunPhase::closing);
        const int handled = deliverConsoleControl(CTRL_C_EVENT);
        std::_Exit(handled != 0 && !events.pending() && !consoleEventArrived() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vortanex
