#include "pdf/monospace_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <strings.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <utility>
#include FT_FREETYPE_H

#include "io/file_system.h"
#include "io/system_error.h"
#include "pdf/font_configuration.h"

namespace vortanex::pdf {
namespace {

struct PatternRelease {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternHandle = std::unique_ptr<FcPattern, PatternRelease>;

bool hasFamily(FcPattern* pattern, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  }
  return false;
}

constexpr char firstPrintable = '!';
constexpr char lastPrintable = '~';

// Why the font file cannot serve, read by FreeType on its own so that the reason is known
// (cairo says "out of memory" for any file it cannot open); empty when the file opens and
// the outline of every printable ASCII character it has loads.
std::string fileProblem(const std::string& file, int index) {
  if (const int error = readableFileError(file); error != 0) {
    if (error == ENOMEM) throw std::bad_alloc();
    return "the font file " + file + " cannot be opened: " + systemErrorText(error);
  }
  FT_Library library = nullptr;
  FT_Error error = FT_Init_FreeType(&library);
  if (error == FT_Err_Ok) {
    FT_Face face = nullptr;
    error = FT_New_Face(library, file.c_str(), index, &face);
    for (char c = firstPrintable; error == FT_Err_Ok && c <= lastPrintable; ++c) {
      const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
      if (glyph != 0) error = FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
    }
    if (face != nullptr) FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  if (error == FT_Err_Out_Of_Memory) throw std::bad_alloc();
  if (error != FT_Err_Ok) {
    return "the font file " + file + " is damaged (FreeType error " + std::to_string(error) + ")";
  }
  return {};
}

// Opens the face's file and loads the outline of every printable ASCII character: a file
// that is missing, unreadable or damaged, or no descriptor to open it with, shows here and
// not in the middle of a document. cairo keeps the opened file for as long as the face lives.
cairo_status_t loadPrintableGlyphs(cairo_font_face_t* face) {
  cairo_matrix_t unit;
  cairo_matrix_init_identity(&unit);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_scaled_font_t* font = cairo_scaled_font_create(face, &unit, &unit, options);
  cairo_font_options_destroy(options);
  std::string printable;
  for (char c = firstPrintable; c <= lastPrintable; ++c) printable.push_back(c);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  cairo_status_t status = cairo_scaled_font_text_to_glyphs(
      font, 0, 0, printable.data(), static_cast<int>(printable.size()), &glyphs, &count, nullptr,
      nullptr, nullptr);
  if (status == CAIRO_STATUS_SUCCESS) {
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font, glyphs, count, &extents);
    status = cairo_scaled_font_status(font);
  }
  cairo_glyph_free(glyphs);
  cairo_scaled_font_destroy(font);
  return status;
}

}  // namespace

FontLookup findFontFace(std::string_view family) {
  FontLookup lookup;
  const std::string wanted(family);
  lookup.problem = "fontconfig finds no font of the family \"" + wanted + "\"";
  if (std::string problem = setUpFontConfiguration(); !problem.empty()) {
    lookup.problem = std::move(problem);
    return lookup;
  }

  PatternHandle request(FcNameParse(reinterpret_cast<const FcChar8*>("")));
  if (!request) return lookup;
  FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
  FcPatternAddBool(request.get(), FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());
  FcResult result = FcResultNoMatch;
  PatternHandle match(FcFontMatch(nullptr, request.get(), &result));
  if (!match || result != FcResultMatch || !hasFamily(match.get(), wanted)) return lookup;

  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return lookup;
  lookup.file = reinterpret_cast<const char*>(file);
  int index = 0;
  if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) index = 0;
  lookup.problem = fileProblem(lookup.file, index);
  if (!lookup.problem.empty()) return lookup;

  // cairo keeps its own copy of the pattern.
  FontFaceHandle face(cairo_ft_font_face_create_for_pattern(match.get()));
  cairo_status_t status = cairo_font_face_status(face.get());
  if (status == CAIRO_STATUS_SUCCESS) status = loadPrintableGlyphs(face.get());
  // The file served FreeType a moment ago: here it is memory that ran out.
  if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (status != CAIRO_STATUS_SUCCESS) {
    lookup.problem =
        "the font file " + lookup.file + " cannot be used: " + cairo_status_to_string(status);
    return lookup;
  }
  lookup.face = std::move(face);
  lookup.problem.clear();
  return lookup;
}

}  // namespace vortanex::pdf
