/*
 * Turns a WebResponse into a Beast response that carries the same security and cache headers on
 * every answer. Also makes the server's one-line reason answers.
 */
#include "web/http/http_answers.h"

namespace vortanex::web {

namespace http = boost::beast::http;

WebResponse reasonAnswer(int status, std::string_view reason) {
  WebResponse answer;
  answer.status = status;
  answer.contentType = "text/plain; charset=utf-8";
  answer.body = std::string(reason) + "\n";
  return answer;
}

HttpResponse toHttp(WebResponse answer, unsigned version, bool keepAlive) {
  HttpResponse response{static_cast<http::status>(answer.status), version};
  // A route that names no type is sent as opaque bytes, and nosniff keeps the browser from
  // guessing another.
  response.set(http::field::content_type,
               answer.contentType.empty() ? "application/octet-stream" : answer.contentType);
  // The page shows the pictures it fetched with its session from their bytes (blob:).
  response.set("Content-Security-Policy",
               "default-src 'self'; img-src 'self' blob:; frame-ancestors 'none'");
  response.set("X-Content-Type-Options", "nosniff");
  response.set(http::field::cache_control, "no-store");
  response.set("Referrer-Policy", "no-referrer");
  // Set after the defaults, so a route's header with the same name replaces them.
  for (const auto& [name, value] : answer.headers) response.set(name, value);
  response.body() = std::move(answer.body);
  response.keep_alive(keepAlive);
  // Sets Content-Length from the body.
  response.prepare_payload();
  return response;
}

}  // namespace vortanex::web
