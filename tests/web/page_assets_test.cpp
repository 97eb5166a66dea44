/*
 * Checks pageAsset against the page source directory given by VORTANEX_PAGE_DIR. Each expected
 * path must serve its file byte for byte with the listed content type. Every file in the directory
 * must appear in the expected table, and near-miss paths must give nothing. One table serves both
 * directions, so a new page file needs a new row here.
 */
#include "web/page_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vortanex::web {
namespace {

std::string sourceFile(const std::string& name) {
  // Read in binary so the comparison with the served body is exact. A missing file fails the
  // current test but still yields an empty string.
  std::ifstream file(std::string(VORTANEX_PAGE_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

struct Expected {
  std::string path;
  std::string file;
  std::string contentType;
};

const std::vector<Expected>& expectedAssets() {
  static const std::vector<Expected> expected = {
      {"/", "index.html", "text/html; charset=utf-8"},
      {"/explorer.css", "explorer.css", "text/css"},
      {"/explorer.js", "explorer.js", "text/javascript"},
      {"/explorer_address.js", "explorer_address.js", "text/javascript"},
      {"/explorer_design.js", "explorer_design.js", "text/javascript"},
      {"/explorer_table.js", "explorer_table.js", "text/javascript"},
      {"/explorer_charts.js", "explorer_charts.js", "text/javascript"},
      {"/explorer_sheet.js", "explorer_sheet.js", "text/javascript"},
  };
  return expected;
}

TEST(PageAssets, EachPathGivesItsFileFromTheSourceTreeWithItsContentType) {
  for (const Expected& e : expectedAssets()) {
    const std::optional<WebResponse> response = pageAsset(e.path);
    ASSERT_TRUE(response) << e.path;
    EXPECT_EQ(response->status, 200) << e.path;
    EXPECT_EQ(response->contentType, e.contentType) << e.path;
    const std::string bytes = sourceFile(e.file);
    // Requiring more than 100 bytes keeps an empty read from passing against an empty served body.
    EXPECT_GT(bytes.size(), 100u) << e.file;
    EXPECT_TRUE(response->body == bytes) << e.path << " differs from " << e.file;
  }
}

TEST(PageAssets, EveryFileOfThePageDirectoryIsServed) {
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VORTANEX_PAGE_DIR)) {
    const std::string name = entry.path().filename().string();
    ++files;
    const auto served = std::find_if(expectedAssets().begin(), expectedAssets().end(),
                                     [&](const Expected& e) { return e.file == name; });
    EXPECT_NE(served, expectedAssets().end())
        << name << " is in the page's directory but not served";
  }
  // Together with the lookup above, equal counts (eight rows, eight files) show that no listed
  // file is missing from the directory.
  EXPECT_EQ(files, expectedAssets().size());
}

TEST(PageAssets, OtherPathsAreNotThePage) {
  // Each path differs from a served one only by case, a prefix, a suffix, a trailing slash or a
  // missing leading slash, so matching must be exact.
  for (const char* path :
       {"/index.html", "/explorer.js/", "/api/design", "", "/EXPLORER.CSS", "/page/explorer.css",
        "explorer.css", "/explorer_sheet", "/explorer_.js"}) {
    EXPECT_FALSE(pageAsset(path)) << path;
  }
}

}  // namespace
}  // namespace vortanex::web
