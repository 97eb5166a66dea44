#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>

#include "pdf/chart_geometry.h"

// Small drawing helpers the parts of the chart page share.
namespace vortanex::pdf {

void setDash(cairo_t* cr, std::initializer_list<double> pattern);

double textWidth(cairo_t* cr, const std::string& text);

// The size text of the chart page's `size` takes on `page`, and that size set.
double textSizeOf(const ChartPage& page, double size);
void setTextSize(cairo_t* cr, const ChartPage& page, double size);

enum class Align { left, centre, right };

// Text on a baseline at y, its left end, middle or right end at x.
void showText(cairo_t* cr, const std::string& text, double x, double y, Align align);

// Text turned a quarter left (reading upwards), centred on (x, y).
void showUpwards(cairo_t* cr, const std::string& text, double x, double y);

// Turned a quarter right (reading downwards), centred on (x, y).
void showDownwards(cairo_t* cr, const std::string& text, double x, double y);

// 3'6" for 42 inches.
std::string feetAndInches(int totalInches);

}  // namespace vortanex::pdf
