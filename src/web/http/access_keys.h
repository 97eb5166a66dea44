#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "web/http/web_exchange.h"

// Who holds a way in, for the life of one server: the token printed at the start, good for
// one exchange; the session it was exchanged for, which the page sends on every request; and
// the one-use links the page asks for to let the browser save a download itself.
namespace vortanex::web {

enum class ExchangeRefusal {
  wrongToken,    // not the printed token
  alreadyUsed,   // the printed token, exchanged before
  noRandomness,  // the system's random source cannot be read
};

class AccessKeys {
 public:
  using Clock = std::chrono::steady_clock;
  // A new secret each call (32 lowercase hex digits), or nullopt when there is none.
  using SecretSource = std::function<std::optional<std::string>()>;

  static constexpr std::chrono::seconds linkLifetime{30};
  static constexpr std::size_t pendingLinks = 32;  // the oldest goes when one more is asked

  explicit AccessKeys(std::string printedToken, SecretSource secrets = {});

  // The new session for the printed token, the first time it is given; else why not.
  std::variant<std::string, ExchangeRefusal> exchange(std::string_view given);
  // True for the session handed out by exchange().
  bool admits(std::string_view session) const;

  // A one-use name ("/once/HEX") for `download`, good until `now` + linkLifetime; nullopt
  // when no secret can be had.
  std::optional<std::string> newLink(WebRequest download, Clock::time_point now);
  // The download named by `path` while it is good; `take` makes it good no more.
  std::optional<WebRequest> findLink(std::string_view path, Clock::time_point now, bool take);

 private:
  struct Link {
    std::string path;
    WebRequest download;
    Clock::time_point until;
  };

  const std::string printed_;
  SecretSource secrets_;
  mutable std::mutex mutex_;
  bool exchanged_ = false;
  std::string session_;  // "" until the exchange
  std::deque<Link> links_;
};

}  // namespace vortanex::web
