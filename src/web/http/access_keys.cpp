/*
 * Holds the printed token, the one session exchanged for it, and the pending one-use download
 * links, all behind one mutex. exchange() must succeed before admits() lets any session in.
 * newLink() makes links, and findLink() finds them or uses them up.
 */
#include "web/http/access_keys.h"

#include <algorithm>

#include "web/http/access_token.h"

namespace vortanex::web {

AccessKeys::AccessKeys(std::string printedToken, SecretSource secrets)
    : printed_(std::move(printedToken)),
      secrets_(secrets ? std::move(secrets) : SecretSource([] { return newAccessToken(); })) {}

std::variant<std::string, ExchangeRefusal> AccessKeys::exchange(std::string_view given) {
  // An empty printed token turns every exchange away. printed_ is const, so it is checked before
  // the lock is taken.
  if (printed_.empty() || !sameSecret(given, printed_)) return ExchangeRefusal::wrongToken;
  const std::lock_guard lock(mutex_);
  if (exchanged_) return ExchangeRefusal::alreadyUsed;
  const std::optional<std::string> session = secrets_();
  // A session equal to the printed token would let the printed address in again.
  if (!session || session->empty() || *session == printed_) return ExchangeRefusal::noRandomness;
  // A failed draw returns before this point, which leaves the printed token still exchangeable.
  exchanged_ = true;
  session_ = *session;
  return session_;
}

bool AccessKeys::admits(std::string_view session) const {
  const std::lock_guard lock(mutex_);
  // Before the exchange session_ is empty, so no session is admitted, not even an empty one.
  return !session_.empty() && sameSecret(session, session_);
}

std::optional<std::string> AccessKeys::newLink(WebRequest download, Clock::time_point now) {
  const std::optional<std::string> secret = secrets_();
  if (!secret || secret->empty()) return std::nullopt;
  const std::lock_guard lock(mutex_);
  // Expired links go first, then the oldest until one more fits: with 32 live links, the oldest
  // goes and 32 remain after the push.
  links_.erase(std::remove_if(links_.begin(), links_.end(),
                              [now](const Link& link) { return link.until <= now; }),
               links_.end());
  while (links_.size() >= pendingLinks) links_.pop_front();
  links_.push_back(Link{"/once/" + *secret, std::move(download), now + linkLifetime});
  return links_.back().path;
}

std::optional<WebRequest> AccessKeys::findLink(std::string_view path, Clock::time_point now,
                                               bool take) {
  const std::lock_guard lock(mutex_);
  const auto found = std::find_if(links_.begin(), links_.end(),
                                  [&](const Link& link) { return sameSecret(path, link.path); });
  // An expired link is refused here but stays until the next newLink() prunes it.
  if (found == links_.end() || found->until <= now) return std::nullopt;
  WebRequest download = found->download;
  if (take) links_.erase(found);
  return download;
}

}  // namespace vortanex::web
