/*
 * Steady-clock milliseconds from an unspecified epoch, for measuring spans, not dates.
 */
#include <chrono>

#include "io/clock.h"

namespace vortanex {

long long SystemClock::steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace vortanex
