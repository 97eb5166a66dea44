#pragma once

// Where a line printer's lines and columns fall on a US Letter page, portrait, in PDF
// points (1/72 in) measured from the top left corner of the page.
namespace vortanex::pdf {

inline constexpr double pageWidth = 612;
inline constexpr double pageHeight = 792;

inline constexpr double columnPitch = 7.2;  // 10 characters per inch
inline constexpr double linePitch = 12;     // 6 lines per inch

// The widest report record is 73 characters, the carriage control and 72 printed columns.
inline constexpr int printedColumns = 72;

// The fullest report page: the new-page record on line 1, the date two lines down after its
// skip (line 3), three more title lines, a skipped line, two notes, a blank, the rule, three
// captions, the parameters, the rule, five captions, a blank (line 22), 36 rows (23 to 58),
// three blanks and the page number (line 62).
inline constexpr int linesPerPage = 62;

// The widest record is centred across; the fullest page is centred down.
inline constexpr double leftMargin = (pageWidth - printedColumns * columnPitch) / 2;  // 46.8
inline constexpr double topMargin = (pageHeight - linesPerPage * linePitch) / 2;      // 24
// From the top of a line's band to its baseline: capitals and descenders stay in the band.
inline constexpr double baselineDrop = 9;

// The left edge of a printed column; column 1 holds the record's second character.
constexpr double columnX(int column) {
  return leftMargin + (column - 1) * columnPitch;
}

// The baseline of a line of the page, counted from 1.
constexpr double baselineY(int line) {
  return topMargin + (line - 1) * linePitch + baselineDrop;
}

static_assert(topMargin > 0 && baselineY(linesPerPage) + (linePitch - baselineDrop) <= pageHeight);

}  // namespace vortanex::pdf
