/*
 * Builds the running header that each calculation sheet carries: the program that made it, the
 * case and span it belongs to, the case's values, and when it was designed. The values use the
 * same widths and decimals as the first line of the case step, so the header and that line read
 * alike.
 */
#include "web/explorer/sheet_header.h"

#include <cstdio>

#include "web/explorer/sheet_values.h"

namespace vortanex::web {

// Produces zero-padded year-month-day hour:minute. The widths are minimums, and snprintf cuts
// anything beyond the 31 characters the buffer holds.
std::string designedText(const CivilTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.year, time.month, time.day,
                time.hour, time.minute);
  return text;
}

nlohmann::json sheetHeader(const DesignCase& c, int caseNumber, int caseCount, SpanLength span,
                           const SheetStamp& stamp) {
  using sheet::reportText;
  const std::string values =
      "P " + reportText(c.wheelLoad, 6, 2) + " kips, fc " + reportText(c.concreteStress, 7, 3) +
      " ksi, fs " + reportText(c.steelStress, 7, 3) + " ksi, c " + reportText(c.topCover, 6, 3) +
      " in, wp " + reportText(c.pavingAllowance, 6, 3) + " kips/ft^2, CF " +
      reportText(c.continuityFactor, 3, 1);
  return {{"program", stamp.program},
          {"case", "Case " + std::to_string(caseNumber) + " of " + std::to_string(caseCount)},
          {"values", values},
          {"span", std::to_string(span.feet) + " ft " + std::to_string(span.inches) + " in"},
          {"designed", designedText(stamp.designed)}};
}

}  // namespace vortanex::web
