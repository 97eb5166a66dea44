#pragma once

#include <string>

// A design double as text: the shortest decimal that reads back (strtod, from_chars) to the
// same bits, in the plain or the exponent form, whichever is shorter (std::to_chars without a
// format). The report's fixed-width fields are another thing (report/field_editing.h).
//
//   0.1         -> "0.1"          1.4          -> "1.4"
//   16          -> "16"           0.03         -> "0.03"
//   1e21        -> "1e+21"        1e-07        -> "1e-07"
//   1.2345678901234568e+20 -> "123456789012345683968" (the plain form is shorter)
//   1.2345678901234568e+25 -> "1.2345678901234568e+25"
//   -0.0        -> "-0"           0.0          -> "0"
//   the largest double -> "1.7976931348623157e+308"
//   the smallest subnormal -> "5e-324"
//
// No caller should pass a value that is not finite; if one does, it gets "inf", "-inf" or
// "nan" (or "-nan"), never a number. The text never fails: its buffer holds the longest form.
namespace vortanex {

std::string shortestText(double value);

// The same text added to the end of `text`, without a string of its own (the CSV's rows).
void appendShortestText(std::string& text, double value);

}  // namespace vortanex
