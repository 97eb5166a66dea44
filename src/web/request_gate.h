#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "web/http_answers.h"
#include "web/listen_address.h"
#include "web/web_exchange.h"

// Who gets in, and what a request that gets in asks: the checks made on every request read
// whole before the routes see it.
namespace vortanex::web {

struct AccessRules {
  std::string token;
  std::string cookieName;          // "vortanex-PORT"
  std::vector<std::string> hosts;  // Host headers accepted, lowercase: "127.0.0.1:8080", ...
};

// The rules of a server listening at `host`:`port` with `token`: the Host header must name
// that address or localhost, with the port (which a browser leaves out for port 80).
AccessRules accessRules(const boost::asio::ip::address& host, std::uint16_t port,
                        std::string token);

// The request for the routes, or the server's own answer: 403 for another Host, a wrong
// token or no valid cookie; 303 with the cookie for the first visit with the right token;
// 400 for a method other than GET and POST (with Allow), a broken escape or a target that
// is not a path; 415 for a POST body that is not a form.
std::variant<WebRequest, WebResponse> admit(const HttpRequest& request, const AccessRules& rules);

}  // namespace vortanex::web
