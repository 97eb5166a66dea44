/*
 * Builds the diagnostic for a console event from a table of event numbers, names and exit
 * statuses. A number not in the table is named "unknown" and exits with the diagnostic's own
 * number.
 */
#include <string>

#include "io/console_events.h"

namespace vortanex {
namespace {

struct EventName {
  int number;
  const char* name;
  int exitStatus;
};

constexpr EventName eventNames[] = {
    {consoleEvent::controlC, "control-C", 130},
    {consoleEvent::controlBreak, "control-BREAK", 1},
    {consoleEvent::windowClose, "window-CLOSE", 2},
    {consoleEvent::shutdown, "shutdown", 143},
};

}  // namespace

RunFailure consoleEventFailure(int signalNumber) {
  const EventName* event = nullptr;
  for (const EventName& known : eventNames) {
    // The loop has no early exit, so a number listed twice would take its last entry.
    if (known.number == signalNumber) event = &known;
  }
  RunFailure failure;
  failure.number = static_cast<int>(Diagnostic::consoleEvent);
  failure.severity = "error";
  failure.text =
      std::string("program aborting due to ") + (event ? event->name : "unknown") + " event";
  failure.exitStatus = event ? event->exitStatus : failure.number;
  return failure;
}

}  // namespace vortanex
