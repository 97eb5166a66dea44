/*
 * Draws the fixed parts of a chart page with cairo: the heading, the case title, the grid and
 * frame, the axes with their ticks and labels, and the marker for a span where design stopped.
 * Spans, in whole inches, run across the chart. Slab thickness is on the left and, when the
 * geometry has a spacing axis, main bar spacing is on the right. All positions come from
 * ChartGeometry's xOfSpan, yOfThickness and yOfSpacing, and text offsets are scaled by the page's
 * textRoom.
 */
#include "pdf/chart_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "pdf/chart_text.h"

namespace vortanex::pdf {
namespace {

constexpr double gridGrey = 0.85;
constexpr double spacingGridGrey = 0.88;  // fainter, and dashed
constexpr double majorTick = 6;
constexpr double minorTick = 3;
constexpr double labelGap = 9;  // from the frame to the near end of a tick label

std::string axisLabel(double value, const AxisRange& range) {
  char text[48];
  // The number of decimals comes from the range, so every label on one axis shows the same number
  // of places.
  std::snprintf(text, sizeof text, "%.*f", range.decimals(), value);
  return text;
}

// Each labelled tick of the range, never more than it has.
template <typename Each>
void forTicks(const AxisRange& range, Each each) {
  // Capping the count at maximumTicks + 1 keeps a range that reports too many ticks from drawing
  // more than that.
  const int count = std::min(range.tickCount(), maximumTicks + 1);
  for (int i = 0; i < count; ++i) each(range.tick(i));
}

// The span axis's ticks, at every `step` inches from the first span.
template <typename Each>
void forSpans(const ChartGeometry& g, int step, Each each) {
  const int first = static_cast<int>(g.span.low);
  const int last = static_cast<int>(g.span.high);
  // The first span is rounded up to a multiple of step. Example: with spans 74 to 100 and a step
  // of 12, ticks fall at 84 and 96.
  for (int s = (first + step - 1) / step * step; s <= last; s += step) each(s);
}

void horizontal(cairo_t* cr, const ChartGeometry& g, double y) {
  cairo_move_to(cr, g.frame.left, y);
  cairo_line_to(cr, g.frame.right, y);
}

}  // namespace

void drawHeading(cairo_t* cr, const ChartPage& page, const std::string& subject) {
  const double middle = page.width / 2;
  const double room = page.textRoom;
  setTextSize(cr, page, 14);
  showText(cr, "Service Load Design of Bridge Slab", middle, page.titleBaseline, Align::centre);
  setTextSize(cr, page, 11);
  // The subject line sits 22 units of textRoom below the title's baseline.
  showText(cr, subject, middle, page.titleBaseline + 22 * room, Align::centre);
}

void drawTitle(cairo_t* cr, const ChartPage& page, const ChartCaption& caption) {
  const CaseFields& f = caption.fields;
  const double middle = page.width / 2;
  std::string caseLine =
      "Case " + std::to_string(caption.caseNumber) + " of " + std::to_string(caption.caseCount);
  if (caption.incomplete) caseLine += " (incomplete)";
  drawHeading(cr, page, caseLine);
  const double room = page.textRoom;
  setTextSize(cr, page, 9.5);
  showText(cr,
           "Wheel load " + f.wheelLoad + " kips   fc " + f.concreteStress + " ksi   fs " +
               f.steelStress + " ksi   n " + f.modularRatio,
           middle, page.titleBaseline + 44 * room, Align::centre);
  showText(cr,
           "Top cover " + f.topCover + " in   Future paving " + f.pavingAllowance +
               " kips/ft^2   Continuity factor " + f.continuityFactor,
           middle, page.titleBaseline + 59 * room, Align::centre);
}

void drawGridAndFrame(cairo_t* cr, const ChartGeometry& g) {
  // The save and restore pair keeps the grid's grey, dash and thin width from reaching the frame
  // drawn after it.
  cairo_save(cr);
  cairo_set_line_width(cr, 0.5);
  if (g.spacingAxis) {
    cairo_set_source_rgb(cr, spacingGridGrey, spacingGridGrey, spacingGridGrey);
    setDash(cr, {3, 2});
    forTicks(g.spacing, [&](double s) { horizontal(cr, g, g.yOfSpacing(s)); });
    cairo_stroke(cr);
    // Dashing is turned off again so the thickness and span grid lines that follow are solid.
    setDash(cr, {});
  }
  cairo_set_source_rgb(cr, gridGrey, gridGrey, gridGrey);
  forTicks(g.thickness, [&](double t) { horizontal(cr, g, g.yOfThickness(t)); });
  forSpans(g, 12, [&](int s) {
    cairo_move_to(cr, g.xOfSpan(s), g.frame.top);
    cairo_line_to(cr, g.xOfSpan(s), g.frame.bottom);
  });
  // The thickness lines and the whole-foot span lines are stroked together, in the one solid grey.
  cairo_stroke(cr);
  cairo_restore(cr);

  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, g.frame.left, g.frame.top, g.frame.right - g.frame.left,
                  g.frame.bottom - g.frame.top);
  cairo_stroke(cr);
}

void drawAxes(cairo_t* cr, const ChartGeometry& g) {
  const double room = g.page.textRoom;
  const double gap = labelGap * room;
  cairo_set_line_width(cr, 0.7);
  setTextSize(cr, g.page, 8);

  // Across: the first span, every whole foot, minor ticks at the half feet.
  const int first = static_cast<int>(g.span.low);
  // The first span is always labelled, even when it is not a whole foot, and the check below keeps
  // it from being added twice.
  std::vector<int> labelled{first};
  forSpans(g, 12, [&](int s) {
    if (s != first) labelled.push_back(s);
  });
  // The 6-inch minor ticks also fall on whole feet, where the longer major ticks drawn next cover
  // them.
  forSpans(g, 6, [&](int s) {
    cairo_move_to(cr, g.xOfSpan(s), g.frame.bottom);
    cairo_rel_line_to(cr, 0, minorTick);
  });
  // A label that would run into the one before it is left out; its tick stays.
  double lastRight = -INFINITY;
  for (int s : labelled) {
    cairo_move_to(cr, g.xOfSpan(s), g.frame.bottom);
    cairo_rel_line_to(cr, 0, majorTick);
    const std::string label = feetAndInches(s);
    const double half = textWidth(cr, label) / 2;
    if (g.xOfSpan(s) - half < lastRight) continue;
    showText(cr, label, g.xOfSpan(s), g.frame.bottom + 17 * room, Align::centre);
    lastRight = g.xOfSpan(s) + half;
  }

  // Left: slab thickness. Its title stands clear of the widest label.
  double widest = 0;
  forTicks(g.thickness, [&](double t) {
    const std::string label = axisLabel(t, g.thickness);
    cairo_move_to(cr, g.frame.left, g.yOfThickness(t));
    cairo_rel_line_to(cr, -majorTick, 0);
    showText(cr, label, g.frame.left - gap, g.yOfThickness(t) + 3 * room, Align::right);
    // The widest thickness label is kept so the axis title can be placed clear of it.
    widest = std::max(widest, textWidth(cr, label));
  });

  // Right: main bar spacing, minor ticks halfway between the labelled ones.
  if (g.spacingAxis) {
    // Halving the step puts a minor tick between each pair of labelled ticks. The labelled ticks
    // then draw longer marks over their own positions.
    const AxisRange halves{g.spacing.low, g.spacing.high, g.spacing.step / 2};
    forTicks(halves, [&](double s) {
      cairo_move_to(cr, g.frame.right, g.yOfSpacing(s));
      cairo_rel_line_to(cr, minorTick, 0);
    });
    forTicks(g.spacing, [&](double s) {
      cairo_move_to(cr, g.frame.right, g.yOfSpacing(s));
      cairo_rel_line_to(cr, majorTick, 0);
      showText(cr, axisLabel(s, g.spacing), g.frame.right + gap, g.yOfSpacing(s) + 3 * room,
               Align::left);
    });
  }
  // Every tick path built above is stroked here together, at width 0.7.
  cairo_stroke(cr);

  setTextSize(cr, g.page, 10);
  showText(cr, "Effective span (ft-in)", (g.frame.left + g.frame.right) / 2,
           g.frame.bottom + 38 * room, Align::centre);
  const double leftTitle =
      std::min(g.frame.left - 40 * room, g.frame.left - gap - widest - 5 * room);
  showUpwards(cr, "Slab thickness (in)", leftTitle, (g.frame.top + g.frame.bottom) / 2);
  if (g.spacingAxis) {
    showDownwards(cr, "Main bar spacing (in)", g.frame.right + 32 * room,
                  (g.frame.top + g.frame.bottom) / 2);
  }
}

void drawFailedSpan(cairo_t* cr, const ChartGeometry& g, SpanLength span) {
  constexpr double side = 7;
  const double x = g.xOfSpan(span.totalInches());
  cairo_save(cr);
  cairo_move_to(cr, x, g.frame.bottom);
  // The filled triangle hangs below the frame, with its tip on the bottom edge at the failed span
  // and its 7-point base beneath.
  cairo_rel_line_to(cr, side / 2, side);
  cairo_rel_line_to(cr, -side, 0);
  cairo_close_path(cr);
  cairo_fill(cr);

  cairo_set_line_width(cr, 0.8);
  setDash(cr, {1.5, 2});
  cairo_move_to(cr, x, g.frame.top);
  cairo_line_to(cr, x, g.frame.bottom);
  cairo_stroke(cr);

  // Up the plot beside the line, in the room the spans not designed leave.
  const double room = g.page.textRoom;
  setTextSize(cr, g.page, 8);
  const std::string text = "design not possible at " + feetAndInches(span.totalInches());
  // The text is placed half its own width above a point 6 units over the frame's bottom.
  const double along = g.frame.bottom - 6 * room - textWidth(cr, text) / 2;
  // The text goes right of the dashed line when more than 12 units remain before the frame's right
  // edge. Otherwise it sits just left of the line.
  const bool roomRight = x + 12 * room < g.frame.right;
  showUpwards(cr, text, roomRight ? x + 9 * room : x - 3 * room, along);
  cairo_restore(cr);
}

}  // namespace vortanex::pdf
