#pragma once

#include <string_view>

#include "web/http/access_keys.h"
#include "web/http/request_gate.h"
#include "web/http/web_exchange.h"

// The explorer's side of the server's gate: its page's paths, and its answers about the way in,
// given before any route: the printed token exchanged for the page's session, a one-use link for
// a download, and the page that tells what to open.
namespace vortanex::web {

class ExplorerGateAnswers final : public GateAnswers {
 public:
  // "/", "/explorer.css", the scripts and the icon: the paths pageAsset answers.
  bool isPagePath(std::string_view path) const override;
  // {"session": "..."} the first time, 403 with the reason after that or for any other value.
  WebResponse sessionAnswer(AccessKeys& keys, std::string_view bearer) const override;
  // With the form `path` (a /download/ path) and `query` (its query string):
  // {"link": "/once/..."}; 400 for anything else.
  WebResponse downloadLinkAnswer(AccessKeys& keys, const Parameters& form,
                                 AccessKeys::Clock::time_point now) const override;
  // 403 with what to do.
  WebResponse goneLinkAnswer() const override;
  // 403: the small page that tells to open the address `vortanex --serve` printed.
  WebResponse notLetInAnswer() const override;
};

}  // namespace vortanex::web
