#pragma once

#include <cstdint>
#include <string>
#include <vector>

// SVG pictures read back: their structure through Python's XML parser, their pixels through
// a headless browser's screenshot.
namespace vortanex::testing {

struct SvgStroke {
  std::string colour;  // as the document writes it: rgb(0%,45%,70%)
  std::string dash;    // - for a solid line
  double width = 0;
};

struct SvgSummary {
  std::string width;  // with its unit: 960px
  std::string height;
  std::string viewBox;
  int glyphs = 0;  // glyphs drawn that have an outline
  std::vector<SvgStroke> strokes;
};

// Throws std::runtime_error when the file is not a well-formed SVG document.
SvgSummary probeSvg(const std::string& path);

// A screenshot of `width` by `height` CSS pixels, one pixel each.
struct ColourImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  int grey(int x, int y) const;  // 0 black, 255 white
};

// SVG files of `width` by `heights[i]` CSS pixels each, stacked on one page shown by a single
// start of the browser, given back one image each.
std::vector<ColourImage> renderSvgs(const std::vector<std::string>& svgPaths, int width,
                                    const std::vector<int>& heights, const std::string& folder);

void saveFile(const std::string& path, const std::string& bytes);

}  // namespace vortanex::testing
