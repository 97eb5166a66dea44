#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "web/http/web_exchange.h"

// The parameters of a query string or of a form body (application/x-www-form-urlencoded).
namespace vortanex::web {

// Splits at '&', then each piece at its first '='; '+' is a blank and "%HH" the byte HH.
// Empty pieces are skipped; a piece without '=' has an empty value.
//   "wheel=16+20&cover=2" -> {wheel: "16 20", cover: "2"}
//   "a=%2C%41"            -> {a: ",A"}
//   "a=%4"  "a=%G1"       -> nullopt (a broken escape)
// The decoded bytes are not checked here: a value may hold any byte, NUL included.
std::optional<Parameters> decodeForm(std::string_view text);

// The part of a request target before its '?', and the part after it (empty without one).
std::pair<std::string_view, std::string_view> splitTarget(std::string_view target);

}  // namespace vortanex::web
