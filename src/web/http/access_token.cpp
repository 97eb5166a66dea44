#include "web/http/access_token.h"

#include <array>
#include <cstdint>

#include "io/random_bytes.h"

namespace vortanex::web {

std::optional<std::string> newAccessToken(int* error) {
  std::array<std::uint8_t, 16> bytes{};
  if (const int problem = systemRandomBytes(bytes); problem != 0) {
    if (error != nullptr) *error = problem;
    return std::nullopt;
  }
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
