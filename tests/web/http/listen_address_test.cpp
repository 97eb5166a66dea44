#include "web/http/listen_address.h"

#include <gtest/gtest.h>

#include <set>

#include "web/http/access_token.h"

namespace vortanex::web {
namespace {

TEST(ListenAddress, HostAndPortAreReadOrTheTextRefused) {
  const struct {
    std::string_view text;
    std::string host;  // "" when refused
    std::uint16_t port;
  } cases[] = {
      {"", "127.0.0.1", 0},
      {"127.0.0.1:8080", "127.0.0.1", 8080},
      {"0.0.0.0:65535", "0.0.0.0", 65535},
      {"[::1]:0", "::1", 0},
      {"[::]:80", "::", 80},
      {"[2001:db8::7]:443", "2001:db8::7", 443},
      {"localhost:8080", "", 0},
      {"127.0.0.1", "", 0},
      {"127.0.0.1:", "", 0},
      {"127.0.0.1:65536", "", 0},
      {"127.0.0.1:99999", "", 0},
      {"127.0.0.1:80800000000", "", 0},
      {"127.0.0.1:+80", "", 0},
      {"127.0.0.1:0x50", "", 0},
      {"127.0.0.1: 80", "", 0},
      {"127.1:80", "", 0},
      // Windows' own reading takes these for 127.0.0.1; Linux's refuses them, and so does this.
      {"0x7f.0.0.1:80", "", 0},
      {"0177.0.0.1:80", "", 0},
      {"127.0.0.01:80", "", 0},
      {"2130706433:80", "", 0},
      {"[::ffff:127.1]:80", "", 0},
      {"[[::1]:80]:90", "", 0},
      {"[::FFFF:7F00:1]:80", "::ffff:127.0.0.1", 80},
      {"::1:80", "", 0},
      {"[::1:80", "", 0},
      {"[127.0.0.1]:80", "", 0},
      {"[fe80::1%lo]:80", "", 0},
      {":80", "", 0},
  };
  for (const auto& c : cases) {
    const auto parsed = parseListenAddress(c.text);
    if (c.host.empty()) {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
      EXPECT_NE(std::get<std::string>(parsed).find("is not HOST:PORT"), std::string::npos);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<ListenAddress>(parsed)) << c.text;
    EXPECT_EQ(std::get<ListenAddress>(parsed).host.to_string(), c.host) << c.text;
    EXPECT_EQ(std::get<ListenAddress>(parsed).port, c.port) << c.text;
  }
}

// Zero runs are compressed and hex is lowercased. In "2001:DB8:0:0:1:0:0:7" the two zero runs are
// equally long, and only the first becomes "::".
TEST(ListenAddress, AnIpv6HostIsBracketedBeforeItsPortInItsShortestForm) {
  const std::pair<std::string_view, std::string> cases[] = {
      {"::1", "[::1]:8080"},
      {"127.0.0.1", "127.0.0.1:8080"},
      {"0:0:0:0:0:0:0:1", "[::1]:8080"},
      {"2001:DB8:0:0:1:0:0:7", "[2001:db8::1:0:0:7]:8080"},
      {"::ffff:7f00:1", "[::ffff:127.0.0.1]:8080"},
  };
  for (const auto& [host, shown] : cases) {
    EXPECT_EQ(hostAndPort(boost::asio::ip::make_address(std::string(host)), 8080), shown);
  }
}

TEST(ListenAddress, OnlyAnAddressOtherThanALoopbackOneIsWarnedAbout) {
  const std::pair<std::string_view, std::string> cases[] = {
      {"127.0.0.1:8080", ""},
      {"127.0.0.2:8080", ""},
      {"[::1]:8080", ""},
      {"0.0.0.0:8080",
       "vortanex: warning: the design explorer at 0.0.0.0:8080 can be reached by anyone who "
       "can reach this machine\n"},
      {"[::]:80",
       "vortanex: warning: the design explorer at [::]:80 can be reached by anyone who can "
       "reach this machine\n"},
      {"192.168.1.5:1",
       "vortanex: warning: the design explorer at 192.168.1.5:1 can be reached "
       "by anyone who can reach this machine\n"},
  };
  for (const auto& [text, warning] : cases) {
    EXPECT_EQ(reachWarning(std::get<ListenAddress>(parseListenAddress(text))), warning) << text;
  }
}

// Twenty tokens must each be 32 lowercase hex digits, which is 128 bits, and all different.
TEST(AccessToken, EachIs128RandomBitsInHex) {
  std::set<std::string> tokens;
  for (int i = 0; i < 20; ++i) {
    const std::optional<std::string> token = newAccessToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->size(), 32u);
    EXPECT_EQ(token->find_first_not_of("0123456789abcdef"), std::string::npos) << *token;
    tokens.insert(*token);
  }
  EXPECT_EQ(tokens.size(), 20u);
}

// Comparison is case-sensitive, and a length difference either way fails; two empty texts count as
// the same.
TEST(AccessToken, OnlyTheSameTextIsTheSameSecret) {
  EXPECT_TRUE(sameSecret("00ff", "00ff"));
  EXPECT_TRUE(sameSecret("", ""));
  for (const std::string_view other : {"00fe", "10ff", "00f", "00ff0", "", "00FF"}) {
    EXPECT_FALSE(sameSecret(other, "00ff")) << other;
  }
}

}  // namespace
}  // namespace vortanex::web
