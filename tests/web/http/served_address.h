#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "process_runner.h"

// The address `vortanex --serve` prints once it listens, as the tests read it back.
namespace vortanex::web::testing {

struct Printed {
  std::string host;
  std::uint16_t port = 0;
  std::string token;
  std::string note;  // "", "the default port" or "port 8517 is taken"
};

// What the line "vortanex: design explorer at http://HOST:PORT/?token=TOKEN (control-C to
// stop)" shows (with "NOTE; " before "control-C" for a plain --serve), or nullopt for any
// other text.
std::optional<Printed> readAddressLine(const std::string& text);

// The first line of the program's standard error, once it is whole ("" if it never is).
std::string waitForFirstLine(const vortanex::testing::RunningVortanex& program);

// The line the server prints once it listens, read back from its standard error; a test
// failure when it is not that line.
std::optional<Printed> waitForAddress(const vortanex::testing::RunningVortanex& program);

}  // namespace vortanex::web::testing
