/*
 * Builds the console's check report as text. checkHeading describes the case and section and adds
 * two column-heading lines, checkRow lays out one SectionCheck in fixed-width columns that line up
 * under those headings, and checkClosing adds the notes, the longest span and the rules; the
 * caller joins them in that order. Numbers are rounded to a fixed count of decimals for each
 * column and right-aligned. The "bars needed" column is headed when the section has distribution
 * bars and filled in each row whose check has them.
 */
#include "console/check_table.h"

#include <charconv>

#include "design/shortest_text.h"

namespace vortanex {
namespace {

// The value with `decimals` digits after the point, right-aligned in `width` characters.
std::string fixed(double value, int decimals, std::size_t width) {
  // The largest finite double has 309 integer digits, so even with a sign, a point and the
  // decimals its fixed form fits. If to_chars still reports an error, the value falls back to
  // shortestText, unrounded.
  char buffer[400];  // the widest double written in full with its decimals
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text = ec == std::errc{} ? std::string(buffer, end) : shortestText(value);
  // Longer text is never cut, so a very wide value pushes the later columns right instead of
  // losing digits. For example, fixed(4.699, 3, 8) gives "   4.699".
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string spanText(SpanLength span) {
  // For example, feet 6 and inches 2 give 6'2", which checkRow pads to six characters with two
  // leading blanks.
  return std::to_string(span.feet) + "'" + std::to_string(span.inches) + "\"";
}

}  // namespace

std::string checkHeading(const CheckRequest& request, const CaseConstants& constants) {
  const DesignCase& c = request.designCase;
  const Section& s = request.section;
  std::string text = "Check of a slab section by the service-load method\n";
  text += "Case:    wheel load " + shortestText(c.wheelLoad) + " kips, top cover " +
          shortestText(c.topCover) + " in, paving " + shortestText(c.pavingAllowance) +
          " kips/ft^2,\n         fs " + shortestText(c.steelStress) + " ksi, fc " +
          shortestText(c.concreteStress) + " ksi, continuity factor " +
          (request.continuity ? "yes" : "no") + ", n " + std::to_string(constants.n) + "\n";
  text += "Section: t " + shortestText(s.thickness) + " in, main bars #" +
          std::to_string(s.mainBar) + " at " + shortestText(s.spacing) + " in";
  if (s.distribution) {
    text += ", distribution " + std::to_string(s.distribution->count) + " #" +
            std::to_string(s.distribution->bar) + " in the middle half";
  }
  text += "\n\n";
  // The column widths here must match the widths checkRow pads to: 6 for the span, 8 for each
  // number column, 10 for governs and 9 for Mc.
  text +=
      "  span       M       d    dreq      As   Asreq     fsa     fca  governs       Mc    Pmax"
      "      RF  verdict        depth rule";
  if (s.distribution) text += "  bars needed";
  text += "\n";
  text +=
      "        kip-ft      in      in  in2/ft  in2/ft     ksi     ksi            kip-ft    kips"
      "                         (not judged)\n";
  return text;
}

std::string checkRow(const SectionCheck& k) {
  std::string row = padded(spanText(k.span), 6);
  row += fixed(k.M, 3, 8);
  row += fixed(k.d, 4, 8);
  row += fixed(k.dreq, 4, 8);
  row += fixed(k.As, 4, 8);
  row += fixed(k.Asreq, 4, 8);
  row += fixed(k.fsa, 3, 8);
  row += fixed(k.fca, 3, 8);
  row += padded(k.governing == Governing::steel ? "steel" : "concrete", 10);
  row += fixed(k.Mc, 3, 9);
  // A span that carries no wheel shows "0*" for Pmax, and the star refers to the closing note.
  row += k.carriesWheel ? fixed(k.Pmax, 2, 8) : padded("0*", 8);
  // A missing RF reads "none" whether or not the span carries a wheel, because this test comes
  // first.
  if (!k.RF) {
    row += padded("none", 8);
  } else {
    row += k.carriesWheel ? fixed(*k.RF, 3, 8) : padded("0*", 8);
  }
  std::string verdict = "  ";
  verdict += verdictName(k.verdict);
  // With its two leading blanks, the verdict is padded with spaces to, or cut at, 15 characters,
  // so a verdict name longer than 13 characters loses its end.
  verdict.resize(15, ' ');
  row += verdict;
  // Both texts are nine characters wide, so the columns after them stay aligned.
  row += k.depthRuleHolds ? "dreq < d " : "dreq >= d";
  if (k.distribution) {
    row += "  " + padded(k.distribution->needed ? std::to_string(*k.distribution->needed)
                                                : std::string("too many"),
                         11);
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  row += '\n';
  return row;
}

std::string checkClosing(const SectionCheck* firstWithoutWheel, const LongestSpan& longest) {
  std::string text = "\n";
  if (firstWithoutWheel != nullptr) {
    text += "* From " + spanText(firstWithoutWheel->span) +
            " the section carries no wheel load: its own weight and the paving use its "
            "capacity.\n";
  }
  // Three endings are possible: no span holds (it says which rule fails at the first span, 3'6"),
  // every span holds up to 12'0", or it gives the longest span that holds and the first span that
  // fails.
  if (!longest.longest) {
    text += "Longest span: none; the section carries no span of 3'6\" to 12'0\": at 3'6\" " +
            std::string(verdictRule(longest.failingRule)) + ".\n";
  } else if (!longest.firstFailing) {
    text += "Longest span: 12'0\"; the section carries every span of 3'6\" to 12'0\".\n";
  } else {
    text += "Longest span: " + spanText(*longest.longest) + "; at " +
            spanText(*longest.firstFailing) + " " + verdictRule(longest.failingRule) + ".\n";
  }
  text +=
      "Rules: steel fsa <= fs, concrete fca <= fc, spacing 5 <= s <= 9 in, distribution bars\n"
      "given >= needed (when given); a span holds when all of them do. The design's depth\n"
      "rule dreq < d is shown, not judged.\n";
  return text;
}

}  // namespace vortanex
