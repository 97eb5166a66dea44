#pragma once

// Between the Windows files and the console event handler.
namespace vortanex {

// Marks the main thread as in (true) or out of (false) a write to a pipe or a console, which
// a console event during the design phase cancels.
void markPipeWrite(bool waiting) noexcept;

// The console event a console control event is (consoleEvent::controlC for CTRL_C_EVENT, a
// log-off and a shutdown both consoleEvent::shutdown), or 0 for a control event of no such name.
int consoleEventOf(unsigned long controlType) noexcept;

// The handler the system calls on a thread of its own for a console control event
// (CTRL_C_EVENT and the rest), for tests that deliver an event themselves: what the system
// would have done, with the same result.
int deliverConsoleControl(unsigned long controlType) noexcept;

}  // namespace vortanex
