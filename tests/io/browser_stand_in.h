#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "process_runner.h"

// A stand-in for the browser's launcher (xdg-open) found first on PATH while it lives: it
// notes what it was given and which files it was handed, in a file of its folder.
namespace vortanex::testing {

class BrowserStandIn {
 public:
  // `present` false: PATH holds no launcher at all.
  explicit BrowserStandIn(bool present = true);
  ~BrowserStandIn();
  BrowserStandIn(const BrowserStandIn&) = delete;
  BrowserStandIn& operator=(const BrowserStandIn&) = delete;

  struct Launch {
    std::string arguments;  // one a line
    std::string files;      // "FD TARGET" a line, as /proc shows the launcher's descriptors
  };
  // What the launcher noted, once it has (nullopt when it has not within `limit`).
  std::optional<Launch> waitForLaunch(std::chrono::milliseconds limit) const;

 private:
  ScratchDirectory folder_;
  std::optional<std::string> savedPath_;
};

}  // namespace vortanex::testing
