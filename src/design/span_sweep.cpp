/*
 * Runs one design case's span sweep for the program, passing each designed span straight to the
 * caller's consumer. Its observer records nothing, so only emitted does any work.
 */
#include "design/span_sweep.h"

#include "design/sweep_steps.h"

namespace vortanex {
namespace {

// Watches nothing: hands each designed span to the consumer and goes on.
class HandOn {
 public:
  explicit HandOn(const SpanConsumer& consume) : consume_(consume) {}

  void beginAttempt(const SpanLength&, double, const BarQuantities&) {}
  void startThickness(double, double) {}
  void trial(const ThicknessTrial&) {}
  void spacing(const MainSpacing&) {}
  void distribution(const DistributionCounts&) {}
  void stopped(const DesignFailure&) {}
  // Returning true lets the shared sweep go on to the last span or to a failure; returning false
  // would end it at once with no failure.
  bool emitted(const SpanResult& result) {
    consume_(result);
    return true;
  }

 private:
  const SpanConsumer& consume_;
};

}  // namespace

void SpanLength::advance() {
  inches += 1;
  // Carries whole feet out of the inches: 5 ft 11 in advances to 6 ft 0 in.
  while (inches >= 12) {
    inches -= 12;
    feet += 1;
  }
}

std::optional<DesignFailure> sweepSpans(const DesignCase& designCase,
                                        const CaseConstants& constants,
                                        const SpanConsumer& consume) {
  HandOn handOn(consume);
  return sweep_steps::sweep(designCase, constants, handOn);
}

}  // namespace vortanex
