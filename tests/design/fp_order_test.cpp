// The design arithmetic to the last bit. Each formula is evaluated operation by operation,
// every product and sum rounded to double in the order the source writes it. A build that
// fuses a multiply and an add into one operation (-ffp-contract=fast with FMA) moves the last
// bits of these minimum thicknesses; round inputs such as case A's hide that, these do not.
#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "design/case_design.h"

namespace vortanex {
namespace {

// The shortest text that reads back to the same double.
std::string exact(double value) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc{} ? std::string(buffer, end) : std::string("?");
}

struct Pinned {
  DesignCase designCase;
  SpanLength span;
  int mainBar;
  const char* minimumThickness;
};

constexpr double yes = continuityFactorYes;
constexpr double no = continuityFactorNo;

TEST(DesignArithmetic, MinimumThicknessesOfNonRoundCasesToTheLastBit) {
  // wheel load, cover, paving, fs, fc, continuity factor; span; main bar; minimum thickness
  for (const Pinned& pinned : {
           Pinned{{15.8, 1.59, 0.025, 14.7, 1.42, no}, {9, 5}, 8, "7.6657526536131195"},
           Pinned{{19.7, 2.71, 0.043, 28.8, 1.70, no}, {10, 2}, 6, "10.082177299105352"},
           Pinned{{23.2, 2.78, 0.007, 25.2, 2.46, yes}, {6, 3}, 6, "7.065819770334681"},
           Pinned{{24.0, 2.84, 0.019, 14.3, 1.27, no}, {6, 4}, 7, "9.330767770073042"},
           Pinned{{20.8, 2.49, 0.004, 20.3, 1.37, yes}, {11, 11}, 7, "9.975335841439952"},
           Pinned{{23.7, 1.66, 0.020, 17.6, 2.24, no}, {7, 11}, 8, "6.996658651959704"},
           Pinned{{20.5, 1.64, 0.029, 15.9, 1.62, yes}, {11, 9}, 8, "8.094430580783817"},
           Pinned{{19.4, 2.88, 0.013, 15.7, 2.10, no}, {10, 5}, 9, "8.633295689159967"},
           Pinned{{21.3, 1.98, 0.060, 12.1, 1.58, yes}, {8, 10}, 9, "7.543341849423252"},
           Pinned{{19.5, 2.87, 0.002, 12.0, 2.41, no}, {9, 8}, 10, "7.837048727999364"},
           Pinned{{24.3, 1.65, 0.060, 13.8, 2.21, yes}, {12, 0}, 10, "7.561571281434187"},
       }) {
    const CaseDesign design = designCase(pinned.designCase);
    ASSERT_FALSE(design.failure);
    const SpanResult& row = design.results.at(
        static_cast<std::size_t>(pinned.span.totalInches() - firstSpan.totalInches()));
    ASSERT_EQ(row.span, pinned.span);
    EXPECT_EQ(row.mainBar, pinned.mainBar) << pinned.minimumThickness;
    EXPECT_EQ(exact(row.minimumThickness), pinned.minimumThickness)
        << "wheel load " << pinned.designCase.wheelLoad << ", span " << pinned.span.feet << "-"
        << pinned.span.inches;
  }
}

}  // namespace
}  // namespace vortanex
