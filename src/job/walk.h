#pragma once

#include <span>
#include <string>

#include "design/case_listener.h"
#include "io/console_events.h"
#include "job/design_inputs.h"

namespace vortanex {

// Why a case cannot be designed, as its diagnostic (66) ends: "main bar spacing below 5 in
// even with #11 bars".
std::string designFailureReason(DesignFailure::Reason reason);

// The text of the diagnostic (66) of a case that cannot be designed: its values and the span
// and reason it stopped at.
std::string designFailureText(const DesignCase& designCase, const DesignFailure& failure);

// Designs every combination of the inputs, wheel load outermost, then top cover, paving
// allowance, steel stress, and concrete stress innermost, and feeds each case to the
// listeners in order. Console events are looked at after every row and every case. Throws
// RunFailure when a case cannot be designed (66) or a console event has arrived.
void walkDesignCases(const DesignInputs& inputs, std::span<CaseListener* const> listeners,
                     InterruptPoll& interrupts);

// The number of design cases the walk goes through, for "case k of N"; a count past the int
// range is given as the largest int.
int designCaseCount(const DesignInputs& inputs);

}  // namespace vortanex
