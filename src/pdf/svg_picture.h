#pragma once

#include <cairo.h>

#include <functional>
#include <string>

// A picture drawn on cairo's SVG surface, kept in memory: a whole SVG document.
namespace vortanex::pdf {

// `width` by `height` CSS pixels on white, drawn by `draw` in pixels from the top left corner.
// Throws std::bad_alloc when memory runs out, std::runtime_error when the drawing fails.
std::string svgPicture(double width, double height, const std::function<void(cairo_t*)>& draw);

}  // namespace vortanex::pdf
