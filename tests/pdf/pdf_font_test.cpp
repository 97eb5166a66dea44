// The report font: looked up, opened and checked once, before any document is made; a font
// that fails while a document is drawn fails that document.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "design/case_constants.h"
#include "pdf/monospace_font.h"
#include "pdf_run.h"

namespace vortanex::testing {
namespace {

// The sanitizers' runtime checks whether memory can be read by writing it to a pipe of its
// own, so under them a check of a pointer needs two free descriptors.
#ifdef __SANITIZE_ADDRESS__
constexpr int sanitizerDescriptors = 2;
#else
constexpr int sanitizerDescriptors = 0;
#endif

// No descriptor but `spare` can be opened while it lives: the soft limit is the lowest free
// descriptor plus `spare`.
class NoFreeDescriptor {
 public:
  explicit NoFreeDescriptor(int spare = 0) {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit tight = saved_;
    tight.rlim_cur = static_cast<rlim_t>(lowestFree + spare);
    ::setrlimit(RLIMIT_NOFILE, &tight);
  }
  ~NoFreeDescriptor() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
  NoFreeDescriptor(const NoFreeDescriptor&) = delete;
  NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;

 private:
  rlimit saved_{};
};

// Every printable character, a report page at a time.
void drawEveryCharacter(PdfDocument& pdf) {
  std::string all;
  for (char c = '!'; c <= '~'; ++c) all.push_back(c);
  pdf.beginCase(caseA, computeCaseConstants(caseA));
  pdf.record("1" + all);
  pdf.record("0" + all);
  pdf.record("1" + all);
}

TEST(PdfFont, ALookedUpFontDrawsWithoutOpeningAnythingMore) {
  LinkedPdfDocuments documents;
  ASSERT_EQ(documents.problem(), "");
  std::string bytes;
  NoFreeDescriptor noneLeft(sanitizerDescriptors);
  auto pdf = documents.make(
      [&](std::string_view more) {
        bytes += more;
        return 0;
      },
      "font kept", pdfInstant, 1);
  drawEveryCharacter(*pdf);
  EXPECT_EQ(pdf->finish(), 0) << pdf->failureText();
  EXPECT_NE(bytes.find("/FontFile2"), std::string::npos);  // embedded, outlines and all
}

TEST(PdfFont, AFontFileThatCannotBeOpenedIsAProblemOfTheLookup) {
  // fontconfig reads its configuration and caches first, as at the start of a run.
  ASSERT_NE(pdf::findFontFace(pdf::reportFontFamily).face, nullptr);
  pdf::FontLookup lookup;
  {
    NoFreeDescriptor noneLeft;
    lookup = pdf::findFontFace(pdf::reportFontFamily);
  }
  EXPECT_EQ(lookup.face, nullptr);
  EXPECT_NE(lookup.problem.find("cannot be opened: Too many open files"), std::string::npos)
      << lookup.problem;
  EXPECT_NE(lookup.problem.find(lookup.file), std::string::npos) << lookup.problem;
}

// A font whose glyph of one character cannot be drawn.
constexpr const char* failingGlyphKey = "vortanex failing glyph";
cairo_user_data_key_t failingGlyph;

cairo_status_t renderGlyph(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr,
                           cairo_text_extents_t* extents) {
  const auto* failing = static_cast<const char*>(
      cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &failingGlyph));
  if (glyph == static_cast<unsigned char>(*failing)) return CAIRO_STATUS_USER_FONT_ERROR;
  extents->x_advance = 0.6;
  cairo_rectangle(cr, 0.1, -0.7, 0.4, 0.7);
  cairo_fill(cr);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t glyphOfCharacter(cairo_scaled_font_t*, unsigned long unicode, unsigned long* glyph) {
  *glyph = unicode;
  return CAIRO_STATUS_SUCCESS;
}

pdf::FontLookup fontFailingAt(const char* character) {
  pdf::FontLookup lookup;
  lookup.face.reset(cairo_user_font_face_create());
  cairo_user_font_face_set_render_glyph_func(lookup.face.get(), renderGlyph);
  cairo_user_font_face_set_unicode_to_glyph_func(lookup.face.get(), glyphOfCharacter);
  cairo_font_face_set_user_data(lookup.face.get(), &failingGlyph, const_cast<char*>(character),
                                nullptr);
  lookup.file = failingGlyphKey;
  return lookup;
}

struct FontFailure {
  const char* name;
  const char* character;  // the one the font cannot draw
};

void PrintTo(const FontFailure& failure, std::ostream* out) {
  *out << failure.name;
}

class PdfFontFailure : public ::testing::TestWithParam<FontFailure> {};

TEST_P(PdfFontFailure, FailsTheDocument) {
  const pdf::FontLookup font = fontFailingAt(GetParam().character);
  PdfReport pdf([](std::string_view) { return 0; }, "failing font", pdfInstant, 1, font);
  drawEveryCharacter(pdf);
  EXPECT_EQ(pdf.finish(), EIO);
  EXPECT_NE(pdf.failureText().find("the PDF cannot be made"), std::string::npos)
      << pdf.failureText();
}

INSTANTIATE_TEST_SUITE_P(Moments, PdfFontFailure,
                         ::testing::Values(FontFailure{"whenSized", "M"},
                                           FontFailure{"whileDrawing", "Q"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortanex::testing
