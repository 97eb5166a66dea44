/*
 * Fills a buffer from the kernel's random source with getrandom.
 */
#include <sys/random.h>

#include <cerrno>

#include "io/random_bytes.h"

namespace vortanex {

int systemRandomBytes(std::span<std::uint8_t> bytes) noexcept {
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // getrandom may fill fewer bytes than asked, so the loop continues from the filled count.
    const ssize_t n = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    filled += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace vortanex
