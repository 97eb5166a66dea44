#include "web/http/request_gate.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace vortanex::web {
namespace {

namespace http = boost::beast::http;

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
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool knownHost(std::string_view host, const AccessRules& rules) {
  return std::find(rules.hosts.begin(), rules.hosts.end(), lowercase(host)) != rules.hosts.end();
}

bool knownHostHeader(const HttpRequest& request, const AccessRules& rules) {
  const auto range = request.equal_range(http::field::host);
  if (std::distance(range.first, range.second) != 1) return false;
  return knownHost(view(range.first->value()), rules);
}

// The credential of "Authorization: Bearer VALUE", "" when there is none or more than one.
std::string_view bearer(const HttpRequest& request) {
  const auto range = request.equal_range(http::field::authorization);
  if (std::distance(range.first, range.second) != 1) return {};
  const std::string_view value = trimmed(view(range.first->value()));
  constexpr std::string_view scheme = "bearer ";
  if (value.size() <= scheme.size() || lowercase(value.substr(0, scheme.size())) != scheme) {
    return {};
  }
  return trimmed(value.substr(scheme.size()));
}

// The target as a path and query: the origin form as it came, the absolute form
// ("http://HOST:PORT/path") only for this server's own address; nullopt for any other.
std::optional<std::string_view> originForm(std::string_view target, const AccessRules& rules) {
  constexpr std::string_view scheme = "http://";
  if (target.size() < scheme.size() || lowercase(target.substr(0, scheme.size())) != scheme) {
    return target;
  }
  const std::string_view rest = target.substr(scheme.size());
  const std::size_t end = std::min(rest.find('/'), rest.find('?'));
  if (!knownHost(rest.substr(0, end), rules)) return std::nullopt;
  if (end == std::string_view::npos) return std::string_view("/");
  // "http://host?x" (no path before the query) is left to be refused as not a path.
  return rest.substr(end);
}

bool isFormType(std::string_view type) {
  const std::string media = lowercase(trimmed(type.substr(0, type.find(';'))));
  return media == "application/x-www-form-urlencoded";
}

// The form of a POST: its body, whose type must be a form when it is named.
std::variant<Parameters, WebResponse> postForm(const HttpRequest& request, std::string_view query) {
  if (!query.empty()) {
    return reasonAnswer(400, "a POST takes its values from its form body, not the query string");
  }
  const auto type = request.find(http::field::content_type);
  if (type != request.end() && !isFormType(view(type->value()))) {
    return reasonAnswer(415, "a POST body must be a form (application/x-www-form-urlencoded)");
  }
  std::optional<Parameters> form = decodeForm(request.body());
  if (!form) return reasonAnswer(400, "a broken %-escape in the form body");
  return std::move(*form);
}

}  // namespace

AccessRules accessRules(const boost::asio::ip::address& host, std::uint16_t port) {
  AccessRules rules;
  rules.hosts = {lowercase(hostAndPort(host, port)), "localhost:" + std::to_string(port)};
  if (port == 80) {
    rules.hosts.push_back(lowercase(urlHost(host)));
    rules.hosts.push_back("localhost");
  }
  return rules;
}

std::variant<WebRequest, WebResponse> admit(const HttpRequest& request, const AccessRules& rules,
                                            const GateAnswers& answers, AccessKeys& keys,
                                            AccessKeys::Clock::time_point now) {
  if (!knownHostHeader(request, rules)) {
    return reasonAnswer(403, "the Host header names another server than this one");
  }
  const http::verb method = request.method();
  if (method != http::verb::get && method != http::verb::head && method != http::verb::post) {
    // Refused as bad input, as every other request the explorer cannot use; Allow still
    // says which methods are.
    WebResponse answer = reasonAnswer(400, "only GET, HEAD and POST are answered here");
    answer.headers.emplace_back("Allow", "GET, HEAD, POST");
    return answer;
  }
  const std::optional<std::string_view> target = originForm(view(request.target()), rules);
  if (!target) return reasonAnswer(400, "the request target names another server than this one");
  const auto [path, query] = splitTarget(*target);
  // A browser reads "//host/" and "/\host/" alike as the address of another server.
  if (path.empty() || path.front() != '/' ||
      (path.size() > 1 && (path[1] == '/' || path[1] == '\\'))) {
    return reasonAnswer(400, "the request target is not a path");
  }
  std::optional<Parameters> queryParameters = decodeForm(query);
  if (!queryParameters) return reasonAnswer(400, "a broken %-escape in the query string");
  const bool post = method == http::verb::post;

  WebRequest forwarded;
  forwarded.method = std::string(request.method_string());
  forwarded.path = std::string(path);
  if (!post && path.rfind("/once/", 0) == 0) {
    // A link stands for its download, once; a HEAD leaves it for the GET.
    std::optional<WebRequest> download = keys.findLink(path, now, method == http::verb::get);
    if (!download) return answers.goneLinkAnswer();
    download->method = forwarded.method;
    return std::move(*download);
  }
  if (post && path == "/api/session") return answers.sessionAnswer(keys, bearer(request));
  // The page holds nothing of a design: it is what asks for the way in.
  const bool page = !post && answers.isPagePath(path);
  if (!page && !keys.admits(bearer(request))) return answers.notLetInAnswer();
  if (!post) {
    forwarded.parameters = std::move(*queryParameters);
    return forwarded;
  }
  std::variant<Parameters, WebResponse> form = postForm(request, query);
  if (auto* refused = std::get_if<WebResponse>(&form)) return std::move(*refused);
  if (path == "/api/download-link") {
    return answers.downloadLinkAnswer(keys, std::get<Parameters>(form), now);
  }
  forwarded.parameters = std::move(std::get<Parameters>(form));
  return forwarded;
}

}  // namespace vortanex::web
