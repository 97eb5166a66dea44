/*
 * Checks the JSON sheet that spanSheetJson builds to explain one design case at one span: its
 * steps, each with a heading and lines that carry text, formula, verdict and values (symbol,
 * shown, exact, unit), plus its result and failure text. The helpers find a step by heading
 * prefix, then lines by text prefix, then a value by symbol. Many checks compare the sheet with
 * other code: the report's parameter and row lines, traceSpan's trials and designCase's results. A
 * sheet that drifts from what the report prints therefore fails here. The last tests cover
 * sheetHeader and spans outside the sweep.
 */
#include "web/explorer/span_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/case_constants.h"
#include "design/case_design.h"
#include "design/span_trace.h"
#include "report/template_lines.h"
#include "web/explorer/sheet_header.h"
#include "web/explorer/sheet_values.h"

namespace vortanex::web {
namespace {

using nlohmann::json;

const DesignCase caseA{16, 2, 0.03, 24, 1.4, continuityFactorYes};
const DesignCase caseB{16, 2, 0.03, 12, 1.4, continuityFactorYes};

// Returns the first step whose heading begins with start, since rfind at position 0 is a prefix
// test. When no step matches it throws runtime_error, and SaysWhereTheCaseStops relies on that to
// prove a step is absent.
const json& stepNamed(const json& sheet, const std::string& start) {
  for (const json& step : sheet.at("steps")) {
    if (step.at("heading").get<std::string>().rfind(start, 0) == 0) return step;
  }
  throw std::runtime_error("no step " + start);
}

// Returns every line of the step whose text begins with start, in sheet order, and an empty vector
// when none do, so callers can check the count.
std::vector<json> linesStarting(const json& step, const std::string& start) {
  std::vector<json> found;
  for (const json& line : step.at("lines")) {
    if (line.at("text").get<std::string>().rfind(start, 0) == 0) found.push_back(line);
  }
  return found;
}

// The "shown" text of the value with this symbol on the line.
std::string shown(const json& line, const std::string& symbol) {
  // Takes the first value with a matching symbol; a line that lacks the symbol throws and fails
  // the test.
  for (const json& value : line.at("values")) {
    if (value.at("symbol") == symbol) return value.at("shown");
  }
  throw std::runtime_error("no value " + symbol);
}
// Searches like shown but returns the full-precision text, e.g. dreq's exact "4.690535020085387"
// where shown gives "4.6905".
std::string exact(const json& line, const std::string& symbol) {
  for (const json& value : line.at("values")) {
    if (value.at("symbol") == symbol) return value.at("exact");
  }
  throw std::runtime_error("no value " + symbol);
}

// 6 ft 2 in is 74 in. At t = 7.000, dreq 4.6905 is not below d 4.6875, so t grows by 0.125. At
// 7.125, d = 4.8125 exceeds dreq 4.6935, so that thickness is kept. The result's minimumThickness
// 7.006003128752718 is the second trial's tmin at full precision.
TEST(SpanSheet, CaseAAtSixFeetTwoShowsItsTwoTrials) {
  const json sheet = spanSheetJson(caseA, 1, 1, SpanLength{6, 2});
  EXPECT_EQ(sheet.at("case"), 1);
  EXPECT_EQ(sheet.at("span"), 74);
  EXPECT_EQ(sheet.at("title"), "Case 1 of 1 - span 6 ft 2 in");
  EXPECT_EQ(sheet.at("failure"), "");

  const json& attempt = stepNamed(sheet, "Thickness with #5 main and #4 distribution bars");
  const std::vector<json> start = linesStarting(attempt, "Starting thickness");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].at("verdict"), "7.0 in floor");
  EXPECT_EQ(shown(start[0], "t0"), "7.000");

  struct Trial {
    const char* t;
    const char* M;
    const char* dreq;
    const char* dreqExact;
    const char* tmin;
    const char* d;
    const char* verdict;
  };
  const Trial expected[] = {
      {"7.000", "4.6935", "4.6905", "4.690535020085387", "7.0030", "4.6875",
       "dreq >= d: t grows by 0.125 in"},
      {"7.125", "4.6994", "4.6935", "4.693503128752718", "7.0060", "4.8125",
       "dreq < d: this thickness is kept"},
  };
  const std::vector<json> trials = linesStarting(attempt, "Trial ");
  ASSERT_EQ(trials.size(), std::size(expected));
  for (std::size_t i = 0; i < trials.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown(trials[i], "t"), expected[i].t);
    EXPECT_EQ(shown(trials[i], "M"), expected[i].M);
    EXPECT_EQ(shown(trials[i], "dreq"), expected[i].dreq);
    EXPECT_EQ(exact(trials[i], "dreq"), expected[i].dreqExact);
    EXPECT_EQ(shown(trials[i], "tmin"), expected[i].tmin);
    EXPECT_EQ(shown(trials[i], "d"), expected[i].d);
    // For d the table holds one string that serves as both the shown and the exact text.
    EXPECT_EQ(exact(trials[i], "d"), expected[i].d);
    EXPECT_EQ(trials[i].at("verdict"), expected[i].verdict);
    EXPECT_EQ(trials[i].at("formula"),
              "M = ((S + 2) / 32 x P x 1.3 + w S^2 / 8) x CF, w = t x 0.0125 + wp; "
              "dreq = sqrt(M / R); tmin = dreq + hb + c; d = t - hb - c");
  }
  // Worked through trial 1: (6.1667 + 2) / 32 x 16 x 1.3 = 5.3083, and with w = 7 x 0.0125 + 0.03
  // = 0.1175, w S^2 / 8 = 0.5585. Their sum times CF 0.8 gives the M of 4.6935 shown for that
  // trial.
  EXPECT_EQ(shown(trials[0], "(S + 2) / 32 x P x 1.3"), "5.3083");
  EXPECT_EQ(exact(trials[0], "w S^2 / 8"), "0.5585329923089335");

  const std::vector<json> spacing = linesStarting(attempt, "Spacing cut down");
  ASSERT_EQ(spacing.size(), 1u);
  EXPECT_EQ(shown(spacing[0], "s"), "6.625");
  EXPECT_EQ(spacing[0].at("verdict"), "between 5 and 9 in: kept");

  const json& counts = stepNamed(sheet, "Distribution bars");
  EXPECT_EQ(shown(linesStarting(counts, "Middle half")[0], "middle half"), "6");
  const json outer = linesStarting(counts, "Outer quarters")[0];
  EXPECT_EQ(shown(outer, "outer quarters"), "4");
  // The outer quarters would take 3 bars, and the count is raised to the even number 4.
  EXPECT_EQ(outer.at("verdict"), "3 made even: 4");

  const json& row = stepNamed(sheet, "Result").at("lines").at(0);
  EXPECT_EQ(shown(row, "tmin"), "7.0060");
  EXPECT_EQ(shown(row, "main bar"), "#5");
  const json& result = sheet.at("result");
  EXPECT_EQ(result.at("thickness").get<double>(), 7.125);
  EXPECT_EQ(result.at("minimumThickness").get<double>(), 7.006003128752718);
  EXPECT_EQ(result.at("mainSpacing").get<double>(), 6.625);
  EXPECT_EQ(result.at("middleHalfBars"), 6);
  EXPECT_EQ(result.at("outerQuarterBars"), 4);
}

// Each row lists the bar sizes given up at the span, each with its spacing s and the thickness t
// that the trials reached. When none is given up, the "Bar sizes" step holds one "No bar size"
// line instead. The only attempt's heading then starts "Thickness with" and carries no "Attempt n
// of m" numbering.
TEST(SpanSheet, NamesEveryBarSizeAbandonedAtTheSpan) {
  struct Row {
    const char* name;
    DesignCase designCase;
    SpanLength span;
    std::vector<std::string> abandoned;  // the "s" shown for each
    // The "t" shown for each: the thickness the trials reached with those bars.
    std::vector<std::string> reached;
    std::string lastHeading;
  };
  const Row table[] = {
      {"case B at its first span",
       caseB,
       {3, 6},
       {"4.750"},
       {"7.000"},
       "Attempt 2 of 2: thickness with #6 main and #5 distribution bars"},
      {"case A at 10 ft 11 in",
       caseA,
       {10, 11},
       {"4.875"},
       {"8.625"},
       "Attempt 2 of 2: thickness with #6 main and #5 distribution bars"},
      {"case A at 10 ft 10 in",
       caseA,
       {10, 10},
       {},
       {},
       "Thickness with #5 main and #4 distribution bars"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    const json sheet = spanSheetJson(row.designCase, 2, 3, row.span);
    // In the "Bar sizes" step, lines starting with "#" are the abandoned bar sizes, one per size
    // given up.
    const std::vector<json> lines = linesStarting(stepNamed(sheet, "Bar sizes"), "#");
    ASSERT_EQ(lines.size(), row.abandoned.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(shown(lines[i], "s"), row.abandoned[i]);
      EXPECT_EQ(shown(lines[i], "t"), row.reached[i]);
      EXPECT_EQ(lines[i].at("verdict"), "abandoned");
    }
    EXPECT_EQ(linesStarting(stepNamed(sheet, "Bar sizes"), "No bar size").size(),
              row.abandoned.empty() ? 1u : 0u);
    EXPECT_NO_THROW(stepNamed(sheet, row.lastHeading));
    EXPECT_FALSE(sheet.at("result").is_null());
  }
}

// Each failing case is asked at its failing span and at lastSpan. Both sheets have a null result,
// hold the reason in failure and have no Result step. Only a span other than the failing one adds
// "it stops before this span".
TEST(SpanSheet, SaysWhereTheCaseStops) {
  struct Row {
    const char* name;
    DesignCase designCase;
    const char* reason;
    const char* verdictWord;
    // The last line of the step "Bar sizes" and its verdict.
    const char* lastBarSizeLine;
    const char* lastBarSizeVerdict;
  };
  // The first row fails because P 32 with fs 8 drives the main bar spacing below 5 in even with
  // #11 bars. The second fails because fc 0 lets no thickness pass within the trial limit.
  const Row table[] = {
      {"no bar size left",
       {32, 2, 0.03, 8, 1.4, continuityFactorYes},
       "main bar spacing below 5 in even with #11 bars",
       "#11",
       "#11 main and #10 distribution bars abandoned here: their spacing of 4.875 in is below 5 "
       "in, and there is no bar larger than #11",
       "cannot be designed"},
      {"no thickness found",
       {16, 2, 0.03, 24, 0, continuityFactorYes},
       "no slab thickness found within 8000 trials",
       "no thickness found",
       "No bar size is abandoned at this span",
       ""},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    const SpanLength stop = designCase(row.designCase).failure->span;
    for (const SpanLength asked : {stop, lastSpan}) {
      const json sheet = spanSheetJson(row.designCase, 1, 1, asked);
      EXPECT_EQ(sheet.at("span"), asked.totalInches());
      EXPECT_TRUE(sheet.at("result").is_null());
      const std::string failure = sheet.at("failure");
      EXPECT_NE(failure.find(row.reason), std::string::npos) << failure;
      EXPECT_EQ(failure.find("it stops before this span") != std::string::npos, !(asked == stop))
          << failure;
      const json& stops = stepNamed(sheet, "The case stops");
      EXPECT_EQ(stops.at("lines").at(0).at("verdict"), "cannot be designed");
      EXPECT_THROW(stepNamed(sheet, "Result"), std::runtime_error);
      // The failing span's last attempt says why, and a long run of trials is cut short.
      const json& last = sheet.at("steps").at(sheet.at("steps").size() - 2);
      EXPECT_LE(linesStarting(last, "Trial ").size(), 60u);
      EXPECT_NE(last.dump().find(row.verdictWord), std::string::npos);
      // The largest bar abandoned ends the case: no larger one is tried.
      const json& barSizes = stepNamed(sheet, "Bar sizes").at("lines");
      const json& lastBarSize = barSizes.at(barSizes.size() - 1);
      EXPECT_EQ(lastBarSize.at("text").get<std::string>(), row.lastBarSizeLine);
      EXPECT_EQ(lastBarSize.value("verdict", std::string()), row.lastBarSizeVerdict);
    }
  }
}

// The first step shows the case's own values as its report's parameter line prints them.
TEST(SpanSheet, FirstStepShowsTheCaseAsItsParameterLinePrintsIt) {
  // caseC turns the continuity factor off and uses fc 1.2, so the parameter line is checked with a
  // third set of values.
  const DesignCase caseC{20, 2.5, 0, 20, 1.2, continuityFactorNo};
  const std::pair<const char*, std::size_t> cells[] = {{"P", 0}, {"fc", 1}, {"fs", 2},
                                                       {"c", 4}, {"wp", 5}, {"CF", 6}};
  // Each shown value must equal the parameter line's cell with its leading spaces removed. Cell 3,
  // which is n, is skipped in the map because the sheet shows n on the step's second line.
  for (const DesignCase& c : {caseA, caseB, caseC}) {
    SCOPED_TRACE(c.steelStress);
    const CaseConstants constants = computeCaseConstants(c);
    ParameterLine parameters;
    parameters.fill(caseValuesOf(c, constants));
    auto printed = [&](std::size_t cell) {
      std::string text(parameterCells[cell].of(parameters.text()));
      return text.erase(0, text.find_first_not_of(' '));
    };
    const json sheet = spanSheetJson(c, 1, 1, SpanLength{6, 2});
    const json& step = sheet.at("steps").at(0);
    EXPECT_EQ(step.at("heading"), "Case values and constants");
    const json& values = step.at("lines").at(0);
    ASSERT_EQ(values.at("values").size(), std::size(cells));
    for (const auto& [symbol, cell] : cells) {
      EXPECT_EQ(shown(values, symbol), printed(cell)) << symbol;
    }
    EXPECT_EQ(shown(step.at("lines").at(1), "n"), printed(3));
  }
}

// Trials are numbered from 1; an attempt of more than 60 shows its first and last 30 and
// says how many between them are left out.
TEST(SpanSheet, NumbersTheTrialsAndShortensALongRun) {
  // fc 0.5 makes long runs: 60 trials at 7 ft 2 in are listed whole, and 61 at 7 ft 3 in are
  // shortened. fc 0 runs to the 8000-trial limit at its failing span.
  const DesignCase softConcrete{16, 2, 0.03, 24, 0.5, continuityFactorYes};
  const DesignCase noConcrete{16, 2, 0.03, 24, 0, continuityFactorYes};
  const struct {
    DesignCase designCase;
    SpanLength span;
    std::size_t trials;
  } table[] = {
      {caseA, {6, 2}, 2},
      {softConcrete, {7, 2}, 60},
      {softConcrete, {7, 3}, 61},
      {noConcrete, designCase(noConcrete).failure->span, 8000},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.trials);
    const SpanTrace trace =
        traceSpan(row.designCase, computeCaseConstants(row.designCase), row.span);
    ASSERT_EQ(trace.attempts.size(), 1u);
    const std::vector<ThicknessTrial>& trials = trace.attempts[0].trials;
    ASSERT_EQ(trials.size(), row.trials);
    // Formats the thickness of a 1-based trial through sheet::reportText with 6 and 3, the same
    // call the sheet's trial text is expected to match.
    auto t = [&](std::size_t number) { return sheet::reportText(trials[number - 1].t, 6, 3); };

    std::vector<std::string> expected;
    for (std::size_t number = 1; number <= trials.size(); ++number) {
      // With 61 trials, left is 1: trials 1-30 are listed, then "1 more trials, t from t(31) to
      // t(31)", then 32-61. With 8000, left is 7940, the summary spans t(31) to t(7970), and
      // trials 7971-8000 follow.
      if (trials.size() > 60 && number == 31) {
        const std::size_t left = trials.size() - 60;
        expected.push_back(std::to_string(left) + " more trials, t from " + t(31) + " to " +
                           t(30 + left) + " in, each with dreq >= d");
        number += left - 1;
        continue;
      }
      expected.push_back("Trial " + std::to_string(number) + " at t = " + t(number) + " in");
    }
    const json sheet = spanSheetJson(row.designCase, 1, 1, row.span);
    std::vector<std::string> shownLines;
    // The third step is taken as the attempt, after the case values step and the step before it.
    for (const json& line : sheet.at("steps").at(2).at("lines")) {
      const std::string text = line.at("text");
      if (text.rfind("Trial ", 0) == 0 || text.find(" more trials") != std::string::npos) {
        shownLines.push_back(text);
      }
    }
    EXPECT_EQ(shownLines, expected);
  }
}

// The result's shown values are the report row's own fields, at every span.
TEST(SpanSheet, ShowsTheResultAsTheReportPrintsIt) {
  // The column and width locate each field on the fixed-width row the report prints; the sheet's
  // shown text must equal that slice with its leading spaces removed.
  struct Field {
    const char* symbol;
    int column;  // first column on the printed row, counted from 1
    int width;
  };
  const Field fields[] = {{"tmin", 12, 7},
                          {"t", 20, 6},
                          {"s", 37, 6},
                          {"middle half", 45, 2},
                          {"outer quarters", 53, 2}};
  for (const DesignCase& c : {caseA, caseB}) {
    for (const SpanResult& r : designCase(c).results) {
      SCOPED_TRACE(r.span.totalInches());
      RowLine row;
      row.fill(r);
      const json sheet = spanSheetJson(c, 1, 2, r.span);
      const json& line = stepNamed(sheet, "Result").at("lines").at(0);
      for (const Field& field : fields) {
        std::string printed(row.text().substr(static_cast<std::size_t>(field.column - 1),
                                              static_cast<std::size_t>(field.width)));
        printed.erase(0, printed.find_first_not_of(' '));
        EXPECT_EQ(shown(line, field.symbol), printed) << field.symbol;
      }
      EXPECT_EQ(sheet.at("result").at("thickness").get<double>(), r.thickness);
      EXPECT_EQ(sheet.at("result").at("minimumThickness").get<double>(), r.minimumThickness);
    }
  }
}

// The value with this symbol on the line, whole.
json valueOf(const json& line, const std::string& symbol) {
  for (const json& value : line.at("values")) {
    if (value.at("symbol") == symbol) return value;
  }
  throw std::runtime_error("no value " + symbol);
}

// Moments and steel areas are per foot of the slab's width; F carries the inches of depth and
// feet of width it converts; every bar size shows its # in both views.
TEST(SpanSheet, NamesEveryValuesUnit) {
  const json sheet = spanSheetJson(caseA, 1, 1, SpanLength{6, 2});
  const json& attempt = stepNamed(sheet, "Thickness with");
  const json trial = linesStarting(attempt, "Trial 1 ")[0];
  const json area = linesStarting(attempt, "Main steel area")[0];
  const json factor = linesStarting(stepNamed(sheet, "Case values"), "Steel area per unit")[0];
  const json pct = linesStarting(stepNamed(sheet, "Distribution bars"), "Distribution bars")[0];
  struct Row {
    const char* where;
    const json& line;
    const char* symbol;
    const char* unit;
  };
  const Row table[] = {
      {"trial", trial, "M", "kip-ft/ft"},
      {"trial", trial, "(S + 2) / 32 x P x 1.3", "kip-ft/ft"},
      {"trial", trial, "w S^2 / 8", "kip-ft/ft"},
      {"area", area, "M", "kip-ft/ft"},
      {"area", area, "As", "in^2/ft"},
      {"area", area, "F", "in/ft per ksi"},
      {"constants", factor, "F", "in/ft per ksi"},
      {"distribution", pct, "As", "in^2/ft"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.where) + " " + row.symbol);
    EXPECT_EQ(valueOf(row.line, row.symbol).at("unit"), row.unit);
  }

  // For bar sizes, both the shown and the exact text carry the #, in both the first bar-size line
  // and the result.
  for (const json& line : {stepNamed(sheet, "Bar sizes").at("lines").at(0),
                           stepNamed(sheet, "Result").at("lines").at(0)}) {
    for (const char* symbol : {"main bar", "distribution bar"}) {
      SCOPED_TRACE(symbol);
      EXPECT_EQ(shown(line, symbol).front(), '#');
      EXPECT_EQ(exact(line, symbol), shown(line, symbol));
    }
  }
  EXPECT_EQ(exact(stepNamed(sheet, "Result").at("lines").at(0), "main bar"), "#5");
}

// The required depth's line works its units: the 12 in/ft that turns kip-ft into kip-in and
// the 12 in width of the strip cancel.
TEST(SpanSheet, WorksTheUnitsOfTheRequiredDepth) {
  const json sheet = spanSheetJson(caseA, 1, 1, SpanLength{6, 2});
  const std::vector<json> lines = linesStarting(stepNamed(sheet, "Case values"), "Required depth");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].at("formula"),
            "dreq = sqrt((M x 12 in/ft) / (R x b)), b = 12 in; = sqrt(M / R)");
  const std::string text = lines[0].at("text");
  for (const char* words : {"12 in/ft", "12 in width cancel", "kip-ft/ft"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words;
  }
}

// The modular ratio's line states the rule, and the rule it states gives the n it shows, on
// both sides of every bound.
TEST(SpanSheet, StatesTheModularRatiosRule) {
  // Rewrites the stated rule independently of the program. The bounds are float literals widened
  // to double, so 1.58 as a double and 1.58f widened are distinct values, and the probe list puts
  // values on each side of every bound.
  const auto stated = [](double fc) {
    if (fc < 1.25) return 10;
    if (fc < static_cast<double>(1.58f)) return 9;
    if (fc < static_cast<double>(2.08f)) return 8;
    if (fc <= static_cast<double>(2.81f)) return 7;
    return 6;
  };
  for (const double fc :
       {1.0, 1.2499, 1.25, 1.58, static_cast<double>(1.58f), 1.6, 2.08, static_cast<double>(2.08f),
        2.5, 2.81, static_cast<double>(2.81f), 2.8100001, 3.0}) {
    SCOPED_TRACE(fc);
    DesignCase c = caseA;
    c.concreteStress = fc;
    const json sheet = spanSheetJson(c, 1, 1, SpanLength{6, 2});
    const json line = linesStarting(stepNamed(sheet, "Case values"), "Modular ratio")[0];
    EXPECT_EQ(line.at("formula"),
              "n = 10 if fc < 1.25; 9 if fc < 1.58; 8 if fc < 2.08; 7 if fc <= 2.81; "
              "6 if fc > 2.81");
    EXPECT_EQ(shown(line, "n"), std::to_string(stated(fc)));
  }
}

// P prints with two decimals and the other stresses and lengths with three, and
// continuityFactorYes prints as CF 0.8. The time keeps hours and minutes only, so 09:05:59 prints
// as 09:05 and is not rounded up.
TEST(SpanSheet, HeaderNamesTheProgramTheCaseItsValuesTheSpanAndTheTime) {
  const json header = sheetHeader(caseA, 2, 3, SpanLength{6, 2},
                                  SheetStamp{"vortanex 9.8.7", CivilTime{2024, 3, 7, 9, 5, 59, 0}});
  EXPECT_EQ(header, (json{{"program", "vortanex 9.8.7"},
                          {"case", "Case 2 of 3"},
                          {"values",
                           "P 16.00 kips, fc 1.400 ksi, fs 24.000 ksi, c 2.000 in, "
                           "wp 0.030 kips/ft^2, CF 0.8"},
                          {"span", "6 ft 2 in"},
                          {"designed", "2024-03-07 09:05"}}));
}

TEST(SpanSheet, RefusesASpanOutsideTheSweep) {
  // 3 ft 5 in lies one inch below 3 ft 6 in, which the bar-size table uses as case B's first span.
  // Both spans must yield no steps and a non-empty failure instead of throwing.
  for (const SpanLength span : {SpanLength{3, 5}, SpanLength{12, 1}}) {
    const json sheet = spanSheetJson(caseA, 1, 1, span);
    EXPECT_TRUE(sheet.at("steps").empty());
    EXPECT_NE(sheet.at("failure").get<std::string>(), "");
  }
}

}  // namespace
}  // namespace vortanex::web
