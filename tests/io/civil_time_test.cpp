/*
 * Checks that civilTimeOf turns a time_t into calendar fields in the zone that TZ names, and that
 * SystemClock::now agrees with it. The InTimeZone fixture saves TZ in SetUp and lets each test
 * switch zones through use. TearDown then restores TZ, or unsets it if it was unset. Each change
 * is followed by tzset so that the C library rereads the variable.
 */
#include "io/civil_time.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <optional>
#include <string>
#include <tuple>

namespace vortanex {
namespace {

// Packs every field, the offset included, into one tuple so a single EXPECT_EQ compares all seven
// and prints them on a mismatch.
auto fields(const CivilTime& t) {
  return std::tuple{t.year, t.month, t.day, t.hour, t.minute, t.second, t.utcOffsetSeconds};
}

// Sets TZ for one test and puts the earlier setting back afterwards.
class InTimeZone : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only a TZ that is set is saved; when it is unset saved_ stays empty, and TearDown then
    // unsets TZ rather than setting it.
    if (const char* zone = ::getenv("TZ")) saved_ = zone;
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // Without tzset the C library could keep converting with the zone it read before.
  static void use(const char* zone) {
    ::setenv("TZ", zone, 1);
    ::tzset();
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(InTimeZone, KnownInstantsGiveFullYearsMonthsFromOneAndTheZonesOffsetThen) {
  struct Instant {
    const char* zone;
    std::time_t seconds;
    CivilTime expected;
  };
  // POSIX zone strings count hours west of UTC, so EST5 gives an offset of -5 hours and JST-9
  // gives +9; the same instant falls on 5 March in EST5 but on 6 March in JST-9.
  for (const Instant& instant : {
           Instant{"UTC", 1236287047, {2009, 3, 5, 21, 4, 7, 0}},
           Instant{"UTC", 946684800, {2000, 1, 1, 0, 0, 0, 0}},
           Instant{"UTC", 946684799, {1999, 12, 31, 23, 59, 59, 0}},
           Instant{"EST5", 1236287047, {2009, 3, 5, 16, 4, 7, -5 * 3600}},
           Instant{"JST-9", 1236287047, {2009, 3, 6, 6, 4, 7, 9 * 3600}},
           Instant{"NST3:30", 1236287047, {2009, 3, 5, 17, 34, 7, -(3 * 3600 + 1800)}},
           Instant{"IST-5:30", 1236287047, {2009, 3, 6, 2, 34, 7, 5 * 3600 + 1800}},
           // Summer time: the offset is the one in force at the instant.
           Instant{"PST8PDT,M3.2.0,M11.1.0", 1236287047, {2009, 3, 5, 13, 4, 7, -8 * 3600}},
           Instant{"PST8PDT,M3.2.0,M11.1.0", 1246287047, {2009, 6, 29, 7, 50, 47, -7 * 3600}},
       }) {
    use(instant.zone);
    EXPECT_EQ(fields(civilTimeOf(instant.seconds)), fields(instant.expected))
        << instant.zone << " " << instant.seconds;
  }
}

TEST_F(InTimeZone, TheSystemClockReadsTheLocalTimeOfNow) {
  use("JST-9");
  SystemClock clock;
  const std::time_t before = std::time(nullptr);
  const CivilTime now = clock.now();
  const std::time_t after = std::time(nullptr);
  // The clock reads the time somewhere between the two time() calls, so a second boundary may fall
  // on either side; matching either reading is enough.
  EXPECT_TRUE(fields(now) == fields(civilTimeOf(before)) ||
              fields(now) == fields(civilTimeOf(after)))
      << now.year << "-" << now.month << "-" << now.day << " " << now.hour << ":" << now.minute
      << ":" << now.second;
}

}  // namespace
}  // namespace vortanex
