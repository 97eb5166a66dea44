#pragma once

#include <string>

#include "design/case_constants.h"
#include "design/design_case.h"

// A case's values as its parameter line prints them, trimmed of blanks: for the chart's
// title and the case's bookmark.
namespace vortanex::pdf {

struct CaseFields {
  std::string wheelLoad;         // kips, w6 d2
  std::string concreteStress;    // fc ksi, w7 d3
  std::string steelStress;       // fs ksi, w7 d3
  std::string modularRatio;      // n, w3
  std::string topCover;          // in, w6 d3
  std::string pavingAllowance;   // kips/ft^2, w6 d3
  std::string continuityFactor;  // w3 d1
};

CaseFields caseFields(const DesignCase& designCase, const CaseConstants& constants);

// "Case 2: 16.00 kips, fc 1.400, fs 24.000, n 9, cover 2.000, paving 0.030, continuity 0.8"
std::string bookmarkTitle(const CaseFields& fields, int caseNumber);

}  // namespace vortanex::pdf
