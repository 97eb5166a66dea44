#pragma once

#include <optional>
#include <vector>

#include "design/case_constants.h"
#include "design/design_case.h"
#include "design/span_sweep.h"

// One case designed in full and kept: for tests, benchmarks and tools that want the results
// as values rather than one at a time.
namespace vortanex {

struct CaseDesign {
  CaseConstants constants;
  std::vector<SpanResult> results;       // in span order; all 103 unless the case failed
  std::optional<DesignFailure> failure;  // why the sweep stopped, if it did
};

CaseDesign designCase(const DesignCase& designCase);

}  // namespace vortanex
