#include "pdf/case_label.h"

#include <gtest/gtest.h>

namespace vortanex::pdf {
namespace {

TEST(CaseLabel, FieldsAreTheParameterLineFieldsTrimmed) {
  const DesignCase designCase{16, 2, 0.03, 24, 1.4, continuityFactorYes};
  const CaseFields f = caseFields(designCase, computeCaseConstants(designCase));
  EXPECT_EQ(f.wheelLoad, "16.00");
  EXPECT_EQ(f.concreteStress, "1.400");
  EXPECT_EQ(f.steelStress, "24.000");
  EXPECT_EQ(f.modularRatio, "9");
  EXPECT_EQ(f.topCover, "2.000");
  EXPECT_EQ(f.pavingAllowance, "0.030");
  EXPECT_EQ(f.continuityFactor, "0.8");
  EXPECT_EQ(bookmarkTitle(f, 7),
            "Case 7: 16.00 kips, fc 1.400, fs 24.000, n 9, cover 2.000, paving 0.030, "
            "continuity 0.8");
}

// Rounding, the leading zero only where there is room, and asterisks where the field is full,
// exactly as the report prints them.
TEST(CaseLabel, FieldsKeepTheReportsEditing) {
  const DesignCase designCase{123.456, 0.1255, 0.0, 999.9999, 12.5, continuityFactorNo};
  CaseConstants constants;
  constants.n = 1000;
  const CaseFields f = caseFields(designCase, constants);
  EXPECT_EQ(f.wheelLoad, "123.46");
  EXPECT_EQ(f.topCover, "0.126");  // 0.1255 lies above the tie
  EXPECT_EQ(f.pavingAllowance, "0.000");
  EXPECT_EQ(f.steelStress, "*******");
  EXPECT_EQ(f.concreteStress, "12.500");
  EXPECT_EQ(f.modularRatio, "***");
  EXPECT_EQ(f.continuityFactor, "1.0");
}

}  // namespace
}  // namespace vortanex::pdf
