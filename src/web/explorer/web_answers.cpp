/*
 * Builds the two plain answers the routes return, each with a status, a content type and a body
 * and no other headers. The JSON is compact, and non-ASCII is kept as UTF-8.
 */
#include "web/explorer/web_answers.h"

namespace vortanex::web {

WebResponse textAnswer(int status, std::string text) {
  WebResponse response;
  response.status = status;
  response.contentType = "text/plain; charset=utf-8";
  response.body = std::move(text);
  return response;
}

WebResponse jsonAnswer(int status, const nlohmann::json& body) {
  WebResponse response;
  response.status = status;
  response.contentType = "application/json";
  response.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return response;
}

}  // namespace vortanex::web
