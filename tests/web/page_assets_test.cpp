#include "web/page_assets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace vortanex::web {
namespace {

std::string sourceFile(const std::string& name) {
  std::ifstream file(std::string(VORTANEX_PAGE_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TEST(PageAssets, EachPathGivesItsFileFromTheSourceTreeWithItsContentType) {
  struct Expected {
    std::string path;
    std::string file;
    std::string contentType;
  };
  const Expected expected[] = {
      {"/", "index.html", "text/html; charset=utf-8"},
      {"/explorer.css", "explorer.css", "text/css"},
      {"/explorer.js", "explorer.js", "text/javascript"},
  };
  for (const Expected& e : expected) {
    const std::optional<WebResponse> response = pageAsset(e.path);
    ASSERT_TRUE(response) << e.path;
    EXPECT_EQ(response->status, 200) << e.path;
    EXPECT_EQ(response->contentType, e.contentType) << e.path;
    const std::string bytes = sourceFile(e.file);
    EXPECT_GT(bytes.size(), 100u) << e.file;
    EXPECT_TRUE(response->body == bytes) << e.path << " differs from " << e.file;
  }
}

TEST(PageAssets, OtherPathsAreNotThePage) {
  for (const char* path : {"/index.html", "/explorer.js/", "/api/design", "", "/EXPLORER.CSS",
                           "/page/explorer.css", "explorer.css"}) {
    EXPECT_FALSE(pageAsset(path)) << path;
  }
}

}  // namespace
}  // namespace vortanex::web
