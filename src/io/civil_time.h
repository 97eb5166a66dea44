#pragma once

#include <ctime>

#include "io/clock.h"

namespace vortanex {

// The local date and time of day of an instant and the zone's offset from UTC at that
// instant, by the time zone rules in force (TZ);
// CivilTime{} when the instant cannot be converted.
CivilTime civilTimeOf(std::time_t seconds);

}  // namespace vortanex
