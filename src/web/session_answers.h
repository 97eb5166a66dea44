#pragma once

#include <string_view>

#include "web/access_keys.h"
#include "web/web_exchange.h"

// The answers about the way in itself, given by the server before any route: the printed
// token exchanged for the page's session, and a one-use link for a download.
namespace vortanex::web {

// POST /api/session with the printed token as `bearer`: {"session": "..."} the first time,
// 403 with the reason after that or for any other value.
WebResponse sessionAnswer(AccessKeys& keys, std::string_view bearer);

// POST /api/download-link (the session already checked) with the form `path` (a /download/
// path) and `query` (its query string): {"link": "/once/..."}; 400 for anything else.
WebResponse downloadLinkAnswer(AccessKeys& keys, const Parameters& form,
                               AccessKeys::Clock::time_point now);

// A one-use link that is unknown, used or too old: 403 with what to do.
WebResponse goneLinkAnswer();

}  // namespace vortanex::web
