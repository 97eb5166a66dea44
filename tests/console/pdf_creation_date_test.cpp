// The PDF of a run is stamped with the run's moment as the clock reads it, the zone's offset
// from UTC included.
#include <gtest/gtest.h>

#include <string>

#include "in_process_run.h"

namespace vortanex {
namespace {

using testing::caseAAnswers;
using testing::FixedClock;
using testing::MemoryFileSystem;
using testing::runInProcess;

TEST(PdfCreationDateOfARun, IsTheClocksReadingWithItsOffset) {
  struct Moment {
    CivilTime reading;
    const char* written;
  };
  for (const Moment& moment : {
           Moment{{2026, 12, 12, 9, 44, 5, -8 * 3600}, "/CreationDate (20261212094405-08'00"},
           Moment{{2009, 3, 5, 23, 0, 59, 5 * 3600 + 1800}, "/CreationDate (20090305230059+05'30"},
       }) {
    MemoryFileSystem files;
    FixedClock clock(moment.reading);
    RunOptions options;
    options.pdfPath = "out.pdf";
    const auto run = runInProcess(caseAAnswers("r.rpt"), files, clock, nullptr, 4096, options);
    ASSERT_EQ(run.status, 0) << run.errorOutput;
    const std::string& pdf = files.find("/work/out.pdf")->bytes;
    EXPECT_NE(pdf.find(moment.written), std::string::npos) << moment.written;
  }
}

}  // namespace
}  // namespace vortanex
