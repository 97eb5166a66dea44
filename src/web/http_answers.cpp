/*
 * Builds the server's own plain answers and converts any WebResponse into a Beast response, adding
 * fixed security and no-cache headers before the answer's own headers.
 */
#include "web/http_answers.h"

namespace vortanex::web {

namespace http = boost::beast::http;

WebResponse reasonAnswer(int status, std::string_view reason) {
  WebResponse answer;
  answer.status = status;
  answer.contentType = "text/plain; charset=utf-8";
  // The trailing newline ends the one-line reason when it is shown as text.
  answer.body = std::string(reason) + "\n";
  return answer;
}

WebResponse notLetInAnswer() {
  WebResponse answer;
  answer.status = 403;
  answer.contentType = "text/html; charset=utf-8";
  answer.body =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\"><head><meta charset=\"utf-8\"><title>vortanex: not let in</title>"
      "</head>\n<body><h1>Not let in</h1>\n"
      "<p>Open the address that <code>vortanex --serve</code> printed when it started, the "
      "one that ends in <code>?token=</code>. The token changes at every start, so an "
      "address from an earlier start no longer lets you in.</p></body></html>\n";
  return answer;
}

HttpResponse toHttp(WebResponse answer, unsigned version, bool keepAlive) {
  // The version is Beast's number for it, such as 11 for HTTP/1.1.
  HttpResponse response{static_cast<http::status>(answer.status), version};
  // An empty type is sent as generic bytes rather than leaving the browser to guess.
  response.set(http::field::content_type,
               answer.contentType.empty() ? "application/octet-stream" : answer.contentType);
  // The page shows the pictures it fetched with its session from their bytes (blob:).
  response.set("Content-Security-Policy",
               "default-src 'self'; img-src 'self' blob:; frame-ancestors 'none'");
  response.set("X-Content-Type-Options", "nosniff");
  response.set(http::field::cache_control, "no-store");
  response.set("Referrer-Policy", "no-referrer");
  // These are set after the fixed headers, so an answer's own header of the same name replaces the
  // fixed one.
  for (const auto& [name, value] : answer.headers) response.set(name, value);
  response.body() = std::move(answer.body);
  response.keep_alive(keepAlive);
  // Sets Content-Length from the body, so it must come after the body has been moved in.
  response.prepare_payload();
  return response;
}

}  // namespace vortanex::web
