#pragma once

// The local wall clock, behind a seam so tests can set the instant.
namespace vortanex {

struct CivilTime {
  int year = 2000;  // full year, e.g. 2009
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;     // 0..23
  int minute = 0;
  int second = 0;
  int utcOffsetSeconds = 0;  // local time minus UTC, e.g. -28800 for 8 hours west
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual CivilTime now() = 0;
  // Milliseconds from an arbitrary start that never goes back; for progress, not stamps.
  virtual long long steadyMilliseconds() { return 0; }
};

// Reads the local date and time of day, with the zone's offset then, from the operating system.
class SystemClock final : public Clock {
 public:
  CivilTime now() override;
  long long steadyMilliseconds() override;
};

}  // namespace vortanex
