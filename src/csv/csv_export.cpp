/*
 * Writes the designs as CSV through the CaseListener calls. beginCase numbers the case from 1 and
 * keeps its inputs and modular ratio. Each addRow then writes that case's inputs followed by the
 * span's results, sent to the file at once. The constructor writes the header first. A nonzero
 * write error throws a failure naming the channel and path.
 */
#include "csv/csv_export.h"

#include <charconv>
#include <string>

#include "design/shortest_text.h"
#include "io/run_failure.h"

namespace vortanex {
namespace {

// A number and its comma; a double as the shortest text that reads back to exactly it.
void appendCell(std::string& line, double value) {
  appendShortestText(line, value);
  line += ',';
}

void appendCell(std::string& line, int value) {
  // If to_chars fails, end falls back to the buffer's start. The cell is then empty but still gets
  // its comma.
  char buffer[16];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  line.append(buffer, ec == std::errc{} ? end : buffer);
  line += ',';
}

}  // namespace

CsvExport::CsvExport(std::unique_ptr<OutputFile> file, int channel, std::string path)
    : file_(std::move(file)), channel_(channel), path_(std::move(path)) {
  write(csvHeader);
}

void CsvExport::beginCase(const DesignCase& designCase, const CaseConstants& constants) {
  ++caseNumber_;
  case_ = designCase;
  modularRatio_ = constants.n;
}

void CsvExport::addRow(const SpanResult& r) {
  const DesignCase& c = case_;
  // line_ is reused for every row, so it is cleared first to drop the previous row's text.
  line_.clear();
  appendCell(line_, caseNumber_);
  appendCell(line_, c.wheelLoad);
  appendCell(line_, c.topCover);
  appendCell(line_, c.pavingAllowance);
  appendCell(line_, c.steelStress);
  appendCell(line_, c.concreteStress);
  appendCell(line_, c.continuityFactor);
  appendCell(line_, modularRatio_);
  appendCell(line_, r.span.feet);
  appendCell(line_, r.span.inches);
  appendCell(line_, r.minimumThickness);
  appendCell(line_, r.thickness);
  appendCell(line_, r.mainBar);
  appendCell(line_, r.mainSpacing);
  appendCell(line_, r.middleHalfBars);
  appendCell(line_, r.distributionBar);
  appendCell(line_, r.outerQuarterBars);
  // Every cell appended its comma. The last comma is overwritten by the line end, so the 17 cells
  // give 16 commas and a newline, matching the header's 17 columns.
  line_.back() = '\n';
  write(line_);
}

void CsvExport::write(std::string_view line) {
  if (const int error = file_->write(line); error != 0) throw writeFailure(error, channel_, path_);
}

}  // namespace vortanex
