#pragma once

#include <optional>
#include <string_view>

#include "web/http/web_exchange.h"

// The explorer's page as the server sends it: "/" (the HTML), "/explorer.css", "/explorer.js"
// and the scripts it imports ("/explorer_address.js" and the other "/explorer_*.js"), and its
// icon ("/favicon.svg", also at "/favicon.ico" where browsers look for it unasked).
namespace vortanex::web {

// The answer for a path of the page, with its content type; nullopt for any other path.
std::optional<WebResponse> pageAsset(std::string_view path);

// True for the paths pageAsset answers.
bool isPagePath(std::string_view path);

}  // namespace vortanex::web
