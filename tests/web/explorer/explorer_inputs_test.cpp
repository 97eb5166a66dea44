/*
 * Checks readExplorerInputs, which turns the explorer's name and value pairs into a reading for
 * each of the five lists, a continuity reading, an optional refusal of the request as a whole, the
 * case count, the selected case and span, and a canonical text. Each list answer is split on
 * blanks and commas and each piece is read as the console reads one value answer: only its first
 * five characters count (with a note), unreadable text is a conversion error, and each list has
 * its own range rule and holds 1 to 99 values. Errors in one list stay in that field while the
 * other lists are still read. caseAWith derives each request from Case A's answers.
 */
#include "web/explorer/explorer_inputs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "design/design_case.h"

namespace vortanex::web {
namespace {

// Case A's answers, with one parameter replaced (or added, or taken out with nullopt).
Parameters caseAWith(std::string_view name, std::optional<std::string> value) {
  // Only the first parameter with the name is changed; the loop breaks at once, which also keeps
  // the erased iterator from being used again.
  Parameters parameters = {{"wheel", "16"}, {"cover", "2"}, {"paving", "0.03"},
                           {"fs", "24"},    {"fc", "1.4"},  {"continuity", "yes"}};
  bool replaced = false;
  for (auto it = parameters.begin(); it != parameters.end(); ++it) {
    if (it->first != name) continue;
    replaced = true;
    if (value) {
      it->second = *value;
    } else {
      parameters.erase(it);
    }
    break;
  }
  if (!replaced && value) parameters.emplace_back(name, *value);
  return parameters;
}

// Gives the index of a list in lists; any other name, such as continuity, gives 5.
std::size_t listIndex(std::string_view name) {
  constexpr std::string_view names[] = {"wheel", "cover", "paving", "fs", "fc"};
  for (std::size_t i = 0; i < 5; ++i) {
    if (names[i] == name) return i;
  }
  return 5;
}

// numbers(3) is "1 2 3 " with a trailing blank, which the reader skips as an empty piece.
std::string numbers(std::size_t count) {
  std::string list;
  for (std::size_t i = 1; i <= count; ++i) list += std::to_string(i) + " ";
  return list;
}

struct ListCase {
  std::string_view name;
  std::string answer;
  std::vector<double> values;
  std::vector<std::string> notes;
  std::string error;
};

TEST(ExplorerInputs, EachPieceIsReadAsTheConsoleReadsOneValueAnswer) {
  const std::string cut =
      "answer \"0.0325\" is read as \"0.032\" (only its first 5 characters count)";
  // 60 characters, x and 59 ones; the 70-character answer below is cut to its first 60 followed by
  // "...".
  const std::string sixty = std::string(1, 'x').append(59, '1');  // shown whole, without "..."
  // Among the rows: "1.5-2" is read as 1.5 x 10^-2; "1e999" fits five characters but overflows;
  // "-1e99999" is cut to the finite "-1e99"; "16 -1 20" keeps only the values read before the
  // error; a tab is shown as \x09.
  const ListCase cases[] = {
      {"wheel", "16", {16}, {}, ""},
      {"wheel", "16, 20 24", {16, 20, 24}, {}, ""},
      {"wheel", " ,16,,  20 ,", {16, 20}, {}, ""},
      {"paving", "0.0325", {0.032}, {cut}, ""},
      {"wheel",
       "16.000 123456",
       {16, 12345},
       {"answer \"16.000\" is read as \"16.00\" (only its first 5 characters count)",
        "answer \"123456\" is read as \"12345\" (only its first 5 characters count)"},
       ""},
      {"fc", "1.5-2", {0.015}, {}, ""},
      {"fc", "1.4D0 .14e1", {1.4, 1.4}, {}, ""},
      {"cover", "-1", {-1}, {}, ""},
      {"wheel", "-1", {}, {}, "wheel load must not be negative"},
      {"wheel", "16 -1 20", {16}, {}, "wheel load must not be negative"},
      {"wheel", "1e999", {}, {}, "wheel load must be a finite number"},
      {"cover",
       "-1e99999",
       {-1e99},
       {"answer \"-1e99999\" is read as \"-1e99\" (only its first 5 characters count)"},
       ""},
      {"paving", "-0.03", {}, {}, "future paving allowance must not be negative"},
      {"fs", "0", {}, {}, "allowable steel stress fs must be greater than 0"},
      {"fc", "-0", {}, {}, "allowable concrete stress fc must be greater than 0"},
      {"wheel",
       "-1.000",
       {},
       {"answer \"-1.000\" is read as \"-1.00\" (only its first 5 characters count)"},
       "wheel load must not be negative"},
      {"wheel", "16kips", {}, {}, "input conversion error: \"16kips\""},
      {"wheel", "16 INF", {16}, {}, "input conversion error: \"INF\""},
      {"wheel", "1\t6", {}, {}, "input conversion error: \"1\\x096\""},
      {"wheel",
       "x" + std::string(70, '1'),
       {},
       {},
       "input conversion error: \"x" + std::string(59, '1') + "...\""},
      {"wheel", sixty, {}, {}, "input conversion error: \"" + sixty + "\""},
      {"wheel", "", {}, {}, "no values (a list holds 1 to 99 values)"},
      {"wheel", " , ,", {}, {}, "no values (a list holds 1 to 99 values)"},
      {"cover", numbers(100), {}, {}, "100 values (a list holds 1 to 99 values)"},
  };
  for (const ListCase& c : cases) {
    const ExplorerInputs inputs = readExplorerInputs(caseAWith(c.name, c.answer));
    const FieldReading& reading = inputs.lists[listIndex(c.name)];
    EXPECT_EQ(reading.values, c.values) << c.name << "=" << c.answer;
    EXPECT_EQ(reading.notes, c.notes) << c.name << "=" << c.answer;
    EXPECT_EQ(reading.error, c.error) << c.name << "=" << c.answer;
    // A list error refuses the inputs but leaves the request-level error empty.
    EXPECT_EQ(inputs.accepted(), c.error.empty()) << c.name << "=" << c.answer;
    EXPECT_EQ(inputs.error, "") << c.name << "=" << c.answer;
  }
}

TEST(ExplorerInputs, NinetyNineValuesAndNegativeZeroAreAnsweredAsTheConsoleWould) {
  const ExplorerInputs many = readExplorerInputs(caseAWith("cover", numbers(99)));
  ASSERT_TRUE(many.accepted()) << many.error;
  EXPECT_EQ(many.design.topCovers.size(), 99u);
  EXPECT_EQ(many.design.topCovers.back(), 99.0);
  // The other lists hold one value each, so 99 covers make 99 cases.
  EXPECT_EQ(many.caseCount, 99u);

  // The console accepts -0 as a wheel load (it is not below 0) and keeps its sign.
  const ExplorerInputs zero = readExplorerInputs(caseAWith("wheel", "-0"));
  ASSERT_TRUE(zero.accepted());
  ASSERT_EQ(zero.design.wheelLoads.size(), 1u);
  EXPECT_TRUE(std::signbit(zero.design.wheelLoads[0]));
}

struct ContinuityCase {
  std::string answer;
  double factor;
  std::string error;
};

// Only "y", "Y", "n" and "N" as first letter count; a leading blank or an empty answer is a
// conversion error.
TEST(ExplorerInputs, ContinuityIsReadByItsFirstLetterAsTheConsoleDoes) {
  const ContinuityCase cases[] = {
      {"yes", continuityFactorYes, ""},
      {"no", continuityFactorNo, ""},
      {"Y", continuityFactorYes, ""},
      {"y", continuityFactorYes, ""},
      {"N", continuityFactorNo, ""},
      {"n", continuityFactorNo, ""},
      {"maybe", 0, "input conversion error: \"maybe\""},
      {" y", 0, "input conversion error: \" y\""},
      {"", 0, "input conversion error: \"\""},
  };
  for (const ContinuityCase& c : cases) {
    const ExplorerInputs inputs = readExplorerInputs(caseAWith("continuity", c.answer));
    EXPECT_EQ(inputs.continuityError, c.error) << c.answer;
    EXPECT_EQ(inputs.accepted(), c.error.empty()) << c.answer;
    if (c.error.empty()) {
      EXPECT_EQ(inputs.design.continuityFactor, c.factor) << c.answer;
    }
  }
}

struct JobCase {
  Parameters parameters;
  InputsRefusal refusal;
  std::string error;
};

// All of these set InputsRefusal::field. A lone lead byte in a value or a bad byte in a name is
// refused, and the name is shown escaped; case must be digits from 1 to the case count, and span
// must be 42 to 144 inches, so "+74" is refused although it is in range.
TEST(ExplorerInputs, TheRequestAsAWholeIsRefusedInWords) {
  Parameters twice = caseAWith("fc", "1.4");
  twice.emplace_back("wheel", "20");
  const JobCase cases[] = {
      {caseAWith("colour", "red"), InputsRefusal::field, "unknown parameter \"colour\""},
      {twice, InputsRefusal::field, "parameter \"wheel\" is given twice"},
      {caseAWith("wheel", "16 \xC3"), InputsRefusal::field,
       "parameter \"wheel\" is not well-formed UTF-8"},
      {caseAWith("wh\xFF", "1"), InputsRefusal::field,
       "parameter \"wh\\xFF\" is not well-formed UTF-8"},
      {caseAWith("case", "2"), InputsRefusal::field,
       "case \"2\" is not a case of the job: give 1 to 1"},
      {caseAWith("case", "0"), InputsRefusal::field,
       "case \"0\" is not a case of the job: give 1 to 1"},
      {caseAWith("case", "1x"), InputsRefusal::field,
       "case \"1x\" is not a case of the job: give 1 to 1"},
      {caseAWith("span", "41"), InputsRefusal::field,
       "span \"41\" is not a span of the design: give 42 to 144 (total inches)"},
      {caseAWith("span", "145"), InputsRefusal::field,
       "span \"145\" is not a span of the design: give 42 to 144 (total inches)"},
      {caseAWith("span", "+74"), InputsRefusal::field,
       "span \"+74\" is not a span of the design: give 42 to 144 (total inches)"},
  };
  for (const JobCase& c : cases) {
    const ExplorerInputs inputs = readExplorerInputs(c.parameters);
    EXPECT_EQ(inputs.refusal, c.refusal) << c.error;
    EXPECT_EQ(inputs.error, c.error);
  }
}

TEST(ExplorerInputs, AMissingListOrAnswerIsRefusedInItsField) {
  const ExplorerInputs noFs = readExplorerInputs(caseAWith("fs", std::nullopt));
  EXPECT_EQ(noFs.lists[3].error, "missing (a list holds 1 to 99 values)");
  EXPECT_EQ(noFs.refusal, InputsRefusal::field);
  EXPECT_EQ(noFs.caseCount, 0u);
  // A missing list gives a case count of 0, yet the lists that are present are still read.
  EXPECT_EQ(noFs.lists[0].values, std::vector<double>{16});  // the others are still read

  const ExplorerInputs noContinuity = readExplorerInputs(caseAWith("continuity", std::nullopt));
  EXPECT_EQ(noContinuity.continuityError, "missing (yes or no)");
  EXPECT_FALSE(noContinuity.accepted());
}

TEST(ExplorerInputs, MoreThan3125CasesAreRefusedNamingTheLimit) {
  // 5 values in each of five lists give 5^5 = 3,125 cases, the largest accepted; case 3125 and
  // span 144 are the top ends.
  Parameters all = {{"wheel", numbers(5)}, {"cover", numbers(5)}, {"paving", numbers(5)},
                    {"fs", numbers(5)},    {"fc", numbers(5)},    {"continuity", "n"},
                    {"case", "3125"},      {"span", "144"}};
  const ExplorerInputs largest = readExplorerInputs(all);
  EXPECT_TRUE(largest.accepted()) << largest.error;
  EXPECT_EQ(largest.caseCount, 3125u);
  EXPECT_EQ(largest.caseNumber, 3125);
  EXPECT_EQ(largest.spanInches, 144);

  // Index 4 is fc: 5^4 x 6 = 3,750 cases, refused as tooManyCases.
  all[4].second = numbers(6);
  const ExplorerInputs over = readExplorerInputs(all);
  EXPECT_EQ(over.refusal, InputsRefusal::tooManyCases);
  EXPECT_EQ(over.caseCount, 3750u);
  EXPECT_EQ(over.error, "the job has 3,750 cases; the explorer designs at most 3,125");

  // 99^5 = 9,509,900,499 is counted in full without wrapping and printed with thousands
  // separators.
  for (auto& [name, value] : all) {
    if (name != "continuity" && name != "case" && name != "span") value = numbers(99);
  }
  const ExplorerInputs huge = readExplorerInputs(all);
  EXPECT_EQ(huge.caseCount, 9509900499u);
  EXPECT_EQ(huge.error, "the job has 9,509,900,499 cases; the explorer designs at most 3,125");
}

// The canonical text lists the values in a fixed order of lists, in a shortest form, whatever the
// parameter order, spelling ("2.4E1" is 24, ".03" is 0.03) or selected case.
TEST(ExplorerInputs, TheCanonicalTextIsTheSameForTheSameValues) {
  const ExplorerInputs a = readExplorerInputs(caseAWith("wheel", "16 20"));
  const ExplorerInputs typedOtherwise = readExplorerInputs({{"continuity", "Y"},
                                                            {"fc", "1.40"},
                                                            {"fs", "2.4E1"},
                                                            {"paving", ".03"},
                                                            {"cover", "2.000"},
                                                            {"wheel", "16.0,2e1"},
                                                            {"case", "2"}});
  ASSERT_TRUE(a.accepted() && typedOtherwise.accepted());
  EXPECT_EQ(a.canonicalText(),
            "wheel=16,20;cover=2;paving=0.03;fs=24;fc=1.4;continuity=0.800000011920929");
  EXPECT_EQ(typedOtherwise.canonicalText(), a.canonicalText());

  // Value order, value count, the continuity answer, and -0 against 0 must each change the text.
  const std::string differing[] = {
      readExplorerInputs(caseAWith("wheel", "20 16")).canonicalText(),
      readExplorerInputs(caseAWith("wheel", "16")).canonicalText(),
      readExplorerInputs(caseAWith("continuity", "no")).canonicalText(),
      readExplorerInputs(caseAWith("wheel", "-0")).canonicalText(),
      readExplorerInputs(caseAWith("wheel", "0")).canonicalText(),
  };
  for (std::size_t i = 0; i < std::size(differing); ++i) {
    EXPECT_NE(differing[i], a.canonicalText());
    for (std::size_t j = i + 1; j < std::size(differing); ++j)
      EXPECT_NE(differing[i], differing[j]);
  }
}

}  // namespace
}  // namespace vortanex::web
