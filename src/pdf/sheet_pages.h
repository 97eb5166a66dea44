#pragma once

#include <cairo.h>

#include <span>
#include <string>

#include "pdf/calculation_sheet.h"

// Calculation sheets drawn on Letter pages in the report's font: on every page a running
// header naming the program, the case and its values, the span, the date and time of the
// design, and "page i of n"; on each sheet's first page a title block for the project and the
// signatures; then the steps, a step kept on one page where it fits on one, a long one
// broken between its lines.
namespace vortanex::pdf {

// The whole PDF document. Throws std::bad_alloc when memory runs out, std::runtime_error when
// the drawing fails.
std::string sheetsDocument(cairo_font_face_t* face, std::span<const CalculationSheet> sheets);

}  // namespace vortanex::pdf
