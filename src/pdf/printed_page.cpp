/*
 * Sets a page's printed lines on a cairo context, one glyph per non-blank character at its fixed
 * column. The constructor measures "M" at unit size and scales the font so that its advance equals
 * columnPitch. It then looks up the glyph index of every printable ASCII character once. draw()
 * reuses that table and three scratch buffers for each line. status() reports a failure of either
 * the scaled font or that glyph lookup.
 */
#include "pdf/printed_page.h"

#include "pdf/printer_layout.h"

namespace vortanex::pdf {
namespace {

constexpr char firstPrintable = '!';
constexpr char lastPrintable = '~';

bool printable(char c) {
  return c >= firstPrintable && c <= lastPrintable;
}

// Outlines and advances unhinted: the page is scaled by whoever shows it.
cairo_scaled_font_t* scaledFont(cairo_font_face_t* face, double size) {
  cairo_matrix_t fontMatrix;
  cairo_matrix_t identity;
  cairo_matrix_init_scale(&fontMatrix, size, size);
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
  cairo_font_options_destroy(options);
  return font;
}

}  // namespace

PrintedPageDrawer::PrintedPageDrawer(cairo_font_face_t* face) {
  cairo_scaled_font_t* unit = scaledFont(face, 1);
  cairo_text_extents_t extents;
  cairo_scaled_font_text_extents(unit, "M", &extents);
  cairo_scaled_font_destroy(unit);
  // Example: an "M" advancing 0.6 units at size 1 gives a size of 7.2 / 0.6 = 12 points; a zero or
  // negative advance falls back to 12.
  fontSize_ = extents.x_advance > 0 ? columnPitch / extents.x_advance : 12;
  font_ = scaledFont(face, fontSize_);

  std::string all;
  for (char c = firstPrintable; c <= lastPrintable; ++c) all.push_back(c);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  glyphLookup_ =
      cairo_scaled_font_text_to_glyphs(font_, 0, 0, all.data(), static_cast<int>(all.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr);
  // The table is filled only when all 94 characters from "!" to "~" came back as glyphs, each
  // indexed by its ASCII code.
  if (glyphLookup_ == CAIRO_STATUS_SUCCESS && count == static_cast<int>(all.size())) {
    for (int i = 0; i < count; ++i) glyphOf_[static_cast<std::size_t>(all[i])] = glyphs[i].index;
  }
  cairo_glyph_free(glyphs);
}

PrintedPageDrawer::~PrintedPageDrawer() {
  cairo_scaled_font_destroy(font_);
}

// A failure of the scaled font itself takes precedence over the glyph lookup's status.
cairo_status_t PrintedPageDrawer::status() const {
  const cairo_status_t status = cairo_scaled_font_status(font_);
  return status != CAIRO_STATUS_SUCCESS ? status : glyphLookup_;
}

void PrintedPageDrawer::draw(cairo_t* cr, std::span<const PrintedLine> lines) {
  cairo_save(cr);
  cairo_set_scaled_font(cr, font_);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const PrintedLine& printed : lines) {
    glyphs_.clear();
    clusters_.clear();
    text_.clear();
    // The scratch buffers are cleared per line but keep their capacity, so later lines reuse the
    // memory.
    const double y = baselineY(printed.line);
    for (std::size_t i = 0; i < printed.text.size(); ++i) {
      char c = printed.text[i];
      // A blank emits no glyph, yet later characters keep their columns because x is taken from
      // the index, not from a running pen position.
      if (c == ' ') continue;
      if (!printable(c)) c = '?';
      // text[i] goes to column i + 1; for example, text[3] lands at 46.8 + 3 × 7.2 = 68.4 points.
      glyphs_.push_back(
          {glyphOf_[static_cast<std::size_t>(c)], columnX(static_cast<int>(i) + 1), y});
      // Each cluster pairs one byte with one glyph, so the text extracted from the PDF stays in
      // step with the glyphs shown.
      clusters_.push_back({1, 1});
      text_.push_back(c);
    }
    // A line that is empty or all blanks makes no drawing call.
    if (glyphs_.empty()) continue;
    cairo_show_text_glyphs(cr, text_.data(), static_cast<int>(text_.size()), glyphs_.data(),
                           static_cast<int>(glyphs_.size()), clusters_.data(),
                           static_cast<int>(clusters_.size()), cairo_text_cluster_flags_t{});
  }
  cairo_restore(cr);
}

}  // namespace vortanex::pdf
