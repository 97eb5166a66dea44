/*
 * The current wall-clock time, in whole seconds, as a CivilTime through civilTimeOf.
 */
#include <chrono>

#include "io/civil_time.h"
#include "io/clock.h"

namespace vortanex {

CivilTime SystemClock::now() {
  return civilTimeOf(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

}  // namespace vortanex
