#include "pdf/monospace_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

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

}  // namespace

FontLookup findFontFace(std::string_view family) {
  FontLookup lookup;
  const std::string wanted(family);
  lookup.problem = "fontconfig finds no font of the family \"" + wanted + "\"";
  if (FcInit() != FcTrue) {
    lookup.problem = "fontconfig cannot be set up";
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

  // cairo keeps its own copy of the pattern.
  FontFaceHandle face(cairo_ft_font_face_create_for_pattern(match.get()));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    lookup.problem = "the font file " + lookup.file + " cannot be used";
    return lookup;
  }
  lookup.face = std::move(face);
  lookup.problem.clear();
  return lookup;
}

}  // namespace vortanex::pdf
