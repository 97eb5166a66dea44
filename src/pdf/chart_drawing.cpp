#include "pdf/chart_drawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "pdf/chart_legend.h"
#include "pdf/chart_marks.h"
#include "pdf/chart_text.h"

namespace vortanex::pdf {
namespace {

constexpr double barBandDrop = 14;  // from the band's baseline to the frame
constexpr double barLabelSize = 9;

// Each stretch of spans with one main bar size, labelled above the frame; a change of size
// is marked by a grey dashed vertical between the last span of one stretch and the next.
void drawBarStretches(cairo_t* cr, const ChartGeometry& g, std::span<const SpanResult> results) {
  const double halfSpan = (g.xOfSpan(1) - g.xOfSpan(0)) / 2;
  const double room = g.page.textRoom;
  const double bandDrop = barBandDrop * room;
  setTextSize(cr, g.page, barLabelSize);
  showText(cr, "Main bars", g.frame.left, g.frame.top - bandDrop - 16 * room, Align::left);

  double lastLabelRight = -INFINITY;
  double lastLabelY = 0;
  std::size_t start = 0;
  for (std::size_t i = 1; i <= results.size(); ++i) {
    if (i < results.size() && results[i].mainBar == results[start].mainBar) continue;
    const double left =
        std::max(g.xOfSpan(results[start].span.totalInches()) - halfSpan, g.frame.left);
    const double right =
        std::min(g.xOfSpan(results[i - 1].span.totalInches()) + halfSpan, g.frame.right);
    std::string label = "#";
    label += std::to_string(results[start].mainBar);
    const double width = textWidth(cr, label);
    const double centre = (left + right) / 2;
    // Labels of narrow stretches that would run into the one before stand a line higher.
    double y = g.frame.top - bandDrop;
    if (centre - width / 2 < lastLabelRight + 2 && lastLabelY == y) {
      y -= textSizeOf(g.page, barLabelSize) + 1 * room;
    }
    showText(cr, label, centre, y, Align::centre);
    lastLabelRight = centre + width / 2;
    lastLabelY = y;

    if (start > 0) {
      cairo_save(cr);
      cairo_set_source_rgb(cr, changeGrey, changeGrey, changeGrey);
      cairo_set_line_width(cr, changeWidth);
      setDash(cr, {4, 3});
      cairo_move_to(cr, left, g.frame.top - bandDrop + 3 * room);
      cairo_line_to(cr, left, g.frame.bottom);
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    start = i;
  }
}

bool marked(const SpanResult& r) {
  return r.span.inches % 6 == 0;
}

using PointOf = std::function<PlotPoint(const SpanResult&)>;

// Marks each value of a line that is off its axis: at both ends of each run of them and at
// the whole and half feet within a run. Returns whether any was marked.
bool markOffValues(cairo_t* cr, const ChartGeometry& g, std::span<const SpanResult> results,
                   const PointOf& pointOf) {
  bool any = false;
  cairo_save(cr);
  cairo_set_line_width(cr, 1);
  for (std::size_t i = 0; i < results.size(); ++i) {
    const PlotPoint p = pointOf(results[i]);
    if (p.off == PlotPoint::Off::no) continue;
    const bool runEnd = i == 0 || i + 1 == results.size() || pointOf(results[i - 1]).off != p.off ||
                        pointOf(results[i + 1]).off != p.off;
    if (!runEnd && !marked(results[i])) continue;
    offMark(cr, g.xOfSpan(results[i].span.totalInches()), p);
    if (p.off == PlotPoint::Off::undefined) {
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
    any = true;
  }
  cairo_restore(cr);
  return any;
}

// Draws the lines; returns whether any value was off its axis.
bool drawData(cairo_t* cr, const ChartGeometry& g, std::span<const SpanResult> results) {
  if (results.empty()) return false;
  cairo_save(cr);
  cairo_rectangle(cr, g.frame.left, g.frame.top, g.frame.right - g.frame.left,
                  g.frame.bottom - g.frame.top);
  cairo_clip(cr);
  const double halfSpan = (g.xOfSpan(1) - g.xOfSpan(0)) / 2;
  const PointOf spacingOf = [&](const SpanResult& r) { return g.spacingPoint(r.mainSpacing); };
  const PointOf minimumOf = [&](const SpanResult& r) {
    return g.thicknessPoint(r.minimumThickness);
  };
  const PointOf thicknessOf = [&](const SpanResult& r) { return g.thicknessPoint(r.thickness); };
  auto x = [&](const SpanResult& r) { return g.xOfSpan(r.span.totalInches()); };

  // Main bar spacing: dotted, with open squares at the whole and half feet.
  cairo_set_line_width(cr, spacingWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setDash(cr, {0, 3.2});
  for (const SpanResult& r : results) cairo_line_to(cr, x(r), spacingOf(r).y);
  cairo_stroke(cr);
  setDash(cr, {});
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_width(cr, 0.9);
  for (const SpanResult& r : results) {
    if (marked(r) && spacingOf(r).off == PlotPoint::Off::no) squareMarker(cr, x(r), spacingOf(r).y);
  }
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_stroke(cr);

  // Minimum thickness required: dashed, through the spans.
  cairo_set_line_width(cr, minimumWidth);
  setDash(cr, {6, 3});
  for (const SpanResult& r : results) cairo_line_to(cr, x(r), minimumOf(r).y);
  cairo_stroke(cr);

  // Thickness chosen: solid steps, each span's level across the inch around it.
  cairo_set_line_width(cr, thicknessWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  setDash(cr, {});
  for (const SpanResult& r : results) {
    const double y = thicknessOf(r).y;
    cairo_line_to(cr, x(r) - halfSpan, y);
    cairo_line_to(cr, x(r) + halfSpan, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);

  bool off = false;
  for (const PointOf* pointOf : {&spacingOf, &minimumOf, &thicknessOf}) {
    off = markOffValues(cr, g, results, *pointOf) || off;
  }
  return off;
}

}  // namespace

void drawChart(cairo_t* cr, cairo_font_face_t* face, const ChartGeometry& geometry,
               std::span<const SpanResult> results, const ChartCaption& caption) {
  cairo_save(cr);
  cairo_set_font_face(cr, face);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_source_rgb(cr, 0, 0, 0);

  drawTitle(cr, geometry.page, caption);
  drawGridAndFrame(cr, geometry);
  drawAxes(cr, geometry);
  drawBarStretches(cr, geometry, results);
  const bool offValues = drawData(cr, geometry, results);
  if (caption.failedSpan) drawFailedSpan(cr, geometry, *caption.failedSpan);
  drawLegend(cr, geometry, offValues);
  cairo_restore(cr);
}

}  // namespace vortanex::pdf
