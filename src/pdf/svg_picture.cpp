/*
 * Renders a picture into an in-memory SVG document. Cairo's SVG surface streams its bytes through
 * append into an Output string. svgPicture paints the page white, runs the caller's drawing, then
 * finishes the surface, checking the status after each step. An allocation failure inside append
 * is recorded in a flag rather than thrown, because append runs inside cairo; check later turns
 * that flag into std::bad_alloc. Last, renameSurfaceGroup gives the drawing's group a fixed id.
 */
#include "pdf/svg_picture.h"

#include <cairo-svg.h>

#include <memory>
#include <new>
#include <stdexcept>

namespace vortanex::pdf {
namespace {

// The stream's destination; outOfMemory is set by append when the string could not grow.
struct Output {
  std::string text;
  bool outOfMemory = false;
};

// Cairo's write callback; `closure` is the Output given when the surface was created.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  auto* output = static_cast<Output*>(closure);
  try {
    output->text.append(reinterpret_cast<const char*>(data), length);
  } catch (const std::bad_alloc&) {
    output->outOfMemory = true;  // no exception may cross the surface
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

// Deleters for unique_ptr, so the surface and context are released on every exit, including a
// throw from `draw` or check.
struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

void check(cairo_status_t status, const Output& output) {
  // The flag is tested before the status, so a failed append gives bad_alloc even if cairo reports
  // it as some other error.
  if (output.outOfMemory || status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("the chart cannot be drawn: ") +
                             cairo_status_to_string(status));
  }
}

// cairo names the drawing's group after the surface, numbered across the process: named alike
// in every picture when nothing refers to it, the same chart gives the same bytes.
void renameSurfaceGroup(std::string& svg) {
  const std::string opening = "<g id=\"surface";
  const std::size_t at = svg.find(opening);
  if (at == std::string::npos) return;
  const std::size_t digits = at + opening.size();
  const std::size_t end = svg.find('"', digits);
  if (end == std::string::npos) return;
  const std::string number = svg.substr(digits, end - digits);
  // When anything refers to the group by its number, renaming it would break that reference, so
  // the id is left as it is.
  if (svg.find("#surface" + number) != std::string::npos) return;
  // The digits are replaced by "1": "surface42" becomes "surface1".
  svg.erase(digits, end - digits);
  svg.insert(svg.begin() + static_cast<std::ptrdiff_t>(digits), '1');
}

}  // namespace

std::string svgPicture(double width, double height, const std::function<void(cairo_t*)>& draw) {
  Output output;
  output.text.reserve(256 * 1024);  // a case chart takes about 170 kB
  std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
      cairo_svg_surface_create_for_stream(append, &output, width, height));
  cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
  {
    // The context lives only in this block, so it is destroyed before the surface is finished.
    std::unique_ptr<cairo_t, ContextRelease> cr(cairo_create(surface.get()));
    // The white source is saved and restored around the paint, so `draw` starts from the context's
    // initial state.
    cairo_save(cr.get());
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    cairo_restore(cr.get());
    draw(cr.get());
    check(cairo_status(cr.get()), output);
  }
  // Finishing flushes the rest of the document through append, and write errors can show up only
  // now, hence the second check.
  cairo_surface_finish(surface.get());
  check(cairo_surface_status(surface.get()), output);
  renameSurfaceGroup(output.text);
  return std::move(output.text);
}

}  // namespace vortanex::pdf
