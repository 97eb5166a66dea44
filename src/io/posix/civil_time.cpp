/*
 * Fills CivilTime from localtime_r, taking tm_gmtoff as the UTC offset.
 */
#include "io/civil_time.h"

namespace vortanex {

CivilTime civilTimeOf(std::time_t seconds) {
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return CivilTime{};
  // tm counts years from 1900 and months from 0, so tm_year 109 and tm_mon 0 give 2009 and 1.
  return CivilTime{local.tm_year + 1900,
                   local.tm_mon + 1,
                   local.tm_mday,
                   local.tm_hour,
                   local.tm_min,
                   local.tm_sec,
                   static_cast<int>(local.tm_gmtoff)};
}

}  // namespace vortanex
