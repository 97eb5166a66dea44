#pragma once

#include <cairo.h>

#include <span>

#include "pdf/chart_geometry.h"
#include "pdf/chart_pictures.h"

// The study chart: the slab thickness chosen for each of several cases against the span, on
// one plot, each case a line of its own colour and dash, named in a legend below the plot.
// Its page is as wide as the case chart's picture and grows down with the legend's rows.
namespace vortanex::pdf {

struct StudyLayout {
  ChartGeometry geometry;  // the whole page, its plot and its axes
  double legendTop = 0;
  double columnWidth = 0;
  int columns = 1;
  int rows = 0;
};

// The thickness axis around every line's finite, drawable thicknesses; the legend in as many
// columns as its widest label leaves room for, filled down first.
// `shape` gives the page's width, title, plot frame and text; the page is as high as the
// legend needs.
StudyLayout studyLayout(cairo_font_face_t* face, std::span<const StudyLine> lines,
                        const ChartPage& shape);

// Distinct for the first 32 lines; later lines take the styles again. Lines at one level
// over a span are drawn side by side there, so each shows.
void drawStudyChart(cairo_t* cr, cairo_font_face_t* face, const StudyLayout& layout,
                    std::span<const StudyLine> lines);

}  // namespace vortanex::pdf
