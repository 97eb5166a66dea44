/*
 * Checks that PdfReport writes its /CreationDate as the given civil time followed by the signed
 * UTC offset in hours and minutes, with an apostrophe between them. documentMadeAt gathers every
 * byte handed to the writer by a one-case report finished at once, and each Stamp pairs an offset
 * with the text the bytes must contain.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "pdf/pdf_report.h"

namespace vortanex {
namespace {

// The document's bytes when it is finished at once.
std::string documentMadeAt(const CivilTime& created) {
  std::string bytes;
  PdfReport pdf(
      [&](std::string_view more) {
        bytes += more;
        // Returning 0 accepts the bytes, so finish() has no writer error to report.
        return 0;
      },
      "date", created, 1);
  EXPECT_EQ(pdf.finish(), 0) << pdf.failureText();
  return bytes;
}

struct Stamp {
  const char* name;
  int utcOffsetSeconds;
  const char* written;  // the creation date as the document holds it
};

void PrintTo(const Stamp& stamp, std::ostream* out) {
  *out << stamp.name;
}

class PdfCreationDate : public ::testing::TestWithParam<Stamp> {};

TEST_P(PdfCreationDate, IsTheLocalTimeWithItsOffsetFromUtc) {
  const CivilTime created{2026, 12, 12, 9, 44, 5, GetParam().utcOffsetSeconds};
  const std::string bytes = documentMadeAt(created);
  const std::string expected = std::string("/CreationDate (") + GetParam().written;
  EXPECT_NE(bytes.find(expected), std::string::npos)
      << expected << " not in\n"
      << bytes.substr(bytes.find("/CreationDate"), 60);
}

// Minutes come from the offset's remainder: 5 * 3600 + 1800 = 19800 s is written +05'30, and a
// negative offset signs the whole value, as in -03'30.
INSTANTIATE_TEST_SUITE_P(
    Offsets, PdfCreationDate,
    ::testing::Values(Stamp{"west8", -8 * 3600, "20261212094405-08'00"},
                      Stamp{"utc", 0, "20261212094405+00'00"},
                      Stamp{"east5h30", 5 * 3600 + 1800, "20261212094405+05'30"},
                      Stamp{"west3h30", -(3 * 3600 + 1800), "20261212094405-03'30"},
                      Stamp{"east14", 14 * 3600, "20261212094405+14'00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortanex
