#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <new>
#include <string_view>
#include <utility>  // before the Asio headers under g++ 12 in C++20

#include "web/http/web_exchange.h"

// The server's own answers, and every answer as HTTP with the headers each one carries.
namespace vortanex::web {

using HttpRequest = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponse = boost::beast::http::response<boost::beast::http::string_body>;

// `status` with `reason` as its one-line plain-text body.
WebResponse reasonAnswer(int status, std::string_view reason);

// What `make` gives, or the answer for its failure: 503 when it ran out of memory, else 500.
// `make` returns a WebResponse, or std::optional<WebResponse> for a body's answer instead.
template <class Make>
auto answerOrFailure(Make&& make) -> decltype(make()) {
  try {
    return make();
  } catch (const std::bad_alloc&) {
    return reasonAnswer(503, "the server ran out of memory for this request");
  } catch (...) {
    return reasonAnswer(500, "the server failed to answer this request");
  }
}

// The answer in HTTP `version` (11 for 1.1), with its length and the headers every answer
// carries: no framing by other sites, no guessing of types, nothing kept in caches.
HttpResponse toHttp(WebResponse answer, unsigned version, bool keepAlive);

}  // namespace vortanex::web
