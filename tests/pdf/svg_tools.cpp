/*
 * Reads SVG pictures back for tests. `probeSvg` runs a Python script, whose path is the
 * compiled-in `VORTANEX_SVG_PROBE`, and parses its line-based report of size, glyph count and
 * strokes. `renderSvgs` puts several SVGs as images on one HTML page and takes a single headless
 * Chromium screenshot. It loads the PNG through cairo and cuts it back into one `ColourImage` per
 * SVG. `saveFile` writes the page and the pictures, throwing when writing fails.
 */
#include "svg_tools.h"

#include <cairo.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pdf_tools.h"

namespace vortanex::testing {

SvgSummary probeSvg(const std::string& path) {
  // Standard error is merged into the output, so the exception message carries the parser's
  // complaint.
  const ToolResult probe = runTool("python3 '" VORTANEX_SVG_PROBE "' '" + path + "' 2>&1");
  if (probe.status != 0) throw std::runtime_error("not a well-formed SVG: " + probe.output);
  SvgSummary summary;
  std::istringstream lines(probe.output);
  std::string line;
  // Each line starts with a keyword, and lines of other kinds are skipped. A later "size" or
  // "glyphs" line overwrites the earlier one, while "stroke" lines add up.
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "size") {
      words >> summary.width >> summary.height;
      // The view box holds spaces, so it takes the rest of the line after the leading whitespace.
      std::getline(words >> std::ws, summary.viewBox);
    } else if (kind == "glyphs") {
      words >> summary.glyphs;
    } else if (kind == "stroke") {
      SvgStroke stroke;
      words >> stroke.colour >> stroke.dash >> stroke.width;
      summary.strokes.push_back(stroke);
    }
  }
  return summary;
}

int ColourImage::grey(int x, int y) const {
  const std::uint32_t p = at(x, y);
  // A plain mean of the three channels, truncated: (255, 0, 0) gives 85.
  return static_cast<int>(((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff)) / 3;
}

namespace {

ColourImage readPng(const std::string& png) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
  // The surface is destroyed before throwing, so a failed read leaves nothing allocated.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw std::runtime_error("no screenshot in " + png);
  }
  // Flushing makes any pending drawing visible before the pixel data is read directly.
  cairo_surface_flush(surface);
  ColourImage image;
  image.width = cairo_image_surface_get_width(surface);
  image.height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // In these two cairo formats each pixel is one native 32-bit word; masking drops the top byte
  // and leaves 0xRRGGBB. Pixels of any other format are stored as 0.
  const bool rgb = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ||
                   cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  for (int y = 0; y < image.height; ++y) {
    // Rows are addressed by stride, which may be larger than four bytes times the width.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    // The screenshot is opaque: no pixel is premultiplied by anything but 1.
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(rgb ? row[x] & 0xffffffu : 0);
  }
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace

std::vector<ColourImage> renderSvgs(const std::vector<std::string>& svgPaths, int width,
                                    const std::vector<int>& heights, const std::string& folder) {
  // Zero margin and block images stack the pictures with no gaps, so each one starts at the sum of
  // the heights above it.
  std::string page = "<!DOCTYPE html><html><body style=\"margin:0\">";
  int total = 0;
  for (std::size_t i = 0; i < svgPaths.size(); ++i) {
    // `heights` needs at least as many entries as `svgPaths`.
    page += "<img style=\"display:block\" src=\"file://" + svgPaths[i] + "\" width=\"" +
            std::to_string(width) + "\" height=\"" + std::to_string(heights[i]) + "\">";
    total += heights[i];
  }
  page += "</body></html>";
  const std::string html = folder + "/pictures.html";
  const std::string png = folder + "/pictures.png";
  saveFile(html, page);
  // The window is `width` by the summed heights, so one screenshot covers every image. Scale
  // factor 1 keeps one device pixel per CSS pixel, and `timeout` ends a hung browser after 120
  // seconds.
  const std::string command =
      "timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
      "--force-device-scale-factor=1 --user-data-dir='" +
      folder + "/browser' --window-size=" + std::to_string(width) + "," + std::to_string(total) +
      " --screenshot='" + png + "' 'file://" + html + "' >/dev/null 2>&1";
  if (runTool(command).status != 0) throw std::runtime_error("the browser failed: " + command);
  const ColourImage whole = readPng(png);
  // This size check keeps the slicing below inside `whole.pixels`.
  if (whole.width != width || whole.height != total) {
    throw std::runtime_error("the screenshot is " + std::to_string(whole.width) + " by " +
                             std::to_string(whole.height));
  }
  std::vector<ColourImage> images;
  int top = 0;
  for (int height : heights) {
    ColourImage image;
    image.width = width;
    image.height = height;
    // Image i takes rows `top` through `top` + height - 1 of the screenshot.
    const auto from = whole.pixels.begin() + static_cast<std::ptrdiff_t>(top) * width;
    image.pixels.assign(from, from + static_cast<std::ptrdiff_t>(height) * width);
    images.push_back(std::move(image));
    top += height;
  }
  return images;
}

void saveFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  // Checked after writing, so a failure to open and a failure to write both throw.
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace vortanex::testing
