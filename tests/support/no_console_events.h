#pragma once

#include "io/console_events.h"

namespace vortanex::testing {

// For runs driven in-process: no console event ever arrives.
class NoConsoleEvents final : public InterruptPoll {
 public:
  void enterPhase(RunPhase) override {}
  std::optional<RunFailure> pending() override { return std::nullopt; }
};

}  // namespace vortanex::testing
