/*
 * Checks each whole request before the routes see it: the Host header against the accepted list,
 * the method, the shape of the target, and a session proved by a cookie that holds the token. A
 * GET with exactly one matching `token` in its query gets a 303 that sets that cookie and sends
 * the browser back to the same path without the token. Every other request needs the cookie; a GET
 * then passes its query on as parameters, and a POST its form body.
 */
#include "web/request_gate.h"

#include <algorithm>
#include <cctype>

#include "web/access_token.h"
#include "web/form_decoding.h"

namespace vortanex::web {
namespace {

namespace http = boost::beast::http;

// No bytes are copied; the view points into the request, which must outlive it.
std::string_view view(boost::beast::string_view text) {
  return {text.data(), text.size()};
}

std::string lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // An empty or all-blank text gives an empty view.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool knownHost(const HttpRequest& request, const AccessRules& rules) {
  const auto range = request.equal_range(http::field::host);
  // Exactly one Host header is accepted, so a request with none or with two is refused.
  if (std::distance(range.first, range.second) != 1) return false;
  // Lowercased before the lookup, so "LOCALHOST:8080" matches the lowercase list.
  const std::string host = lowercase(view(range.first->value()));
  return std::find(rules.hosts.begin(), rules.hosts.end(), host) != rules.hosts.end();
}

// A "Cookie" header holds "name=value" pairs separated by semicolons.
bool holdsValidCookie(const HttpRequest& request, const AccessRules& rules) {
  bool valid = false;
  // Reads every pair of each Cookie field, stopping at the first field with another name.
  for (auto field = request.find(http::field::cookie);
       field != request.end() && field->name() == http::field::cookie; ++field) {
    std::string_view pairs = view(field->value());
    while (!pairs.empty()) {
      const std::size_t end = pairs.find(';');
      const std::string_view pair = trimmed(pairs.substr(0, end));
      pairs = end == std::string_view::npos ? std::string_view() : pairs.substr(end + 1);
      const std::size_t equals = pair.find('=');
      // Pairs without '=' or with another name are skipped; the name must match exactly, case
      // included.
      if (equals == std::string_view::npos || pair.substr(0, equals) != rules.cookieName) continue;
      // Once set, `valid` stays true, so a later pair with a wrong value does not undo a match.
      if (sameSecret(pair.substr(equals + 1), rules.token)) valid = true;
    }
  }
  return valid;
}

// The query without its `token` pieces, each other piece as it came.
std::string queryWithoutToken(std::string_view query) {
  std::string rest;
  while (!query.empty()) {
    const std::size_t end = query.find('&');
    const std::string_view piece = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    const std::optional<Parameters> named = decodeForm(piece);
    // Empty pieces are dropped, and so are `token` pieces; a piece that fails to decode is kept as
    // it came. For example, "a=1&&token=x&b" gives "a=1&b".
    if (piece.empty() || (named && !named->empty() && named->front().first == "token")) continue;
    if (!rest.empty()) rest += '&';
    rest += piece;
  }
  return rest;
}

WebResponse firstVisit(std::string_view path, std::string_view query, const AccessRules& rules) {
  WebResponse answer;
  answer.status = 303;
  answer.contentType = "text/plain; charset=utf-8";
  const std::string rest = queryWithoutToken(query);
  // Location is the path the request asked for, so the token leaves the address bar.
  answer.headers.emplace_back("Location", std::string(path) + (rest.empty() ? "" : "?" + rest));
  answer.headers.emplace_back(
      "Set-Cookie", rules.cookieName + "=" + rules.token + "; HttpOnly; SameSite=Strict; Path=/");
  return answer;
}

bool isFormType(std::string_view type) {
  // Only the media type before any parameter counts, in any case:
  // "Application/X-WWW-Form-Urlencoded; charset=utf-8" passes.
  const std::string media = lowercase(trimmed(type.substr(0, type.find(';'))));
  return media == "application/x-www-form-urlencoded";
}

}  // namespace

AccessRules accessRules(const boost::asio::ip::address& host, std::uint16_t port,
                        std::string token) {
  AccessRules rules;
  // The cookie name carries the port, so servers on two ports of one host keep separate cookies.
  rules.cookieName = "vortanex-" + std::to_string(port);
  rules.token = std::move(token);
  rules.hosts = {lowercase(hostAndPort(host, port)), "localhost:" + std::to_string(port)};
  // Browsers leave out ":80", so on port 80 the bare host and "localhost" are accepted too.
  if (port == 80) {
    rules.hosts.push_back(lowercase(urlHost(host)));
    rules.hosts.push_back("localhost");
  }
  return rules;
}

std::variant<WebRequest, WebResponse> admit(const HttpRequest& request, const AccessRules& rules) {
  if (!knownHost(request, rules)) {
    return reasonAnswer(403, "the Host header names another server than this one");
  }
  const http::verb method = request.method();
  if (method != http::verb::get && method != http::verb::post) {
    // Refused as bad input, as every other request the explorer cannot use; Allow still
    // says which methods are.
    WebResponse answer = reasonAnswer(400, "only GET and POST are answered here");
    answer.headers.emplace_back("Allow", "GET, POST");
    return answer;
  }
  const auto [path, query] = splitTarget(view(request.target()));
  // A browser reads "//host/" and "/\host/" alike as the address of another server.
  if (path.empty() || path.front() != '/' ||
      (path.size() > 1 && (path[1] == '/' || path[1] == '\\'))) {
    return reasonAnswer(400, "the request target is not a path");
  }
  std::optional<Parameters> queryParameters = decodeForm(query);
  // One bad escape refuses the whole request rather than dropping just that parameter.
  if (!queryParameters) return reasonAnswer(400, "a broken %-escape in the query string");
  const bool hasToken =
      std::any_of(queryParameters->begin(), queryParameters->end(),
                  [](const auto& parameter) { return parameter.first == "token"; });
  // On a GET the query token outranks any cookie: a wrong token is refused even when a valid
  // cookie comes with it.
  if (hasToken && method == http::verb::get) {
    const auto tokens =
        std::count_if(queryParameters->begin(), queryParameters->end(),
                      [](const auto& parameter) { return parameter.first == "token"; });
    const auto given =
        std::find_if(queryParameters->begin(), queryParameters->end(),
                     [](const auto& parameter) { return parameter.first == "token"; });
    // Two `token` parameters are refused even when both match.
    if (tokens == 1 && sameSecret(given->second, rules.token)) {
      return firstVisit(path, query, rules);
    }
    return notLetInAnswer();
  }
  // A POST with a token in its query also reaches this point; with a valid cookie it is then
  // refused by the query check below.
  if (!holdsValidCookie(request, rules)) return notLetInAnswer();
  WebRequest forwarded;
  forwarded.method = std::string(request.method_string());
  forwarded.path = std::string(path);
  if (method == http::verb::get) {
    forwarded.parameters = std::move(*queryParameters);
    return forwarded;
  }
  if (!query.empty()) {
    return reasonAnswer(400, "a POST takes its values from its form body, not the query string");
  }
  const auto type = request.find(http::field::content_type);
  // A POST with no Content-Type at all is read as a form.
  if (type != request.end() && !isFormType(view(type->value()))) {
    return reasonAnswer(415, "a POST body must be a form (application/x-www-form-urlencoded)");
  }
  std::optional<Parameters> form = decodeForm(request.body());
  if (!form) return reasonAnswer(400, "a broken %-escape in the form body");
  forwarded.parameters = std::move(*form);
  return forwarded;
}

}  // namespace vortanex::web
