// The ways in kept for one server: the printed token's one exchange and the one-use links.
#include "web/http/access_keys.h"

#include <gtest/gtest.h>

namespace vortanex::web {
namespace {

using namespace std::chrono_literals;
const std::string printed = "00112233445566778899aabbccddeeff";

// Secrets "s1", "s2", ... padded to 32 hex digits; none while `dry`.
struct CountingSecrets {
  int next = 0;
  bool dry = false;
  // The lambda captures `this`, so this object must outlive the AccessKeys given the source.
  AccessKeys::SecretSource source() {
    return [this]() -> std::optional<std::string> {
      if (dry) return std::nullopt;
      // Counts up from 1 and pads with 'a' on the left to 32 characters. For example, the twelfth
      // call gives 30 'a' characters followed by "12".
      std::string secret = std::to_string(++next);
      return std::string(32 - secret.size(), 'a') + secret;
    };
  }
};

// Before the exchange, neither the empty text nor the printed token is admitted. A token with one
// character added, or an empty one, is wrongToken. A dry source gives noRandomness without using
// up the token, since the next exchange succeeds. After that, only the session is admitted, a
// repeat exchange is alreadyUsed, and that refusal leaves the session working.
TEST(AccessKeys, ThePrintedTokenIsExchangedOnceAndOnlyItself) {
  CountingSecrets secrets;
  AccessKeys keys(printed, secrets.source());
  EXPECT_FALSE(keys.admits(""));
  EXPECT_FALSE(keys.admits(printed));
  EXPECT_EQ(std::get<ExchangeRefusal>(keys.exchange(printed + "0")), ExchangeRefusal::wrongToken);
  EXPECT_EQ(std::get<ExchangeRefusal>(keys.exchange("")), ExchangeRefusal::wrongToken);
  secrets.dry = true;
  EXPECT_EQ(std::get<ExchangeRefusal>(keys.exchange(printed)), ExchangeRefusal::noRandomness);
  secrets.dry = false;
  const std::string session = std::get<std::string>(keys.exchange(printed));
  EXPECT_TRUE(keys.admits(session));
  EXPECT_FALSE(keys.admits(printed));
  EXPECT_EQ(std::get<ExchangeRefusal>(keys.exchange(printed)), ExchangeRefusal::alreadyUsed);
  EXPECT_TRUE(keys.admits(session));
}

// A link is still found 1 ms before linkLifetime has passed and not at exactly linkLifetime, so
// the lifetime's end is exclusive. A look with false leaves the link in place; a take with true
// removes it, so a second take fails. A taken link gives back the request's path and parameters.
TEST(AccessKeys, ALinkIsGoodOnceWithinItsLifetimeAndOnlyTheNewestAreKept) {
  CountingSecrets secrets;
  AccessKeys keys(printed, secrets.source());
  const AccessKeys::Clock::time_point start{};
  WebRequest download{"GET", "/download/slab-design.rpt", {{"wheel", "16"}}};
  const std::string link = keys.newLink(download, start).value();
  EXPECT_EQ(link.rfind("/once/", 0), 0u);
  EXPECT_FALSE(keys.findLink("/once/", start, false));
  EXPECT_FALSE(keys.findLink(link + "0", start, false));
  EXPECT_TRUE(keys.findLink(link, start + AccessKeys::linkLifetime - 1ms, false));
  EXPECT_FALSE(keys.findLink(link, start + AccessKeys::linkLifetime, false));
  const std::string fresh = keys.newLink(download, start).value();
  const std::optional<WebRequest> taken = keys.findLink(fresh, start, true);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->path, download.path);
  EXPECT_EQ(taken->parameters, download.parameters);
  EXPECT_FALSE(keys.findLink(fresh, start, true));
  // One more than are kept: the oldest goes.
  std::vector<std::string> links;
  // `<=` makes pendingLinks + 1 links, one more than are kept, so only the first is dropped.
  for (std::size_t i = 0; i <= AccessKeys::pendingLinks; ++i) {
    links.push_back(keys.newLink(download, start).value());
  }
  EXPECT_FALSE(keys.findLink(links.front(), start, false));
  EXPECT_TRUE(keys.findLink(links[1], start, false));
  EXPECT_TRUE(keys.findLink(links.back(), start, false));
  secrets.dry = true;
  // With no randomness, no link can be made, and newLink returns an empty optional.
  EXPECT_FALSE(keys.newLink(download, start));
}

}  // namespace
}  // namespace vortanex::web
