#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One request of the design explorer as its routes see it, after the server has checked
// who sent it, and the answer they give. The server turns these to and from HTTP.
namespace vortanex::web {

// Name and value, percent-decoded, in the order they came (the query string of a GET, or the
// form body of a POST); a name may come more than once.
using Parameters = std::vector<std::pair<std::string, std::string>>;

struct WebRequest {
  std::string method;  // "GET" or "POST"
  std::string path;    // without the query string: "/api/design"
  Parameters parameters;
};

struct WebResponse {
  int status = 200;
  std::string contentType;  // "application/json", "image/svg+xml", ...
  std::string body;
  // Extra headers, such as Content-Disposition for a download.
  std::vector<std::pair<std::string, std::string>> headers;
};

// What answers the requests that passed the server's checks. Called from several threads
// at once.
class Routes {
 public:
  virtual ~Routes() = default;
  virtual WebResponse answer(const WebRequest& request) = 0;
};

}  // namespace vortanex::web
