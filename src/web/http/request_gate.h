#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "web/http/access_keys.h"
#include "web/http/form_decoding.h"
#include "web/http/http_answers.h"
#include "web/http/listen_address.h"
#include "web/http/web_exchange.h"

// Who gets in, and what a request that gets in asks: the checks made on every request read
// whole before the routes see it.
namespace vortanex::web {

// What the application behind the server tells the gate: which paths are its page, and its
// answers about the way in. The gate decides when each is given.
class GateAnswers {
 public:
  virtual ~GateAnswers() = default;
  // True for the paths of the page, answered without a session: the page holds none of the
  // application's data, and is what asks for the way in.
  virtual bool isPagePath(std::string_view path) const = 0;
  // POST /api/session with the printed token as `bearer`: the session the keys give for it,
  // or why not.
  virtual WebResponse sessionAnswer(AccessKeys& keys, std::string_view bearer) const = 0;
  // POST /api/download-link with its form (the session already checked): a new one-use link.
  virtual WebResponse downloadLinkAnswer(AccessKeys& keys, const Parameters& form,
                                         AccessKeys::Clock::time_point now) const = 0;
  // A one-use link that is unknown, used or too old.
  virtual WebResponse goneLinkAnswer() const = 0;
  // 403 for any other request without a valid session.
  virtual WebResponse notLetInAnswer() const = 0;
};

struct AccessRules {
  std::vector<std::string> hosts;  // Host headers accepted, lowercase: "127.0.0.1:8080", ...
};

// The rules of a server listening at `host`:`port`: the Host header must name that address or
// localhost, with the port (which a browser leaves out for port 80).
AccessRules accessRules(const boost::asio::ip::address& host, std::uint16_t port);

// The request for the routes, or the server's own answer, in the words of `answers`. The page's
// files (and its icon) go to anyone; POST /api/session exchanges the printed token; a /once/ link
// stands for the download it was made for; every other request must carry "Authorization: Bearer
// SESSION" (cookies count for nothing). 403 for another Host or no valid session; 400 for a method
// other than GET, HEAD and POST (with Allow), a broken escape or a target that is neither a
// path nor this server's own absolute address; 415 for a POST body that is not a form.
std::variant<WebRequest, WebResponse> admit(const HttpRequest& request, const AccessRules& rules,
                                            const GateAnswers& answers, AccessKeys& keys,
                                            AccessKeys::Clock::time_point now);

}  // namespace vortanex::web
