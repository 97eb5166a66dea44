#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "web/http/web_exchange.h"

// The two plain kinds of answer the routes give: a line of text, and a JSON document.
namespace vortanex::web {

// text/plain in UTF-8.
WebResponse textAnswer(int status, std::string text);

// application/json. Every text the routes put in is well-formed UTF-8 by construction; a
// stray byte would be replaced, never sent.
WebResponse jsonAnswer(int status, const nlohmann::json& body);

}  // namespace vortanex::web
