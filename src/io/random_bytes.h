#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The operating system's random source, the one meant for secrets: getrandom() on Linux, the
// system's preferred generator of BCryptGenRandom on Windows.
namespace vortanex {

// Fills `bytes` with random bytes; 0, or an errno value when the source cannot be read.
int systemRandomBytes(std::span<std::uint8_t> bytes) noexcept;

}  // namespace vortanex
