#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>

// The fixed-pitch font of the PDF, found on the system through fontconfig.
namespace vortanex::pdf {

inline constexpr std::string_view reportFontFamily = "DejaVu Sans Mono";

struct FontFaceRelease {
  void operator()(cairo_font_face_t* face) const { cairo_font_face_destroy(face); }
};
using FontFaceHandle = std::unique_ptr<cairo_font_face_t, FontFaceRelease>;

struct FontLookup {
  FontFaceHandle face;  // null when the family is not installed
  std::string file;     // the font file fontconfig chose
  std::string problem;  // why there is no face, for the run's diagnostic
};

// Asks fontconfig for its best match to `family` and accepts it only when the match is of
// that family (fontconfig otherwise substitutes another font), names a font file, and that
// file opens and gives the outline of every printable ASCII character. Throws std::bad_alloc
// when memory runs out on the way.
FontLookup findFontFace(std::string_view family);

}  // namespace vortanex::pdf
