#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "design/case_listener.h"
#include "io/output_file.h"

// The designs as a CSV table (RFC 4180, LF line ends): one row per designed span of every
// case, in report order, each written at once so a run cut short keeps its complete rows.
// Numbers are the exact values of the design: doubles as the shortest text that reads back
// to the same double.
namespace vortanex {

// The header row: every column named with its unit (kips, in, kips/ft^2 as kips_per_sqft,
// ksi); bar numbers, counts and n have none.
inline constexpr std::string_view csvHeader =
    "case,wheel_load_kips,top_cover_in,paving_kips_per_sqft,fs_ksi,fc_ksi,continuity_factor,n,"
    "span_feet,span_inches,minimum_thickness_in,thickness_in,main_bar,main_spacing_in,"
    "middle_half_bars,distribution_bar,outer_quarter_bars\n";

class CsvExport final : public CaseListener {
 public:
  // Writes the header row. Write failures throw RunFailure (38) naming `channel` and `path`.
  CsvExport(std::unique_ptr<OutputFile> file, int channel, std::string path);

  void beginCase(const DesignCase& designCase, const CaseConstants& constants) override;
  void addRow(const SpanResult& result) override;
  void endCase() override {}

  // 0 or the errno of closing.
  int close() { return file_->close(); }

 private:
  void write(std::string_view line);

  std::unique_ptr<OutputFile> file_;
  int channel_;
  std::string path_;
  int caseNumber_ = 0;
  DesignCase case_;
  int modularRatio_ = 0;
  std::string line_;
};

}  // namespace vortanex
