/*
 * Answers the gate's questions for the explorer: which paths are the page's, what the printed
 * token is exchanged for, how a download link is asked for, and the 403 answers for a spent link
 * and for a visitor not let in. Access state lives in the AccessKeys passed in; the methods are
 * const and keep none of their own. A download link is made by decoding the form's query into a
 * GET request that AccessKeys stores and names by a new link.
 */
#include "web/explorer/gate_answers.h"

#include <optional>

#include "web/explorer/page_assets.h"
#include "web/explorer/web_answers.h"
#include "web/http/form_decoding.h"
#include "web/http/http_answers.h"

namespace vortanex::web {
namespace {

// The one value of `name` in the form, or nullopt when it is missing or comes twice.
std::optional<std::string> single(const Parameters& form, std::string_view name) {
  // A second occurrence makes the name count as missing, so path=a&path=b is refused like a form
  // without path.
  std::optional<std::string> value;
  for (const auto& [key, given] : form) {
    if (key != name) continue;
    if (value) return std::nullopt;
    value = given;
  }
  return value;
}

}  // namespace

bool ExplorerGateAnswers::isPagePath(std::string_view path) const {
  // Qualified so that the free function of page_assets is called, not this member again.
  return vortanex::web::isPagePath(path);
}

WebResponse ExplorerGateAnswers::sessionAnswer(AccessKeys& keys, std::string_view bearer) const {
  // Holds the new session on success, else the reason the exchange was refused.
  const std::variant<std::string, ExchangeRefusal> exchanged = keys.exchange(bearer);
  if (const auto* session = std::get_if<std::string>(&exchanged)) {
    return jsonAnswer(200, {{"session", *session}});
  }
  // alreadyUsed and noRandomness return inside the switch; wrongToken, and any value the switch
  // does not name, reach the 403 below.
  switch (std::get<ExchangeRefusal>(exchanged)) {
    case ExchangeRefusal::alreadyUsed:
      return reasonAnswer(403,
                          "the printed address has been used already: it lets one browser in, "
                          "once; restart 'vortanex --serve' for a new one");
    case ExchangeRefusal::noRandomness:
      return reasonAnswer(503, "the server cannot read the system's random source");
    case ExchangeRefusal::wrongToken:
      break;
  }
  return reasonAnswer(403, "that is not the token of the address this server printed");
}

WebResponse ExplorerGateAnswers::downloadLinkAnswer(AccessKeys& keys, const Parameters& form,
                                                    AccessKeys::Clock::time_point now) const {
  const std::optional<std::string> path = single(form, "path");
  const std::optional<std::string> query = single(form, "query");
  // rfind at position 0 tests only the prefix: "/download/sheet.pdf" passes, "/api/design" and
  // "/x/download/" do not. The query must be present but may be empty.
  if (!path || path->rfind("/download/", 0) != 0 || !query) {
    return reasonAnswer(400, "a download link is asked for with one /download/ path and one query");
  }
  // Decoded now, so a broken escape is refused here instead of when the link is followed.
  std::optional<Parameters> parameters = decodeForm(*query);
  if (!parameters) return reasonAnswer(400, "a broken %-escape in the download's query");
  // The stored request is a GET whatever method asked for the link.
  WebRequest download;
  download.method = "GET";
  download.path = *path;
  download.parameters = std::move(*parameters);
  const std::optional<std::string> link = keys.newLink(std::move(download), now);
  // Making a link needs randomness like the session does, hence the same 503.
  if (!link) return reasonAnswer(503, "the server cannot read the system's random source");
  return jsonAnswer(200, {{"link", *link}});
}

WebResponse ExplorerGateAnswers::goneLinkAnswer() const {
  return reasonAnswer(403,
                      "this download link has been used or is too old; download again from the "
                      "explorer's page");
}

WebResponse ExplorerGateAnswers::notLetInAnswer() const {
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

}  // namespace vortanex::web
