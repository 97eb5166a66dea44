#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "web/access_keys.h"
#include "web/http_answers.h"
#include "web/listen_address.h"
#include "web/web_exchange.h"

// Who gets in, and what a request that gets in asks: the checks made on every request read
// whole before the routes see it.
namespace vortanex::web {

struct AccessRules {
  std::vector<std::string> hosts;  // Host headers accepted, lowercase: "127.0.0.1:8080", ...
};

// The rules of a server listening at `host`:`port`: the Host header must name that address or
// localhost, with the port (which a browser leaves out for port 80).
AccessRules accessRules(const boost::asio::ip::address& host, std::uint16_t port);

// The request for the routes, or the server's own answer. The page's files (and its icon) go
// to anyone; POST /api/session exchanges the printed token; a /once/ link stands for the
// download it was made for; every other request must carry "Authorization: Bearer SESSION"
// (cookies count for nothing). 403 for another Host or no valid session; 400 for a method
// other than GET, HEAD and POST (with Allow), a broken escape or a target that is neither a
// path nor this server's own absolute address; 415 for a POST body that is not a form.
std::variant<WebRequest, WebResponse> admit(const HttpRequest& request, const AccessRules& rules,
                                            AccessKeys& keys, AccessKeys::Clock::time_point now);

}  // namespace vortanex::web
