#pragma once

#include <string>

#include "design/section_check.h"
#include "web/explorer/explorer_inputs.h"

// The section of a span's check as the explorer's address gives it: thickness (in) and
// spacing (in) read in full as decimal numbers, mainbar the main bar's number, and distcount
// and distbar the distribution bars in the middle half, both or neither.
namespace vortanex::web {

struct SectionReading {
  Section section;
  std::string error;  // why the section is refused, "" when it is not
};

// Refused with words: a parameter missing or not a number ("thickness \"7,1\" is not a decimal
// number"), one of distcount and distbar without the other, and a section the check refuses
// for the inputs' chosen case ("main bar #4 is outside #5 to #11"). The inputs must be
// accepted.
SectionReading readSection(const ExplorerInputs& inputs);

}  // namespace vortanex::web
