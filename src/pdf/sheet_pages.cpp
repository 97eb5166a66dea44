/*
 * Draws laid-out calculation sheets into a PDF held in memory. sheetsDocument and checkDocument
 * build Headings and a Layout. drawn() then renders each Page on a cairo PDF stream surface whose
 * write callback appends to an Output string. Each page gets the running header with "page i of
 * n", a sheet's first page gets the title block, and then the page's rows follow. Cairo's status
 * is turned into std::bad_alloc for memory and std::runtime_error for any other failure.
 */
#include "pdf/sheet_pages.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "pdf/sheet_layout.h"

namespace vortanex::pdf {
namespace {

using namespace sheet_layout;

void text(cairo_t* cr, double x, double y, const std::string& words, double size = textSize) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, words.c_str());
}

void rule(cairo_t* cr, double x0, double x1, double y) {
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  cairo_stroke(cr);
}

void header(cairo_t* cr, const Heading& h, std::size_t page, std::size_t pageCount) {
  const double right = pageWidth - margin;
  text(cr, margin, margin + lineHeight, h.title);
  // Right-aligns by character count times charWidth, which holds because the face is fixed-pitch;
  // for example, a 20-character stamp starts at 558 − 102 = 456.
  text(cr, right - charWidth * static_cast<double>(h.stamp.size()), margin + lineHeight, h.stamp);
  text(cr, margin, margin + 2 * lineHeight, h.caseLine);
  const std::string number = "page " + std::to_string(page) + " of " + std::to_string(pageCount);
  text(cr, right - charWidth * static_cast<double>(number.size()), margin + 2 * lineHeight, number);
  text(cr, margin, margin + 3 * lineHeight, h.values);
  cairo_set_line_width(cr, 0.6);
  rule(cr, margin, right, margin + 3 * lineHeight + 4);
}

void titleBlock(cairo_t* cr) {
  const double right = pageWidth - margin;
  // The second column of the title block starts at 54 + 504 × 0.62 = 366.48.
  const double middle = margin + (right - margin) * 0.62;
  const double top = headerBottom;
  const char* const labels[][2] = {
      {"Project", nullptr}, {"Designed by", "Date"}, {"Checked by", "Date"}};
  cairo_set_line_width(cr, 0.5);
  for (int i = 0; i < 3; ++i) {
    // Baselines are 1.4 lines apart, at 113.4, 128.8 and 144.2, so they stay within the five lines
    // (to 153) that Layout reserves on a first page.
    const double base = top + (i + 1) * lineHeight * 1.4;
    text(cr, margin, base, labels[i][0]);
    // The "Project" rule runs to the right margin; the signature rules stop 6 points short of the
    // "Date" label.
    rule(cr, margin + 12 * charWidth, labels[i][1] ? middle - 6 : right, base + 1.5);
    if (labels[i][1]) {
      text(cr, middle, base, labels[i][1]);
      rule(cr, middle + 6 * charWidth, right, base + 1.5);
    }
  }
}

struct Output {
  std::string bytes;
  bool outOfMemory = false;
};

// Cairo calls this with each chunk of the PDF as the surface produces it; returning NO_MEMORY puts
// the surface into an error state.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  auto* output = static_cast<Output*>(closure);
  try {
    output->bytes.append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    output->outOfMemory = true;  // no exception may cross the surface
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

void check(cairo_status_t status, const Output& output) {
  // A failed append counts as out of memory even when cairo reports some other status for it.
  if (output.outOfMemory || status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("the sheet cannot be drawn: ") +
                             cairo_status_to_string(status));
  }
}

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// The laid-out pages as a PDF document with this title and creator.
std::string drawn(cairo_font_face_t* face, const Layout& layout, const char* title,
                  const std::string* creator) {
  Output output;
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
      cairo_pdf_surface_create_for_stream(append, &output, pageWidth, pageHeight));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title);
  if (creator != nullptr) {
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, creator->c_str());
  }
  {
    // The context lives in its own scope, so it is checked and destroyed before the surface is
    // finished and the PDF's last bytes are written.
    std::unique_ptr<cairo_t, ContextRelease> cr(cairo_create(surface.get()));
    cairo_set_font_face(cr.get(), face);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
      const Page& page = layout.pages[i];
      header(cr.get(), *page.heading, i + 1, layout.pages.size());
      if (page.first) titleBlock(cr.get());
      for (const auto& [y, row] : page.rows) {
        text(cr.get(), margin + charWidth * row.indent, y, row.text,
             row.heading ? textSize * 1.25 : textSize);
      }
      cairo_show_page(cr.get());
    }
    // Cairo errors stick to the context, so one check after all pages catches a failure on any of
    // them.
    check(cairo_status(cr.get()), output);
  }
  // Finishing writes the rest of the document through append(); only after this are the bytes
  // complete.
  cairo_surface_finish(surface.get());
  check(cairo_surface_status(surface.get()), output);
  return std::move(output.bytes);
}

}  // namespace

std::string sheetsDocument(cairo_font_face_t* face, std::span<const CalculationSheet> sheets) {
  // All sheets go into one Layout, so page numbering runs across the whole document: "of n" counts
  // the pages of every sheet.
  std::vector<Heading> headings;
  // Reserving up front means push_back never reallocates, so the Heading pointers stored in each
  // Page stay valid.
  headings.reserve(sheets.size());  // the pages point at them
  Layout layout;
  for (const CalculationSheet& s : sheets) {
    headings.push_back({s.program + "  -  calculation sheet, deck slab", "designed " + s.designed,
                        s.caseText + ", span " + s.span, s.values});
    layout.sheet(headings.back(), s.failure, s.steps,
                 s.rowCells.empty() ? Group{} : reportRowGroup(s));
  }
  // The creator is the first sheet's program; with no sheets there is no creator, and the document
  // has no pages.
  return drawn(face, layout, "Calculation sheets",
               sheets.empty() ? nullptr : &sheets.front().program);
}

std::string checkDocument(cairo_font_face_t* face, const CheckSheet& sheet) {
  // The heading is a local that outlives drawn(), which is as long as the pages point at it.
  const Heading heading{sheet.program + "  -  check of a section, deck slab",
                        "checked " + sheet.checked, sheet.caseText + ", span " + sheet.span,
                        sheet.values};
  Layout layout;
  // A check has no failure text and no closing rows.
  layout.sheet(heading, "", sheet.steps, Group{});
  return drawn(face, layout, "Check of a section", &sheet.program);
}

}  // namespace vortanex::pdf
