/*
 * Turns Unix seconds into Windows local calendar fields plus the zone's offset from UTC, in
 * seconds.
 */
#include <windows.h>

#include "io/civil_time.h"

namespace vortanex {

CivilTime civilTimeOf(std::time_t seconds) {
  // 100-nanosecond ticks from 1601, the instant's UTC, then its local time by the zone's
  // rules of that year.
  constexpr long long ticksPerSecond = 10000000;
  constexpr long long secondsFrom1601To1970 = 11644473600LL;
  // The epoch shift maps Unix second 0 to 116444736000000000 ticks.
  const long long ticks = (static_cast<long long>(seconds) + secondsFrom1601To1970) * ticksPerSecond;
  FILETIME instant{static_cast<DWORD>(ticks & 0xffffffff), static_cast<DWORD>(ticks >> 32)};
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  // A negative time or any failed conversion returns a default CivilTime.
  if (seconds < 0 || !::FileTimeToSystemTime(&instant, &utc) ||
      !::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
    return CivilTime{};
  }
  FILETIME localInstant{};
  if (!::SystemTimeToFileTime(&local, &localInstant)) return CivilTime{};
  const long long localTicks =
      (static_cast<long long>(localInstant.dwHighDateTime) << 32) | localInstant.dwLowDateTime;
  // The offset is local ticks minus UTC ticks, in seconds. A zone one hour ahead gives 3600, and
  // one five hours behind gives -18000.
  return CivilTime{local.wYear,   local.wMonth,  local.wDay,
                   local.wHour,   local.wMinute, local.wSecond,
                   static_cast<int>((localTicks - ticks) / ticksPerSecond)};
}

}  // namespace vortanex
