#include "web/placeholder_routes.h"

// Stand-in routes until the explorer's own are wired in: "/" answers a short page, every
// other path 404.
namespace vortanex::web {
namespace {

class PlaceholderRoutes final : public Routes {
 public:
  WebResponse answer(const WebRequest& request) override {
    WebResponse response;
    response.contentType = "text/html; charset=utf-8";
    if (request.path == "/") {
      response.body =
          "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
          "<title>vortanex design explorer</title></head>\n"
          "<body><h1>vortanex design explorer</h1><p>The server is running.</p></body></html>\n";
      return response;
    }
    response.status = 404;
    response.contentType = "text/plain; charset=utf-8";
    response.body = "no such page\n";
    return response;
  }
};

}  // namespace

std::unique_ptr<Routes> explorerRoutesForServer() {
  return std::make_unique<PlaceholderRoutes>();
}

}  // namespace vortanex::web
