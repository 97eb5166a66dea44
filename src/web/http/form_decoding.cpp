/*
 * Decodes URL-encoded name=value pairs into an ordered list, and splits a request target at its
 * query. One broken escape anywhere fails the whole form.
 */
#include "web/http/form_decoding.h"

namespace vortanex::web {
namespace {

// Accepts digits in either case, and gives -1 for anything else.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> decodeComponent(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // '+' becomes a blank before escapes are read, so only "%2B" yields a literal plus.
    if (c == '+') {
      decoded += ' ';
    } else if (c == '%') {
      // An escape needs two more characters: for "%4" at the end, i + 2 equals the size, which is
      // refused.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hexDigit(text[i + 1]);
      const int low = hexDigit(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // For example, "%7e" gives 7 * 16 + 14 = 126.
      decoded += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      decoded += c;
    }
  }
  return decoded;
}

}  // namespace

std::optional<Parameters> decodeForm(std::string_view text) {
  Parameters parameters;
  while (!text.empty()) {
    const std::size_t end = text.find('&');
    const std::string_view piece = text.substr(0, end);
    // A trailing '&' or "&&" leaves empty pieces, which are skipped below.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (piece.empty()) continue;
    const std::size_t equals = piece.find('=');
    std::optional<std::string> name = decodeComponent(piece.substr(0, equals));
    std::optional<std::string> value = decodeComponent(
        equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1));
    if (!name || !value) return std::nullopt;
    // Repeated names are all kept, in the order they came.
    parameters.emplace_back(std::move(*name), std::move(*value));
  }
  return parameters;
}

std::pair<std::string_view, std::string_view> splitTarget(std::string_view target) {
  const std::size_t question = target.find('?');
  // Only the first '?' splits, so any later one stays in the query.
  if (question == std::string_view::npos) return {target, {}};
  return {target.substr(0, question), target.substr(question + 1)};
}

}  // namespace vortanex::web
