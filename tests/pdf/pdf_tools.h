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
