#pragma once

#include <cairo.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "pdf/line_printer.h"

// Sets a report page's lines in the fixed-pitch font, each character at its column.
namespace vortanex::pdf {

class PrintedPageDrawer {
 public:
  // The font is sized so that its advance is the column pitch.
  explicit PrintedPageDrawer(cairo_font_face_t* face);
  ~PrintedPageDrawer();
  PrintedPageDrawer(const PrintedPageDrawer&) = delete;
  PrintedPageDrawer& operator=(const PrintedPageDrawer&) = delete;

  // Characters outside printable ASCII are shown as "?"; blanks leave their column empty.
  // A record wider than the page is cut off at its right edge, as on the printer's paper.
  void draw(cairo_t* cr, std::span<const PrintedLine> lines);
  double fontSize() const { return fontSize_; }
  // CAIRO_STATUS_SUCCESS while the font serves; otherwise why it does not.
  cairo_status_t status() const;

 private:
  cairo_scaled_font_t* font_ = nullptr;
  double fontSize_ = 0;
  cairo_status_t glyphLookup_ = CAIRO_STATUS_SUCCESS;  // of the characters' glyph indices
  std::array<unsigned long, 128> glyphOf_{};           // glyph index by character; '?' where none
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::string text_;
};

}  // namespace vortanex::pdf
