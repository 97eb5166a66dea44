/*
 * Turns a SectionCheck into one CSV row and streams the header and the rows to an owned
 * OutputFile. The constructor writes the header at once and addRow writes each row as it is given.
 * Any nonzero write error is thrown as a failure naming the channel and path. Closing is left to
 * the caller through close().
 */
#include "csv/check_csv.h"

#include <string>

#include "design/shortest_text.h"
#include "io/run_failure.h"

namespace vortanex {
namespace {

// Each cell brings its own trailing comma. The row's last column is written without one, so the
// line ends in its newline.
void appendCell(std::string& line, double value) {
  appendShortestText(line, value);
  line += ',';
}

void appendCell(std::string& line, std::string_view text) {
  line += text;
  line += ',';
}

}  // namespace

std::string checkCsvRow(const SectionCheck& k) {
  std::string line = std::to_string(k.span.feet) + '-' + std::to_string(k.span.inches) + ',';
  appendCell(line, k.M);
  appendCell(line, k.d);
  appendCell(line, k.dreq);
  appendCell(line, k.As);
  appendCell(line, k.Asreq);
  appendCell(line, k.fsa);
  appendCell(line, k.fca);
  appendCell(line, k.governing == Governing::steel ? "steel" : "concrete");
  appendCell(line, k.Mc);
  appendCell(line, k.Pmax);
  // An absent RF still gets its comma: the cell is left empty and the later columns keep their
  // places.
  if (k.RF) {
    appendCell(line, *k.RF);
  } else {
    line += ',';
  }
  appendCell(line, verdictName(k.verdict));
  appendCell(line, k.tmin);
  appendCell(line, k.Ms);
  appendCell(line, k.Mn);
  // The count cell is empty when no distribution was given or no count fitted an int. The comma
  // follows either way.
  if (k.distribution && k.distribution->needed) line += std::to_string(*k.distribution->needed);
  line += ',';
  line += k.depthRuleHolds ? "holds" : "fails";
  line += '\n';
  return line;
}

CheckCsv::CheckCsv(std::unique_ptr<OutputFile> file, int channel, std::string path)
    : file_(std::move(file)), channel_(channel), path_(std::move(path)) {
  write(checkCsvHeader);
}

void CheckCsv::addRow(const SectionCheck& check) {
  write(checkCsvRow(check));
}

void CheckCsv::write(std::string_view line) {
  if (const int error = file_->write(line); error != 0) throw writeFailure(error, channel_, path_);
}

}  // namespace vortanex
