#pragma once

#include <optional>
#include <string>
#include <string_view>

// The secret that lets a browser in: 128 bits from the operating system's random source,
// new at each start, shown as 32 lowercase hex digits.
namespace vortanex::web {

// nullopt when the random source cannot be read, its errno value then in `*error` if given.
std::optional<std::string> newAccessToken(int* error = nullptr);

// Equal texts, in a time that does not depend on where they differ.
bool sameSecret(std::string_view given, std::string_view expected) noexcept;

}  // namespace vortanex::web
