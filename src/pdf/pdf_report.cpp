/*
 * Draws a PDF with cairo from two feeds: the report's records, laid out by the line printer as
 * text pages, and each case's span results, drawn as a chart page after the case's text. All state
 * lives in State, whose address the printer's page callback and the surface's write callback hold.
 * The first failure, whether from the writer, the drawing or a missing font, is kept with its
 * text, and after it every feeding call does nothing. finish() ends the surface so its trailer is
 * written; the destructor abandons an unfinished document the same way.
 */
#include "pdf/pdf_report.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "io/system_error.h"
#include "pdf/case_label.h"
#include "pdf/chart_drawing.h"
#include "pdf/chart_geometry.h"
#include "pdf/line_printer.h"
#include "pdf/monospace_font.h"
#include "pdf/printed_page.h"
#include "pdf/printer_layout.h"

namespace vortanex {

struct PdfReport::State {
  State(PdfByteWriter writer, int cases)
      : write(std::move(writer)),
        caseCount(cases),
        printer(pdf::linesPerPage,
                [this](std::span<const pdf::PrintedLine> lines) { showReportPage(lines); }) {}

  ~State() {
    if (cr != nullptr) cairo_destroy(cr);
    if (surface != nullptr) cairo_surface_destroy(surface);
  }

  // Only the first failure counts: later ones change neither the errno nor the text.
  void fail(int errorNumber, std::string why) {
    if (error != 0) return;
    error = errorNumber;
    failureText = std::move(why);
  }

  // After every page and at the end: a failure of the surface, the context or the font
  // that the writer did not cause. Any of them leaves pages blank or the file unfinished.
  void checkDrawing() {
    if (error != 0) return;
    // The first status that is not success is reported: out of memory as ENOMEM, anything else as
    // EIO.
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS && cr != nullptr) status = cairo_status(cr);
    if (status == CAIRO_STATUS_SUCCESS && drawer) status = drawer->status();
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_font_face_status(font.face.get());
    if (status == CAIRO_STATUS_SUCCESS) return;
    fail(status == CAIRO_STATUS_NO_MEMORY ? ENOMEM : EIO,
         std::string("the PDF cannot be made: ") + cairo_status_to_string(status));
  }

  void showReportPage(std::span<const pdf::PrintedLine> lines) {
    if (error != 0) return;
    drawer->draw(cr, lines);
    cairo_show_page(cr);
    // pagesShown counts finished pages, so record() can name the page a bookmark points to.
    ++pagesShown;
    checkDrawing();
  }

  void showChartPage(bool incomplete) {
    const pdf::ChartCaption caption{fields, caseNumber, caseCount, incomplete, failedSpan};
    pdf::drawChart(cr, font.face.get(), pdf::chartGeometry(results), results, caption);
    cairo_show_page(cr);
    ++pagesShown;
    checkDrawing();
  }

  // The surface's stream: bytes to the writer until it first refuses them, then nowhere.
  static cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length);

  PdfByteWriter write;
  int error = 0;
  std::string failureText;
  bool finished = false;
  int caseCount = 0;

  pdf::FontLookup font;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  std::unique_ptr<pdf::PrintedPageDrawer> drawer;
  pdf::LinePrinter printer;
  int pagesShown = 0;

  int caseNumber = 0;
  bool caseOpen = false;
  pdf::CaseFields fields;
  std::vector<SpanResult> results;
  std::optional<SpanLength> failedSpan;  // the open case's span that could not be designed
  bool bookmarkOwed = false;             // the open case's bookmark waits for its first page
};

// The surface is never told of a refusal: its own ways out of a failed stream are not safe
// once the document has bookmarks. After the writer's first refusal the surface's bytes are
// dropped, the report's calls do nothing, and finish() only lets the surface end quietly.
cairo_status_t PdfReport::State::writeBytes(void* closure, const unsigned char* data,
                                            unsigned int length) {
  auto* state = static_cast<PdfReport::State*>(closure);
  // After a failure the bytes are dropped and success is still returned, so cairo runs to its end
  // without ever seeing a failed stream.
  if (state->error != 0) return CAIRO_STATUS_SUCCESS;
  int errorNumber = 0;
  try {
    errorNumber = state->write(std::string_view(reinterpret_cast<const char*>(data), length));
  } catch (const std::bad_alloc&) {
    errorNumber = ENOMEM;  // the writer may not throw through the surface
  } catch (...) {
    // Any other exception is also kept as the document's failure rather than let through the C
    // callback.
    errorNumber = EIO;
  }
  if (errorNumber != 0) {
    state->fail(errorNumber,
                std::string("the PDF cannot be written: ") + systemErrorText(errorNumber));
  }
  return CAIRO_STATUS_SUCCESS;
}

namespace {

// "2009-03-05T09:04:07-08:00": the local time and its offset from UTC, whole minutes.
std::string isoDate(const CivilTime& d) {
  // Example: −28800 s gives −480 minutes, so '-' with 480 written as 08:00; +19800 s gives +05:30.
  // Seconds beyond a whole minute are dropped by the division.
  const int offsetMinutes = d.utcOffsetSeconds / 60;
  const int westOrEast = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", d.year, d.month,
                d.day, d.hour, d.minute, d.second, offsetMinutes < 0 ? '-' : '+', westOrEast / 60,
                westOrEast % 60);
  return text;
}

}  // namespace

PdfReport::PdfReport(PdfByteWriter write, std::string title, CivilTime created, int caseCount,
                     std::string_view fontFamily)
    : PdfReport(std::move(write), std::move(title), created, caseCount,
                pdf::findFontFace(fontFamily)) {}

PdfReport::PdfReport(PdfByteWriter write, std::string title, CivilTime created, int caseCount,
                     const pdf::FontLookup& font)
    : state_(std::make_unique<State>(std::move(write), caseCount)) {
  State& s = *state_;
  // clear() keeps this capacity, so a case of up to spansPerCase rows never reallocates.
  s.results.reserve(spansPerCase);
  // Without a face nothing is made: the error is ENOENT with the lookup's reason, every later call
  // does nothing, and finish() returns it.
  if (!font.face) {
    s.fail(ENOENT, font.problem);
    return;
  }
  // A reference of its own lets the given lookup be destroyed while this document still draws.
  s.font.face.reset(cairo_font_face_reference(font.face.get()));
  s.font.file = font.file;
  s.surface =
      cairo_pdf_surface_create_for_stream(State::writeBytes, &s, pdf::pageWidth, pdf::pageHeight);
  cairo_pdf_surface_set_metadata(s.surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(s.surface, CAIRO_PDF_METADATA_CREATOR, "vortanex");
  cairo_pdf_surface_set_metadata(s.surface, CAIRO_PDF_METADATA_CREATE_DATE,
                                 isoDate(created).c_str());
  s.cr = cairo_create(s.surface);
  s.drawer = std::make_unique<pdf::PrintedPageDrawer>(s.font.face.get());
  // cairo reports a surface or context it could not make through its status rather than by null,
  // so this catches it before any page.
  s.checkDrawing();
}

PdfReport::~PdfReport() {
  // Abandoned unfinished: nothing more reaches the writer.
  if (!state_->finished) {
    // Failing first makes writeBytes drop whatever the surface emits during finish(), and keeps
    // finish() from drawing the open case's chart.
    state_->fail(ECANCELED, "the PDF was abandoned");
    finish();
  }
}

void PdfReport::record(std::string_view record) {
  State& s = *state_;
  if (s.error != 0 || s.finished) return;
  s.printer.print(record);
  // print may have shown a page and failed, hence the error check after it. The bookmark links to
  // the page now open: with 3 pages shown, "page=4".
  if (s.bookmarkOwed && s.printer.pageOpen() && s.error == 0) {
    const std::string link = "page=" + std::to_string(s.pagesShown + 1);
    cairo_pdf_surface_add_outline(s.surface, CAIRO_PDF_OUTLINE_ROOT,
                                  pdf::bookmarkTitle(s.fields, s.caseNumber).c_str(), link.c_str(),
                                  cairo_pdf_outline_flags_t{});
    s.bookmarkOwed = false;
  }
}

void PdfReport::beginCase(const DesignCase& designCase, const CaseConstants& constants) {
  State& s = *state_;
  if (s.error != 0 || s.finished) return;
  ++s.caseNumber;
  s.caseOpen = true;
  s.fields = pdf::caseFields(designCase, constants);
  s.results.clear();
  s.failedSpan.reset();
  s.bookmarkOwed = true;
}

void PdfReport::addRow(const SpanResult& result) {
  State& s = *state_;
  if (s.error != 0 || s.finished || !s.caseOpen) return;
  s.results.push_back(result);
}

void PdfReport::endCase() {
  State& s = *state_;
  if (s.error != 0 || s.finished || !s.caseOpen) return;
  s.caseOpen = false;
  // Ending the text page here puts the chart on a page of its own; a case without rows gets no
  // chart.
  s.printer.endPage();
  if (s.error == 0 && !s.results.empty()) s.showChartPage(false);
}

void PdfReport::caseFailed(const DesignFailure& failure) {
  State& s = *state_;
  if (s.error != 0 || s.finished || !s.caseOpen) return;
  s.failedSpan = failure.span;
}

int PdfReport::finish() {
  State& s = *state_;
  if (s.finished) return s.error;
  s.finished = true;
  if (s.error == 0) s.printer.endPage();
  // A case still open at the end gets a chart of its rows so far, marked incomplete.
  if (s.error == 0 && s.caseOpen && !s.results.empty()) s.showChartPage(true);
  if (s.cr != nullptr) {
    cairo_destroy(s.cr);
    s.cr = nullptr;
  }
  if (s.surface != nullptr) {
    // Finishing writes the rest of the document through writeBytes; the check after it sees any
    // failure in doing so.
    cairo_surface_finish(s.surface);
    s.checkDrawing();
    cairo_surface_destroy(s.surface);
    s.surface = nullptr;
  }
  return s.error;
}

const std::string& PdfReport::failureText() const {
  return state_->failureText;
}

LinkedPdfDocuments::LinkedPdfDocuments(std::string fontFamily)
    : fontFamily_(std::move(fontFamily)) {}

LinkedPdfDocuments::~LinkedPdfDocuments() = default;

std::string LinkedPdfDocuments::problem() {
  std::call_once(lookedUp_, [this] {
    font_ = std::make_unique<pdf::FontLookup>(pdf::findFontFace(fontFamily_));
  });
  return font_->problem;
}

std::unique_ptr<PdfDocument> LinkedPdfDocuments::make(PdfByteWriter write, std::string title,
                                                      CivilTime created, int caseCount) {
  (void)problem();
  return std::make_unique<PdfReport>(std::move(write), std::move(title), created, caseCount,
                                     *font_);
}

}  // namespace vortanex
