/*
 * Fills a span from the system's preferred generator in parts a ULONG can count, returning EIO on
 * the first failure and 0 otherwise, also for an empty span.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <bcrypt.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "io/random_bytes.h"

namespace vortanex {

int systemRandomBytes(std::span<std::uint8_t> bytes) noexcept {
  while (!bytes.empty()) {
    const std::size_t part = std::min<std::size_t>(bytes.size(), std::numeric_limits<ULONG>::max());
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(part),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
      return EIO;
    }
    bytes = bytes.subspan(part);
  }
  return 0;
}

}  // namespace vortanex
