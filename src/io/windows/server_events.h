#pragma once

// Between the Windows server events and the tests that deliver a console control event
// themselves (Wine sends none but control-C).
namespace vortanex {

// Does what the system does for the console control event `controlType` (CTRL_BREAK_EVENT
// and the rest) while a ServerConsoleEvents exists: calls its handler on this thread, with
// the handler's result. For a closing window, a log-off and a shutdown it does not return:
// the server's own thread ends the process.
int deliverServerConsoleControl(unsigned long controlType) noexcept;

}  // namespace vortanex
