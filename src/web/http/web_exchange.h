#pragma once

#include <memory>
#include <optional>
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

class StreamedBody;

struct WebResponse {
  int status = 200;
  std::string contentType;  // "application/json", "image/svg+xml", ...
  std::string body;
  // Extra headers, such as Content-Disposition for a download.
  std::vector<std::pair<std::string, std::string>> headers;
  // When set, the body is what this writes as the server sends it, and `body` is empty.
  std::shared_ptr<StreamedBody> streamed;
};

// Where a streamed body goes: to the client's connection, as fast as the client reads it.
class BodyOutput {
 public:
  virtual ~BodyOutput() = default;
  // Hands bytes on; waits while the client is behind. False once the client is gone: the
  // body is then not wanted any more.
  virtual bool write(std::string_view bytes) = 0;
  // True once the client is gone. Cheap: asked after every record.
  virtual bool gone() const = 0;
};

// A body output that gathers the bytes in memory and is never gone.
class GatheredOutput final : public BodyOutput {
 public:
  bool write(std::string_view more) override {
    bytes.append(more);
    return true;
  }
  bool gone() const override { return false; }
  std::string bytes;
};

// A body made while it is sent, for answers too big to be made whole first.
class StreamedBody {
 public:
  virtual ~StreamedBody() = default;
  // Writes the body to `out` as it is made, stopping early once `out` is gone. Returns the
  // answer to send instead when the body cannot be made: sent as it is when nothing was
  // written yet, else the answer is cut short (the client sees it unfinished).
  virtual std::optional<WebResponse> write(BodyOutput& out) = 0;
};

// What answers the requests that passed the server's checks. Called from several threads
// at once.
class Routes {
 public:
  virtual ~Routes() = default;
  virtual WebResponse answer(const WebRequest& request) = 0;
};

}  // namespace vortanex::web
