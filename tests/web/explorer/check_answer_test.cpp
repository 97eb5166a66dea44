// The check of a section at a span as the explorer answers it (/api/check).
#include "web/explorer/check_answer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "explorer_routes_fakes.h"

namespace vortanex::web {
namespace {

using nlohmann::json;
using route_fakes::inputs;
using route_fakes::Routed;

// Case A at 6 ft 2 in with the design's own section: t 7.125, #5 at 6.625.
Parameters designedSection(const Parameters& changed = {}) {
  // A span of 74 total inches is 6 ft 2 in. Each changed name replaces every entry with that name,
  // and a name not already present is appended; this is how the refusal rows add distcount or an
  // unknown girder.
  Parameters parameters =
      inputs({{"span", "74"}, {"thickness", "7.125"}, {"mainbar", "5"}, {"spacing", "6.625"}});
  for (const auto& [name, value] : changed) {
    bool replaced = false;
    for (auto& parameter : parameters) {
      if (parameter.first == name) {
        parameter.second = value;
        replaced = true;
      }
    }
    if (!replaced) parameters.emplace_back(name, value);
  }
  return parameters;
}

// Fails the test unless the status matches and the content type begins with application/json,
// which leaves room for a charset suffix. json::parse throws on a body that is not JSON, which
// ends the test.
json answered(Routed& routed, const Parameters& parameters, int status = 200) {
  const WebResponse response = routed.get("/api/check", parameters);
  EXPECT_EQ(response.status, status) << response.body.substr(0, 300);
  EXPECT_EQ(response.contentType.substr(0, 16), "application/json");
  return json::parse(response.body);
}

// rfind at position 0 tests whether the line's text begins with text, so callers pass a prefix
// such as "Steel stress". Throwing makes a missing line fail the test at once instead of reading a
// line that is not there.
const json& lineOf(const json& answer, const std::string& heading, const std::string& text) {
  for (const json& step : answer.at("steps")) {
    if (step.at("heading") != heading) continue;
    for (const json& line : step.at("lines")) {
      if (line.at("text").get<std::string>().rfind(text, 0) == 0) return line;
    }
  }
  throw std::runtime_error("no line " + heading + ": " + text);
}

// Returns the exact text of the first value on the line with that symbol, and throws if there is
// none.
std::string exact(const json& line, const std::string& symbol) {
  for (const json& value : line.at("values")) {
    if (value.at("symbol") == symbol) return value.at("exact");
  }
  throw std::runtime_error("no value " + symbol);
}

TEST(CheckAnswer, CaseAAtSixFeetTwoWithTheDesignsSection) {
  Routed routed;
  const json answer = answered(routed, designedSection());
  EXPECT_EQ(answer.at("title"), "Check of a section - case 1 of 1 - span 6 ft 2 in");
  EXPECT_EQ(answer.at("header").at("case"), "Case 1 of 1");
  EXPECT_TRUE(answer.at("header").contains("checked"));
  // No distribution bars were given, so both come back null.
  EXPECT_EQ(answer.at("section"), json({{"thickness", 7.125},
                                        {"mainBar", 5},
                                        {"spacing", 6.625},
                                        {"distributionCount", nullptr},
                                        {"distributionBar", nullptr}}));
  // The doubles of the check itself, to the bit (design/section_check.h works them).
  const json& v = answer.at("values");
  EXPECT_EQ(v.at("M").get<double>(), 4.69943500984887);
  EXPECT_EQ(v.at("d").get<double>(), 4.8125);
  EXPECT_EQ(v.at("fsa").get<double>(), 23.535401923740974);
  EXPECT_EQ(v.at("fca").get<double>(), 1.3465159263423574);
  EXPECT_EQ(v.at("Mc").get<double>(), 4.792203702397846);
  EXPECT_EQ(v.at("Pmax").get<double>(), 16.34952096822329);
  EXPECT_EQ(v.at("governing"), "steel");
  EXPECT_EQ(answer.at("verdict"), "holds");

  // Each formula with its values: shown rounded, exact as the shortest text, with units.
  const json& steel = lineOf(answer, "Stresses", "Steel stress");
  EXPECT_EQ(steel.at("formula"), "fsa = (M x 12) / ((As x j) x d)");
  EXPECT_EQ(exact(steel, "fsa"), "23.535401923740974");
  // The shown value is fsa rounded to four decimals: 23.535401923740974 shows as 23.5354.
  EXPECT_EQ(steel.at("values").at(0).at("shown"), "23.5354");
  EXPECT_EQ(steel.at("values").at(0).at("unit"), "ksi");
  EXPECT_EQ(steel.at("verdict"), "steel: fsa <= fs: holds");
  EXPECT_EQ(lineOf(answer, "Stresses", "Concrete stress").at("verdict"),
            "concrete: fca <= fc: holds");
  const json& wheel = lineOf(answer, "Capacity and the largest wheel load", "Largest wheel load");
  EXPECT_EQ(exact(wheel, "Pmax"), "16.34952096822329");
  EXPECT_EQ(exact(lineOf(answer, "Moment", "Design moment"), "M"), "4.69943500984887");
  EXPECT_EQ(
      lineOf(answer, "Capacity and the largest wheel load", "Moment the section").at("verdict"),
      "steel governs: Ms <= Mn");
}

// The verdict at 6 ft 2 in, the exact fsa and Pmax there, and the longest span, for case A with
// the design's section, a thinner one that fails on steel at 6 ft 2 in and on concrete from
// 5 ft 0 in, and a thicker one that carries every span.
TEST(CheckAnswer, TheVerdictThePmaxAndTheLongestSpan) {
  // longest and firstFailing are spans in total inches, null when no span holds or none fails.
  // rule names what fails first at firstFailing, or "holds" if nothing fails. In the first row, 75
  // is 6 ft 3 in and 76 is 6 ft 4 in, which matches the text.
  struct Case {
    Parameters changed;
    const char* verdict;
    double fsa;
    double Pmax;
    json longest;
    json firstFailing;
    const char* rule;
    const char* text;
  };
  // The 6.5 in section fails on steel at 74 in, but its first failing span, 60 in (5 ft 0 in),
  // fails on concrete, so verdict and rule differ. The 5.5 in section holds at no span, so longest
  // is null and firstFailing is the shortest span, 42 in.
  const Case table[] = {
      {{},
       "holds",
       23.535401923740974,
       16.34952096822329,
       75,
       76,
       "steel",
       "6 ft 3 in; at 6 ft 4 in the steel stress fsa exceeds fs"},
      {{{"thickness", "6.5"}},
       "steel",
       27.072118079964245,
       13.023653320858893,
       59,
       60,
       "concrete",
       "4 ft 11 in; at 5 ft 0 in the concrete stress fca exceeds fc"},
      {{{"thickness", "10"}, {"mainbar", "6"}, {"spacing", "6"}},
       "holds",
       9.748453294316324,
       42.637478842277766,
       144,
       nullptr,
       "holds",
       "12 ft 0 in: the section carries every span of 3 ft 6 in to 12 ft 0 in"},
      {{{"thickness", "5.5"}},
       "steel",
       35.738885939583476,
       7.847498911940759,
       nullptr,
       42,
       "concrete",
       "none: the section carries no span of 3 ft 6 in to 12 ft 0 in; at 3 ft 6 in the concrete "
       "stress fca exceeds fc"},
  };
  Routed routed;
  for (const Case& c : table) {
    const json answer = answered(routed, designedSection(c.changed));
    // Labels each failure with the row's changed parameters.
    const std::string where = ::testing::PrintToString(c.changed);
    EXPECT_EQ(answer.at("verdict"), c.verdict) << where;
    EXPECT_EQ(answer.at("values").at("fsa").get<double>(), c.fsa) << where;
    EXPECT_EQ(answer.at("values").at("Pmax").get<double>(), c.Pmax) << where;
    EXPECT_EQ(answer.at("longest"), json({{"span", c.longest},
                                          {"firstFailing", c.firstFailing},
                                          {"rule", c.rule},
                                          {"text", c.text}}))
        << where;
  }
}

TEST(CheckAnswer, RefusedValuesSayWhy) {
  struct Refusal {
    Parameters changed;
    const char* error;
  };
  // Each row changes or adds one parameter on an otherwise valid request and expects status 400
  // with exactly this message. For thickness 2 the message shows its own arithmetic, and span 41
  // is one below the shortest span, 42.
  const Refusal table[] = {
      {{{"thickness", "7,125"}}, "thickness \"7,125\" is not a decimal number"},
      {{{"mainbar", "4"}}, "main bar #4 is outside #5 to #11"},
      {{{"spacing", "0"}},
       "main bar spacing 0 in is not a spacing: it must be a finite number "
       "greater than 0"},
      {{{"thickness", "49"}}, "thickness 49 in is above 48 in"},
      {{{"thickness", "2"}},
       "the effective depth (t - hb) - c = 2 - 0.3125 - 2 = -0.3125 in leaves no section"},
      {{{"distcount", "6"}},
       "give both distcount and distbar (the distribution bars in the middle half), or neither"},
      {{{"distcount", "6"}, {"distbar", "3"}}, "distribution bar #3 is outside #4 to #10"},
      {{{"span", "41"}}, "span \"41\" is not a span of the design: give 42 to 144 (total inches)"},
      {{{"wheel", "-1"}}, "wheel: wheel load must not be negative"},
      {{{"girder", "6"}}, "unknown parameter \"girder\""},
  };
  Routed routed;
  for (const Refusal& r : table) {
    const json answer = answered(routed, designedSection(r.changed), 400);
    EXPECT_EQ(answer.at("error"), r.error) << ::testing::PrintToString(r.changed);
  }
  // designedSection can only replace or add, so a missing parameter is made by erasing it
  // afterwards.
  Parameters withoutSpan = designedSection();
  std::erase_if(withoutSpan, [](const auto& p) { return p.first == "span"; });
  EXPECT_EQ(answered(routed, withoutSpan, 400).at("error"), "span is missing");
  Parameters withoutThickness = designedSection();
  std::erase_if(withoutThickness, [](const auto& p) { return p.first == "thickness"; });
  // The message for a missing thickness names its unit, unlike the one for span.
  EXPECT_EQ(answered(routed, withoutThickness, 400).at("error"), "thickness is missing (in)");
}

}  // namespace
}  // namespace vortanex::web
