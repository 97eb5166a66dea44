/*
 * Checks that the page's files are served byte for byte from the source tree at VORTANEX_PAGE_DIR.
 * expectedAssets maps each path to its file and content type, and the tests check that every file
 * in that directory is listed and served. Paths outside the list are checked to be refused by both
 * pageAsset and isPagePath. scriptImports reads each script's static imports, and a depth-first
 * walk over them fails on any circle.
 */
#include "web/explorer/page_assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vortanex::web {
namespace {

// Reads a page file whole, in binary. A file that cannot be opened fails the current test and
// yields an empty string.
std::string sourceFile(const std::string& name) {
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

// Built once and shared by every test. /favicon.ico maps to the same file as /favicon.svg, so two
// paths name one file.
const std::vector<Expected>& expectedAssets() {
  static const std::vector<Expected> expected = {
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
      // Where browsers look for an icon unasked: never a 404.
      {"/favicon.ico", "favicon.svg", "image/svg+xml"},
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
    // The size floor keeps an empty or stub file from passing the byte comparison.
    EXPECT_GT(bytes.size(), 100u) << e.file;
    EXPECT_TRUE(response->body == bytes) << e.path << " differs from " << e.file;
    EXPECT_TRUE(isPagePath(e.path)) << e.path;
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
  std::set<std::string> served;
  for (const Expected& e : expectedAssets()) served.insert(e.file);
  // The first loop shows each directory file is listed. Equal counts then show each listed file
  // exists; the set counts favicon.svg once despite its two paths.
  EXPECT_EQ(files, served.size());
}

// The scripts' static imports ("./name.js"), each script's list in the order written.
std::map<std::string, std::vector<std::string>> scriptImports() {
  std::map<std::string, std::vector<std::string>> imports;
  // Matches only a static import from a sibling "./name.js" in double quotes, at most one per
  // line. Single quotes and subdirectories are not read.
  const std::regex importLine(R"(^\s*import\b[^;]*?from\s*"\./([A-Za-z0-9_]+\.js)\";?)");
  for (const auto& entry : std::filesystem::directory_iterator(VORTANEX_PAGE_DIR)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".js") continue;
    // Every script gets an entry even with no imports, so the map's keys are exactly the scripts
    // that exist.
    std::vector<std::string>& list = imports[name];
    std::istringstream lines(sourceFile(name));
    for (std::string line; std::getline(lines, line);) {
      std::smatch match;
      if (std::regex_search(line, match, importLine)) list.push_back(match[1]);
    }
  }
  return imports;
}

// Each script's imports go one way: from the wiring down to the page's state, never round.
TEST(PageAssets, TheScriptsImportEachOtherWithoutACircle) {
  const auto imports = scriptImports();
  ASSERT_EQ(imports.at("explorer_state.js").size(), 0u) << "the page's state imports nothing";
  for (const auto& [name, list] : imports) {
    const std::string text = sourceFile(name);
    EXPECT_EQ(text.find("import("), std::string::npos) << name << " imports at run time";
    EXPECT_FALSE(std::regex_search(text, std::regex(R"((window|globalThis)\.\w+\s*=[^=])")))
        << name << " reaches round through a global";
    // Each import must name a script in the directory; the walk below skips any that do not.
    for (const std::string& target : list) EXPECT_TRUE(imports.count(target)) << name << " -> " << target;
  }
  // A depth-first walk. A name reached while it is still marked 1 closes a circle, and path then
  // reads like "a.js -> b.js -> a.js".
  std::map<std::string, int> state;  // 1 being visited, 2 done
  std::function<void(const std::string&, std::string)> visit = [&](const std::string& name,
                                                                   std::string path) {
    path += name;
    if (state[name] == 1) {
      ADD_FAILURE() << "import circle: " << path;
      return;
    }
    if (state[name] == 2) return;
    state[name] = 1;
    for (const std::string& target : imports.at(name)) {
      if (imports.count(target)) visit(target, path + " -> ");
    }
    state[name] = 2;
  };
  // Starting from every script reaches parts that nothing imports. A script already done returns
  // at once.
  for (const auto& entry : imports) visit(entry.first, "");
}

TEST(PageAssets, OtherPathsAreNotThePage) {
  for (const char* path :
       {"/index.html", "/explorer.js/", "/api/design", "", "/EXPLORER.CSS", "/page/explorer.css",
        "explorer.css", "/explorer_sheet", "/explorer_.js"}) {
    // Case, a trailing slash, a missing slash, a directory prefix and a partial name are all
    // refused by both functions.
    EXPECT_FALSE(pageAsset(path)) << path;
    EXPECT_FALSE(isPagePath(path)) << path;
  }
}

}  // namespace
}  // namespace vortanex::web
