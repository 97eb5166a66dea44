// The PDF of a real run is stamped with the run's moment in the local time zone and its
// offset from UTC, as pdfinfo reads it back.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "io/civil_time.h"
#include "pdf_tools.h"
#include "process_runner.h"

namespace vortanex {
namespace {

using testing::ProcessOptions;
using testing::runTool;
using testing::runVortanex;
using testing::ScratchDirectory;

const std::string caseA = "r.rpt\n1\n16\n1\n2\n1\n.03\n1\n24\n1\n1.4\nY\n";

// The zone of Los Angeles with its summer time, spelled out so that no zone files are needed.
constexpr const char* pacificTime = "PST8PDT,M3.2.0,M11.1.0";

// TZ for the test process and the runs it starts; the earlier setting comes back afterwards.
class PacificTimeZone : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* zone = ::getenv("TZ")) saved_ = zone;
    ::setenv("TZ", pacificTime, 1);
    ::tzset();
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// "2009-03-05T09:04:07-08", as `pdfinfo -isodates` shows a date with a whole-hour offset.
std::string isoDateOf(std::time_t instant) {
  const CivilTime t = civilTimeOf(instant);
  const int hours = t.utcOffsetSeconds / 3600;
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second, hours < 0 ? '-' : '+', hours < 0 ? -hours : hours);
  return text;
}

std::string creationDate(const std::string& pdf) {
  const std::string text = runTool("pdfinfo -isodates '" + pdf + "'").output;
  const std::string label = "CreationDate:";
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return text;
  const std::size_t start = text.find_first_not_of(' ', at + label.size());
  return text.substr(start, text.find('\n', start) - start);
}

TEST_F(PacificTimeZone, ThePdfIsStampedWithTheRunsLocalMomentAndItsOffset) {
  ScratchDirectory dir;
  const std::time_t before = std::time(nullptr);
  const auto result = runVortanex(ProcessOptions(caseA, {"--pdf", "r.pdf"}, dir.path()));
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(result.status, 0) << result.errorOutput;
  const std::string stamp = creationDate(dir.file("r.pdf"));
  bool matched = false;
  for (std::time_t instant = before; instant <= after; ++instant) {
    matched = matched || stamp == isoDateOf(instant);
  }
  EXPECT_TRUE(matched) << stamp << ", expected from " << isoDateOf(before) << " to "
                       << isoDateOf(after);
  // Pacific time is 7 or 8 hours behind UTC.
  EXPECT_TRUE(stamp.ends_with("-08") || stamp.ends_with("-07")) << stamp;
}

}  // namespace
}  // namespace vortanex
