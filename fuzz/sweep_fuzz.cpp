// The span sweep on random finite case values that pass the dialog's rules: it must end,
// either with 103 results in span order or with the case found not designable; and every span
// it designs, checked as a section as built, must hold under its own check. The bytes after
// the case make a section of their own, checked at one span and for its longest span.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "design/case_constants.h"
#include "design/section_check.h"
#include "design/span_sweep.h"

namespace {

using namespace vortanex;

double take(const std::uint8_t*& data, std::size_t& size) {
  double value = 0;
  const std::size_t n = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

int takeByte(const std::uint8_t*& data, std::size_t& size) {
  if (size == 0) return 0;
  --size;
  return *data++;
}

// The check's own agreements: the verdict is the first failing rule, the governing moment the
// smaller, no wheel load without spare capacity.
void expectConsistent(const SectionCheck& k, const DesignCase& c) {
  if (k.steelHolds != (k.fsa <= c.steelStress)) std::abort();
  if (k.concreteHolds != (k.fca <= c.concreteStress)) std::abort();
  const bool all = k.steelHolds && k.concreteHolds && k.spacingHolds &&
                   (!k.distribution || k.distribution->holds);
  if (all != (k.verdict == Verdict::holds)) std::abort();
  if (!(k.Mc == (k.Ms <= k.Mn ? k.Ms : k.Mn)) && !std::isnan(k.Mc)) std::abort();
  if (!k.carriesWheel && k.Pmax != 0) std::abort();
  if (k.RF.has_value() != (k.L != 0)) std::abort();
}

// A section of the remaining bytes, checked at one span and for its longest span.
void checkGivenSection(const DesignCase& c, const CaseConstants& constants,
                       const std::uint8_t* data, std::size_t size) {
  Section section;
  section.thickness = take(data, size);
  section.spacing = take(data, size);
  section.mainBar = 5 + takeByte(data, size) % 7;
  const int distribution = takeByte(data, size);
  if (distribution & 1)
    section.distribution = GivenDistribution{distribution >> 4, 4 + (distribution >> 1) % 7};
  const int spanStep = takeByte(data, size) % spansPerCase;
  if (sectionRefusal(c, section)) return;
  SpanLength span = firstSpan;
  for (int i = 0; i < spanStep; ++i) span.advance();
  expectConsistent(checkSection(c, constants, section, span), c);

  const LongestSpan longest = longestSpan(c, constants, section);
  if (longest.longest &&
      checkSection(c, constants, section, *longest.longest).verdict != Verdict::holds) {
    std::abort();
  }
  if (longest.firstFailing) {
    const Verdict rule = checkSection(c, constants, section, *longest.firstFailing).verdict;
    if (rule == Verdict::holds || rule != longest.failingRule) std::abort();
  }
  if (!longest.longest && !longest.firstFailing) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  DesignCase c;
  c.wheelLoad = take(data, size);
  c.topCover = take(data, size);
  c.pavingAllowance = take(data, size);
  c.steelStress = take(data, size);
  c.concreteStress = take(data, size);
  c.continuityFactor = (size > 0 && (data[0] & 1)) ? continuityFactorYes : continuityFactorNo;
  if (size > 0) {
    ++data;
    --size;
  }
  // The dialog refuses anything else.
  for (double v : {c.wheelLoad, c.topCover, c.pavingAllowance, c.steelStress, c.concreteStress}) {
    if (!std::isfinite(v)) return 0;
  }
  if (c.wheelLoad < 0 || c.pavingAllowance < 0 || !(c.steelStress > 0) || !(c.concreteStress > 0)) {
    return 0;
  }

  const CaseConstants constants = computeCaseConstants(c);
  int emitted = 0;
  SpanLength expected = firstSpan;
  const auto failure = sweepSpans(c, constants, [&](const SpanResult& r) {
    if (!(r.span == expected)) std::abort();
    if (r.distributionBar != r.mainBar - 1 || r.mainBar < 5 || r.mainBar > 11) std::abort();
    if (!(r.mainSpacing >= 5.0 && r.mainSpacing <= 9.0)) std::abort();
    if (r.outerQuarterBars % 2 != 0) std::abort();
    // The designed section holds under its own check, to the last bit.
    const Section own{r.thickness, r.mainBar, r.mainSpacing,
                      GivenDistribution{r.middleHalfBars, r.distributionBar}};
    if (sectionRefusal(c, own)) {
      // The check takes no slab thicker than 48 in; the sweep may grow one past it.
      if (!(r.thickness > largestCheckedThickness)) std::abort();
      expected.advance();
      ++emitted;
      return;
    }
    const SectionCheck k = checkSection(c, constants, own, r.span);
    if (k.tmin != r.minimumThickness) std::abort();
    // Values so far out (a cover of -1e307) that 12 d or d x d overflow leave the stresses
    // without a number: no property of the method can be read from those.
    const bool representable = std::isnormal(k.rho) && std::isfinite(k.d * k.d) &&
                               std::isfinite(k.fsa) && std::isfinite(k.fca);
    if (representable && k.verdict != Verdict::holds) std::abort();
    expected.advance();
    ++emitted;
  });
  if (!failure && emitted != spansPerCase) std::abort();
  if (failure && emitted >= spansPerCase) std::abort();
  checkGivenSection(c, constants, data, size);
  return 0;
}
