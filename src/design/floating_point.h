#pragma once

#include <cfloat>
#include <limits>

// The floating-point environment every design formula assumes: IEEE 754 doubles, each
// operation rounded once to double, in the order the source writes it. The results are
// compared to the last bit, so a build that evaluates otherwise is refused here where the
// compiler can tell. Contraction of a multiply and an add into one fused operation cannot be
// seen from the source: the build turns it off (-ffp-contract=off), and the design tests pin
// results that fusing would change.

static_assert(std::numeric_limits<double>::is_iec559, "the design needs IEEE 754 doubles");
static_assert(FLT_EVAL_METHOD == 0,
              "the design needs each operation rounded to its own type, without excess "
              "precision (on x86, -msse2 -mfpmath=sse)");

#ifdef __FAST_MATH__
#error "the design cannot be built with -ffast-math: it reorders and shortens the arithmetic"
#endif
