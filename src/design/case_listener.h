#pragma once

#include "design/case_constants.h"
#include "design/design_case.h"
#include "design/span_sweep.h"

// What the walk over design cases feeds to each of its outputs: the report, the CSV table,
// the PDF. Every call reaches every listener in the order they were given, before the walk
// goes on.
namespace vortanex {

class CaseListener {
 public:
  virtual ~CaseListener() = default;
  // A case begins: its values and constants, before its first span is designed.
  virtual void beginCase(const DesignCase& designCase, const CaseConstants& constants) = 0;
  // One designed span, in span order, as soon as it is designed.
  virtual void addRow(const SpanResult& result) = 0;
  // The case's 103 spans are all designed. Not called for a case that could not be designed.
  virtual void endCase() = 0;
  // The case cannot be designed at `failure.span`: the spans before it were handed to
  // addRow(), no endCase() follows, and the run ends.
  virtual void caseFailed(const DesignFailure& failure) { (void)failure; }
};

}  // namespace vortanex
