#include "io/random_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <vector>

namespace vortanex {
namespace {

TEST(RandomBytes, EachCallFillsTheWholeSpanWithNewBytes) {
  std::vector<std::uint8_t> first(16384, 0);
  std::vector<std::uint8_t> second(16384, 0);
  ASSERT_EQ(systemRandomBytes(first), 0);
  ASSERT_EQ(systemRandomBytes(second), 0);
  EXPECT_NE(first, second);
  // Every byte value shows up in 16 KiB of random bytes (a value missing by chance: e^-64).
  for (const auto* bytes : {&first, &second}) {
    std::bitset<256> seen;
    for (const std::uint8_t byte : *bytes) seen.set(byte);
    EXPECT_EQ(seen.count(), 256u);
  }
  std::array<std::uint8_t, 0> none{};
  EXPECT_EQ(systemRandomBytes(none), 0);
}

}  // namespace
}  // namespace vortanex
