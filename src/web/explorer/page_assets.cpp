/*
 * Maps each path of the explorer's page to a file carried in the program and its content type,
 * through the fixed table assets. pageAsset finds the path in the table and answers with the
 * file's bytes; isPagePath only asks whether the path is listed, so it is true for a listed path
 * even when pageFile would not find its file. /favicon.ico is answered with the same SVG as
 * /favicon.svg.
 */
#include "web/explorer/page_assets.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "web/explorer/page_files.h"

namespace vortanex::web {
namespace {

struct Asset {
  std::string_view path;
  std::string_view file;
  std::string_view contentType;
};

// Paths are compared exactly, with no query or trailing slash allowed; each path is listed once,
// so the first match is the only one.
constexpr Asset assets[] = {
    {"/", "index.html", "text/html; charset=utf-8"},
    {"/explorer.css", "explorer.css", "text/css"},
    {"/explorer.js", "explorer.js", "text/javascript"},
    {"/explorer_state.js", "explorer_state.js", "text/javascript"},
    {"/explorer_address.js", "explorer_address.js", "text/javascript"},
    {"/explorer_design.js", "explorer_design.js", "text/javascript"},
    {"/explorer_table.js", "explorer_table.js", "text/javascript"},
    {"/explorer_cases.js", "explorer_cases.js", "text/javascript"},
    {"/explorer_charts.js", "explorer_charts.js", "text/javascript"},
    {"/explorer_sheet.js", "explorer_sheet.js", "text/javascript"},
    {"/explorer_steps.js", "explorer_steps.js", "text/javascript"},
    {"/explorer_check.js", "explorer_check.js", "text/javascript"},
    {"/explorer_session.js", "explorer_session.js", "text/javascript"},
    {"/favicon.svg", "favicon.svg", "image/svg+xml"},
    {"/favicon.ico", "favicon.svg", "image/svg+xml"},
};

}  // namespace

std::optional<WebResponse> pageAsset(std::string_view path) {
  for (const Asset& asset : assets) {
    if (asset.path != path) continue;
    const std::optional<std::string_view> bytes = pageFile(asset.file);
    // A listed path whose file the program does not carry answers nothing, like an unknown path.
    if (!bytes) return std::nullopt;
    WebResponse response;
    response.contentType = std::string(asset.contentType);
    // The bytes are copied into the response body.
    response.body = std::string(*bytes);
    // A rebuilt program may carry another page under the same path.
    response.headers.emplace_back("Cache-Control", "no-cache");
    return response;
  }
  return std::nullopt;
}

bool isPagePath(std::string_view path) {
  return std::any_of(std::begin(assets), std::end(assets),
                     [path](const Asset& asset) { return asset.path == path; });
}

}  // namespace vortanex::web
