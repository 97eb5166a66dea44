/*
 * Makes random hexadecimal access tokens and compares a given secret with the expected one.
 */
#include "web/access_token.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace vortanex::web {

std::optional<std::string> newAccessToken() {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t filled = 0;
  // getrandom may fill fewer bytes than asked, or fail with EINTR; the loop retries until all 16
  // are filled, and any other error gives no token.
  while (filled < bytes.size()) {
    const ssize_t n = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(n);
  }
  // Each byte becomes two lowercase hex digits, high half first, so a token is 32 characters.
  constexpr char digits[] = "0123456789abcdef";
  std::string token;
  for (const std::uint8_t byte : bytes) {
    token += digits[byte >> 4];
    token += digits[byte & 0xf];
  }
  return token;
}

bool sameSecret(std::string_view given, std::string_view expected) noexcept {
  // The length of the secret is no secret; its bytes are all compared whatever they hold.
  if (given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  }
  return difference == 0;
}

}  // namespace vortanex::web
