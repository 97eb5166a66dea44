/*
 * Walks the design cases in index order. For each case it builds the case, computes its constants
 * and sweeps its spans, telling every listener beginCase, then each row, then endCase or
 * caseFailed. Console events are polled after every row and every case, and a pending one is
 * thrown as RunFailure, which ends the walk. The file also builds the diagnostic text of a case
 * that cannot be designed.
 */
#include "job/walk.h"

#include <limits>
#include <string>

#include "design/case_constants.h"
#include "design/shortest_text.h"
#include "design/span_sweep.h"
#include "job/case_order.h"

namespace vortanex {
namespace {

void checkInterrupts(InterruptPoll& interrupts) {
  // A pending event is thrown as its RunFailure, leaving both the span sweep and the case loop by
  // exception.
  if (std::optional<RunFailure> event = interrupts.pending()) throw *event;
}

}  // namespace

std::string designFailureReason(DesignFailure::Reason reason) {
  switch (reason) {
    case DesignFailure::Reason::barsExhausted:
      return "main bar spacing below 5 in even with #11 bars";
    case DesignFailure::Reason::thicknessNotFound:
      return "no slab thickness found within " + std::to_string(maximumThicknessTrials) + " trials";
    case DesignFailure::Reason::countOutOfRange:
      return "distribution bar count out of range";
  }
  // This line is reached only for a value that is none of the three enumerators.
  return "";
}

std::string designFailureText(const DesignCase& c, const DesignFailure& failure) {
  return "slab design not possible for wheel load " + shortestText(c.wheelLoad) + ", top cover " +
         shortestText(c.topCover) + ", paving allowance " + shortestText(c.pavingAllowance) + ", fs " +
         shortestText(c.steelStress) + ", fc " + shortestText(c.concreteStress) + ", at span " +
         std::to_string(failure.span.feet) + " ft " + std::to_string(failure.span.inches) +
         " in: " + designFailureReason(failure.reason);
}

void walkDesignCases(const DesignInputs& inputs, std::span<CaseListener* const> listeners,
                     InterruptPoll& interrupts) {
  // Every listener receives the row before the poll, so an interrupt stops the walk only after all
  // listeners hold that row.
  const SpanConsumer addRow = [&](const SpanResult& result) {
    for (CaseListener* listener : listeners) listener->addRow(result);
    checkInterrupts(interrupts);
  };
  const std::uint64_t count = caseCount(inputs);
  for (std::uint64_t index = 0; index < count; ++index) {
    const DesignCase designCase = designCaseAt(inputs, index);
    const CaseConstants constants = computeCaseConstants(designCase);
    for (CaseListener* listener : listeners) listener->beginCase(designCase, constants);
    if (const auto failure = sweepSpans(designCase, constants, addRow)) {
      // Listeners hear caseFailed before the throw. That case never gets endCase, and the later
      // cases are never begun.
      for (CaseListener* listener : listeners) listener->caseFailed(*failure);
      throw RunFailure::severe(Diagnostic::designNotPossible,
                               designFailureText(designCase, *failure));
    }
    for (CaseListener* listener : listeners) listener->endCase();
    checkInterrupts(interrupts);
  }
}

int designCaseCount(const DesignInputs& inputs) {
  const std::uint64_t count = caseCount(inputs);
  constexpr int most = std::numeric_limits<int>::max();
  // Example: a product of 3000000000 cases is reported as 2147483647.
  return count > static_cast<std::uint64_t>(most) ? most : static_cast<int>(count);
}

}  // namespace vortanex
