#pragma once

#include <string>
#include <vector>

// The system's PDF tools, run through the shell, their standard output returned.
namespace vortanex::testing {

struct ToolResult {
  int status = -1;  // the exit status, -1 when the tool did not end normally
  std::string output;
};

ToolResult runTool(const std::string& command);

std::vector<std::string> wordsOf(const std::string& text);

// A word of `pdftotext -bbox` output, in points from the top left corner of its page.
struct PlacedWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
std::vector<PlacedWord> placedWords(const std::string& pdf, int page);

// pdfinfo: the number of pages, -1 when pdfinfo fails; each page's width and height in points.
int pageCount(const std::string& pdf);
struct PageSize {
  double width = 0;
  double height = 0;
  friend bool operator==(const PageSize&, const PageSize&) = default;
};
std::vector<PageSize> pageSizes(const std::string& pdf);

// qpdf --json: the bookmarks at the top of the outline, with the pages (from 1) they open.
struct Bookmark {
  int page = 0;
  std::string title;
  friend bool operator==(const Bookmark&, const Bookmark&) = default;
};
std::vector<Bookmark> bookmarks(const std::string& pdf);

// `pdftotext -raw` of one page.
std::string pageText(const std::string& pdf, int page);

// One page rendered at 72 dots per inch in grey, a pixel per point.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // row by row, 0 black, 255 white
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
GreyImage renderPage(const std::string& pdf, int page, const std::string& folder);

}  // namespace vortanex::testing
