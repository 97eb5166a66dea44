/*
 * Lays out each design case as a paged report of records on a RecordOutput. beginCase reads the
 * clock and builds the date and time heading records. Before each page's first row, addRow writes
 * the previous page's trailer, a new-page record, and the title and heading block; then it writes
 * the row. endCase writes the last page's trailer. The other headings and captions are fixed
 * records whose lengths are checked at compile time. pageStarted_ outlives a case, so only the
 * report's first page starts without a form feed.
 */
#include "report/report_writer.h"

#include <array>
#include <cstring>
#include <string_view>

#include "report/page_layout.h"

namespace vortanex {
namespace {

// Indexed by month minus one.
constexpr std::array<std::string_view, 12> monthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

constexpr std::string_view agencyName = "ARVENTA STATE DEPARTMENT OF HIGHWAYS";
constexpr std::string_view bureauName =
    "PLANS PRODUCTION BUREAU - SECTION OF DECK AND SPAN ENGINEERING";
constexpr std::string_view titleRecord3 =
    "                         SERVICE LOAD DESIGN OF BRIDGE SLAB ";
constexpr std::string_view titleRecord4 = "                               REVISED:  JUNE 26, 2008";
static_assert(titleRecord3.size() == 60 && titleRecord4.size() == 54);

// Heading records 1 and 2 (the two notes) and the heading lines that follow them.
constexpr std::string_view thicknessNoteRecord =
    "0                           Minimum slab thickness is 7\"                 ";
constexpr std::string_view spacingNoteRecord =
    "                      Maximum main reinforcement spacing is 9\"          ";
static_assert(thicknessNoteRecord.size() == 73 && spacingNoteRecord.size() == 72);

// Prefixed to the parameter and row records. Its first blank is the default carriage control, so
// these records print single-spaced.
constexpr std::string_view headingIndent = "            ";  // carriage control and 11 blanks
constexpr std::string_view ruleRecord =
    "            ===========================================================";
constexpr std::array<std::string_view, 3> parameterCaptions = {
    "              WHEEL                         SLAB    FUTURE   CONTINUITY",
    "              LOAD     fc       fs      n   COVER   PAVING     FACTOR  ",
    "             (Kips)   (ksi)    (ksi)        (in)  (kips/ft^2)          ",
};
constexpr std::array<std::string_view, 5> rowCaptions = {
    "                                                        DISTRIBUTION   ",
    "            EFFECTIVE                     SIZE AND      REINFORCEMENT  ",
    "              SPAN     SLAB THICKNESS  SPACING OF MAIN  MIDDLE  OUTER  ",
    "             LENGTH    MINIMUM ACTUAL   REINFORCEMENT    HALF  QUARTERS",
    "             (ft-in)    (in)    (in)             (in)                  ",
};

// Generic over any range of string views, so the static_asserts can check arrays of records.
constexpr bool allOfLength(auto const& records, std::size_t length) {
  for (std::string_view record : records) {
    if (record.size() != length) return false;
  }
  return true;
}
static_assert(ruleRecord.size() == 71);
static_assert(allOfLength(parameterCaptions, 71) && allOfLength(rowCaptions, 71));

// Indexed by page number minus one.
constexpr std::array<std::string_view, pagesPerCase> trailerRecords = {
    "                                   Page 1 of 3",
    "                                   Page 2 of 3",
    "                                   Page 3 of 3",
};
static_assert(allOfLength(trailerRecords, 46));

// Carriage control alone: a form feed with no text.
constexpr std::string_view newPageRecord = "1";

// Two digits with a leading zero; values outside 0..99 keep their last two digits.
void putTwoDigits(char* out, int value) {
  // The double modulo keeps negative values in range. For example, 2009 gives 9, written "09"; -3
  // gives (-3 + 100) % 100 = 97, written "97".
  const int v = ((value % 100) + 100) % 100;
  out[0] = static_cast<char>('0' + v / 10);
  out[1] = static_cast<char>('0' + v % 10);
}

}  // namespace

std::string formatDateStamp(const CivilTime& time) {
  char stamp[] = "dd-MON-yy";
  putTwoDigits(stamp, time.day);
  // A month outside 1..12 is shown as JAN, so the index below stays in range.
  const int month = time.month >= 1 && time.month <= 12 ? time.month : 1;
  // The three letters go between the two dashes, at offsets 3 to 5.
  monthNames[static_cast<std::size_t>(month - 1)].copy(stamp + 3, 3);
  putTwoDigits(stamp + 7, time.year);
  return std::string(stamp, 9);
}

std::string formatTimeStamp(const CivilTime& time) {
  char stamp[] = "hh:mm:ss";
  putTwoDigits(stamp, time.hour);
  putTwoDigits(stamp + 3, time.minute);
  putTwoDigits(stamp + 6, time.second);
  return std::string(stamp, 8);
}

// parameterRecord_ starts at its full length, so the later replace only overwrites the values. The
// indent is copied into rowRecord_ once; each row overwrites only the bytes after it.
ReportWriter::ReportWriter(RecordOutput& sink, Clock& clock) : sink_(sink), clock_(clock) {
  parameterRecord_.assign(headingIndent);
  parameterRecord_.append(parameterLine_.text());
  headingIndent.copy(rowRecord_.data(), headingIndent.size());
}

void ReportWriter::beginCase(const DesignCase& designCase, const CaseConstants& constants) {
  rowCount_ = 0;
  // The date and the time are read once each, in that order, and used on every page of the case.
  const CivilTime dateReading = clock_.now();
  const CivilTime timeReading = clock_.now();

  // "0dd-MON-yy" 14 blanks agency; " hh:mm:ss" 2 blanks bureau.
  dateRecord_.assign(1 + 9 + 14, ' ');
  // The '0' control puts a blank line before the date. The time record keeps a blank control.
  dateRecord_[0] = '0';
  formatDateStamp(dateReading).copy(dateRecord_.data() + 1, 9);
  dateRecord_.append(agencyName);
  timeRecord_.assign(1 + 8 + 2, ' ');
  formatTimeStamp(timeReading).copy(timeRecord_.data() + 1, 8);
  timeRecord_.append(bureauName);

  // Kept so the parameter line can be refilled at each page start.
  caseValues_ = caseValuesOf(designCase, constants);
}

void ReportWriter::addRow(const SpanResult& result) {
  // With 36 rows per page, this holds for rows 0, 36 and 72.
  if (startsPage(rowCount_)) {
    parameterLine_.fill(caseValues_);
    parameterRecord_.replace(headingIndent.size(), templateLineLength, parameterLine_.text());
    if (rowCount_ > 0) {
      // For example, at row 36 pageOfRow gives 2, so page 1's trailer is written, then the form
      // feed.
      writeTrailer(pageOfRow(rowCount_) - 1);
      sink_.writeRecord(newPageRecord);
    } else if (pageStarted_) {
      sink_.writeRecord(newPageRecord);
    } else {
      // The report's very first page: no form feed precedes it.
      pageStarted_ = true;
    }
    writeTitleAndHeading();
  }
  rowLine_.fill(result);
  // The row text fills exactly the bytes after the indent, so the record's length never changes.
  std::memcpy(rowRecord_.data() + headingIndent.size(), rowLine_.text().data(), templateLineLength);
  sink_.writeRecord(std::string_view(rowRecord_.data(), rowRecord_.size()));
  ++rowCount_;
}

void ReportWriter::endCase() {
  // A case that stopped short of spansPerCase rows gets no final trailer.
  if (rowCount_ == spansPerCase) writeTrailer(pagesPerCase);
}

void ReportWriter::writeTitleAndHeading() {
  sink_.writeRecord(dateRecord_);
  sink_.writeRecord(timeRecord_);
  sink_.writeRecord(titleRecord3);
  sink_.writeRecord(titleRecord4);

  sink_.writeRecord(thicknessNoteRecord);
  sink_.writeRecord(spacingNoteRecord);
  // The sink writes an empty record as a blank line.
  sink_.writeRecord("");
  sink_.writeRecord(ruleRecord);
  for (std::string_view caption : parameterCaptions) sink_.writeRecord(caption);
  sink_.writeRecord(parameterRecord_);
  sink_.writeRecord(ruleRecord);
  for (std::string_view caption : rowCaptions) sink_.writeRecord(caption);
  sink_.writeRecord("");
}

void ReportWriter::writeTrailer(int page) {
  sink_.writeRecord("");
  sink_.writeRecord("");
  sink_.writeRecord("");
  // `page` runs from 1 to pagesPerCase.
  sink_.writeRecord(trailerRecords[static_cast<std::size_t>(page - 1)]);
}

}  // namespace vortanex
