#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "design/section_check.h"
#include "io/output_file.h"

// The check of a section as a CSV table (RFC 4180, LF line ends): the header, then one row a
// span checked, nothing else. Numbers are the check's exact values: doubles as the shortest
// text that reads back to the same double; the span as feet-inches ("6-2").
namespace vortanex {

// Every column named with its unit after an underscore, as in the design's table: kip-ft per
// ft as kip_ft_per_ft, in^2 per ft as sqin_per_ft, ksi, kips, in. RF is empty when no wheel
// load was given; Pmax and RF are 0 when the section carries no wheel load. The verdict is
// "holds" or the first rule that fails; distribution_bars_needed is empty when no
// distribution was given; depth_rule tells whether dreq < d ("holds" or "fails").
inline constexpr std::string_view checkCsvHeader =
    "span,M_kip_ft_per_ft,d_in,dreq_in,As_sqin_per_ft,Asreq_sqin_per_ft,fsa_ksi,fca_ksi,"
    "governing,Mc_kip_ft_per_ft,Pmax_kips,RF,verdict,tmin_in,Ms_kip_ft_per_ft,Mn_kip_ft_per_ft,"
    "distribution_bars_needed,depth_rule\n";

// One row, its line end included: "6-2,4.69943500984887,4.8125,...,holds\n".
std::string checkCsvRow(const SectionCheck& check);

class CheckCsv {
 public:
  // Writes the header row. Write failures throw RunFailure (38) naming `channel` and `path`.
  CheckCsv(std::unique_ptr<OutputFile> file, int channel, std::string path);

  void addRow(const SectionCheck& check);

  // 0 or the errno of closing.
  int close() { return file_->close(); }

 private:
  void write(std::string_view line);

  std::unique_ptr<OutputFile> file_;
  int channel_;
  std::string path_;
};

}  // namespace vortanex
