// The program's own reading and writing of IP addresses, against the forms Linux's inet_pton
// takes and inet_ntop writes: the Windows program gives the same answers.
#include "web/http/ip_address_text.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

namespace vortanex::web {
namespace {

// What the system's inet_pton makes of `text`: its bytes, or "" when it refuses the text.
std::string systemBytes(int family, const std::string& text) {
  // Sixteen bytes fit either family; for AF_INET, inet_pton fills only the first 4.
  unsigned char bytes[16];
  // inet_pton returns 1 only on success. An accepted address is always 4 or 16 bytes long, so ""
  // cannot be mistaken for one.
  if (::inet_pton(family, text.c_str(), bytes) != 1) return "";
  return std::string(reinterpret_cast<char*>(bytes), family == AF_INET ? 4 : 16);
}

// Copies the bytes of a to_bytes array into a string, so both readings compare as strings.
template <typename Bytes>
std::string asText(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// Same shape as systemBytes, with "" for a refusal, so the two compare directly.
std::string ownBytes(int family, const std::string& text) {
  if (family == AF_INET) {
    const auto address = readIpv4(text);
    return address ? asText(address->to_bytes()) : "";
  }
  const auto address = readIpv6(text);
  return address ? asText(address->to_bytes()) : "";
}

TEST(IpAddressText, TheFormsOfEachFamilyAreTakenOrRefused) {
  const struct {
    std::string text;
    bool v4;
    bool v6;
  } cases[] = {
      {"127.0.0.1", true, false},      {"0.0.0.0", true, false},
      {"255.255.255.255", true, false}, {"10.200.0.9", true, false},
      {"127.1", false, false},         {"0x7f.0.0.1", false, false},
      {"0177.0.0.1", false, false},    {"127.0.0.01", false, false},
      {"00.0.0.0", false, false},      {"256.0.0.1", false, false},
      {"1.2.3.4.", false, false},      {".1.2.3.4", false, false},
      {"1..2.3", false, false},        {" 1.2.3.4", false, false},
      {"1.2.3.4 ", false, false},      {"1.2.3.4.5", false, false},
      {"", false, false},              {"::", false, true},
      {"::1", false, true},            {"1:2:3:4:5:6:7:8", false, true},
      {"ABCD::ef", false, true},       {"1:2:3:4:5:6:7::", false, true},
      {"::2:3:4:5:6:7:8", false, true}, {"0000::1", false, true},
      {"::1.2.3.4", false, true},      {"::ffff:1.2.3.4", false, true},
      {"1:2:3:4:5:6:1.2.3.4", false, true},
      {"1:2:3:4:5:6:7:8::", false, false}, {"1:2:3:4:5:6:7::8", false, false},
      {"1::2::3", false, false},       {":::", false, false},
      {":1", false, false},            {"::1:", false, false},
      {"00000::1", false, false},      {"::12345", false, false},
      {"::01.2.3.4", false, false},    {"::1.2.3", false, false},
      {"1:2:3:4:5:6:7:1.2.3.4", false, false},
      {"::1.2.3.4:5", false, false},   {"::ffff:127.1", false, false},
      {"fe80::1%lo", false, false},    {"[::1]", false, false},
      {"::g", false, false},           {"1:2:3:4:5:6:7:8:9", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readIpv4(c.text).has_value(), c.v4) << c.text;
    EXPECT_EQ(readIpv6(c.text).has_value(), c.v6) << c.text;
    EXPECT_EQ(ownBytes(AF_INET, c.text), systemBytes(AF_INET, c.text)) << c.text;
    EXPECT_EQ(ownBytes(AF_INET6, c.text), systemBytes(AF_INET6, c.text)) << c.text;
  }
}

// Every text of up to 8 characters over the characters that matter, for each family.
TEST(IpAddressText, EveryShortTextIsReadAsInetPtonReadsIt) {
  const struct {
    int family;
    std::string_view alphabet;
  } families[] = {{AF_INET, "019.x"}, {AF_INET6, "01f:.G"}};
  for (const auto& [family, alphabet] : families) {
    std::size_t taken = 0;
    std::size_t mismatches = 0;
    // The longest texts give 5^8 = 390625 cases for IPv4 and 6^8 = 1679616 for IPv6. Length 0
    // tests only "".
    for (std::size_t length = 0; length <= 8; ++length) {
      std::vector<std::size_t> digits(length, 0);
      std::string text(length, alphabet[0]);
      for (;;) {
        const std::string expected = systemBytes(family, text);
        taken += !expected.empty();
        // All mismatches are counted, but only the first five are reported, to keep the output
        // readable.
        if (ownBytes(family, text) != expected && ++mismatches <= 5) {
          ADD_FAILURE() << "'" << text << "' read otherwise than inet_pton reads it";
        }
        // `digits` works as an odometer with position 0 turning fastest. A digit that reaches the
        // alphabet size wraps to 0 and carries into the next position. When the carry runs past
        // the last position, every text of this length has been tried. For example, over "019.x",
        // "x0" (digits {4,0}) is followed by "01" (digits {0,1}).
        std::size_t i = 0;
        while (i < length && ++digits[i] == alphabet.size()) digits[i++] = 0;
        if (i == length) break;
        // Only positions up to the last one carried into have changed.
        for (std::size_t k = 0; k <= i; ++k) text[k] = alphabet[digits[k]];
      }
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_GT(taken, 100u);  // the walk met addresses, not only refusals
  }
}

// Longer IPv6 texts put together from groups that each reading gets wrong in its own way.
TEST(IpAddressText, LongIpv6TextsAreReadAsInetPtonReadsThem) {
  const std::string_view pieces[] = {"0",    "1",     "ffff",    "0fFf", "12345", "",
                                     "1.2.3.4", "01.2.3.4", "255.255.255.255", "g"};
  // The fixed seed makes every run try the same texts.
  std::mt19937 random(20240611);
  std::size_t taken = 0;
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    // Between 1 and 10 pieces, joined by ':'.
    const int groups = 1 + static_cast<int>(random() % 10);
    for (int g = 0; g < groups; ++g) {
      if (g != 0) text += ':';
      text += pieces[random() % std::size(pieces)];
    }
    const std::string expected = systemBytes(AF_INET6, text);
    taken += !expected.empty();
    // ASSERT stops at the first difference and shows that text.
    ASSERT_EQ(ownBytes(AF_INET6, text), expected) << text;
  }
  EXPECT_GT(taken, 1000u);
}

// INET6_ADDRSTRLEN is room for the longest text inet_ntop writes for IPv6.
std::string systemText(const boost::asio::ip::address_v6::bytes_type& bytes) {
  char text[INET6_ADDRSTRLEN];
  return ::inet_ntop(AF_INET6, bytes.data(), text, sizeof text);
}

TEST(IpAddressText, AddressesAreWrittenAsInetNtopWritesThem) {
  namespace ip = boost::asio::ip;
  EXPECT_EQ(ipText(ip::address_v4({127, 0, 0, 1})), "127.0.0.1");
  EXPECT_EQ(ipText(ip::address_v4({10, 200, 0, 255})), "10.200.0.255");
  // Every pattern of zero groups, with values that show the embedded IPv4 forms.
  const unsigned values[] = {1, 0xffff, 0xab0, 0x102};
  std::mt19937 random(7);
  // Bit g of `zeros` makes group g zero, so the 256 values cover every pattern of zero groups over
  // 8 groups.
  for (unsigned zeros = 0; zeros < 256; ++zeros) {
    for (const unsigned value : values) {
      // Variant 0 puts `value` in every non-zero group, and variant 1 puts a random 16-bit word
      // there. Variant 2 puts ffff in group 5, so with groups 0 to 4 zero it forms the ::ffff:
      // prefix written with a dotted IPv4 tail.
      for (int variant = 0; variant < 3; ++variant) {
        ip::address_v6::bytes_type bytes{};
        for (int g = 0; g < 8; ++g) {
          const unsigned word = (zeros >> g & 1) ? 0u
                                : variant == 0   ? value
                                : variant == 1   ? static_cast<unsigned>(random() & 0xffff)
                                                 : (g == 5 ? 0xffffu : value);
          // Big-endian, high byte first; for example, 0xab0 becomes 0x0a, 0xb0.
          bytes[2 * g] = static_cast<unsigned char>(word >> 8);
          bytes[2 * g + 1] = static_cast<unsigned char>(word & 0xff);
        }
        ASSERT_EQ(ipText(ip::address_v6(bytes)), systemText(bytes));
      }
    }
  }
}

}  // namespace
}  // namespace vortanex::web
