/*
 * Sizes pass through page.leastText, so screen pictures enlarge small text. Positions come from
 * cairo's advance widths, and rotated text is centred on its anchor.
 */
#include "pdf/chart_text.h"

#include <algorithm>
#include <iterator>
#include <numbers>

namespace vortanex::pdf {

void setDash(cairo_t* cr, std::initializer_list<double> pattern) {
  // The offset is always 0. An empty pattern turns dashing off.
  cairo_set_dash(cr, std::data(pattern), static_cast<int>(pattern.size()), 0);
}

double textSizeOf(const ChartPage& page, double size) {
  return std::max(size, page.leastText);
}

void setTextSize(cairo_t* cr, const ChartPage& page, double size) {
  cairo_set_font_size(cr, textSizeOf(page, size));
}

double textWidth(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // The advance is used, not the inked width, so centring balances the pen's own movement.
  return extents.x_advance;
}

void showText(cairo_t* cr, const std::string& text, double x, double y, Align align) {
  const double width = textWidth(cr, text);
  if (align == Align::centre) x -= width / 2;
  if (align == Align::right) x -= width;
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void showUpwards(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // In cairo's y-down space, -π/2 makes the text read bottom to top around (x, y).
  cairo_rotate(cr, -std::numbers::pi / 2);
  showText(cr, text, 0, 0, Align::centre);
  cairo_restore(cr);
}

void showDownwards(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, std::numbers::pi / 2);
  showText(cr, text, 0, 0, Align::centre);
  cairo_restore(cr);
}

std::string feetAndInches(int totalInches) {
  return std::to_string(totalInches / 12) + "'" + std::to_string(totalInches % 12) + "\"";
}

}  // namespace vortanex::pdf
