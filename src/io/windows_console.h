#pragma once

// Between the Windows files and the console event handler.
namespace vortanex {

// Marks the main thread as in (true) or out of (false) a write to a pipe or a console, which
// a console event during the design phase cancels.
void markPipeWrite(bool waiting) noexcept;

}  // namespace vortanex
