#pragma once

#include <cairo.h>

#include <span>
#include <string>

#include "pdf/calculation_sheet.h"

// Calculation sheets drawn on Letter pages in the report's font: on every page a running
// header naming the program, the case and its values, the span, the date and time of the
// design, and "page i of n"; on each sheet's first page a title block for the project and the
// signatures; then the steps, a step kept on one page where it fits on one, a long one
// broken between its lines; and in the same way the check of a section at a span.
namespace vortanex::pdf {

// The whole PDF document. Throws std::bad_alloc when memory runs out, std::runtime_error when
// the drawing fails.
std::string sheetsDocument(cairo_font_face_t* face, std::span<const CalculationSheet> sheets);

// A section's check at one span on pages of the same kind, its header naming the check and
// when it was made. Throws as sheetsDocument does.
std::string checkDocument(cairo_font_face_t* face, const CheckSheet& sheet);

}  // namespace vortanex::pdf
