// vortanex check, run as the real program: the table's bytes, the CSV table's bytes, the status.
#include <gtest/gtest.h>

#include <filesystem>

#include "process_runner.h"

namespace vortanex {
namespace {

using testing::fileExists;
using testing::ProcessResult;
using testing::readFile;
using testing::runVortanex;
using testing::ScratchDirectory;
using testing::writeFile;

// Case A's values, as the check reads them.
std::vector<std::string> caseA(std::vector<std::string> more) {
  // The shared check options for case A; tests append their section, span and CSV options after
  // these.
  std::vector<std::string> arguments{"check",    "--wheel",      "16",   "--cover", "2",
                                     "--paving", "0.03",         "--fs", "24",      "--fc",
                                     "1.4",      "--continuity", "yes"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The closing lines printed after every table.
const std::string rules =
    "Rules: steel fsa <= fs, concrete fca <= fc, spacing 5 <= s <= 9 in, distribution bars\n"
    "given >= needed (when given); a span holds when all of them do. The design's depth\n"
    "rule dreq < d is shown, not judged.\n";

const std::string caseAHeading =
    "Check of a slab section by the service-load method\n"
    "Case:    wheel load 16 kips, top cover 2 in, paving 0.03 kips/ft^2,\n"
    "         fs 24 ksi, fc 1.4 ksi, continuity factor yes, n 9\n";

// Column names without a trailing newline: a run that gives distribution bars adds a "bars needed"
// column, and a run that does not ends the line here.
const std::string columns =
    "  span       M       d    dreq      As   Asreq     fsa     fca  governs       Mc    Pmax"
    "      RF  verdict        depth rule";
const std::string units =
    "        kip-ft      in      in  in2/ft  in2/ft     ksi     ksi            kip-ft    kips"
    "                         (not judged)\n";

// The CSV has 18 columns; distribution_bars_needed is left empty when no distribution is given.
const std::string csvHeader =
    "span,M_kip_ft_per_ft,d_in,dreq_in,As_sqin_per_ft,Asreq_sqin_per_ft,fsa_ksi,fca_ksi,"
    "governing,Mc_kip_ft_per_ft,Pmax_kips,RF,verdict,tmin_in,Ms_kip_ft_per_ft,Mn_kip_ft_per_ft,"
    "distribution_bars_needed,depth_rule\n";

TEST(Check, TheDesignsOwnSectionAtSixFeetTwoHolds) {
  ScratchDirectory dir;
  const ProcessResult result =
      runVortanex({"",
                   caseA({"--thickness", "7.125", "--main", "5@6.625", "--distribution", "6x4",
                          "--span", "6-2", "--csv", "c.csv"}),
                   dir.path()});
  // Status 0 because the only span asked for holds.
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errorOutput, "");
  // The longest-span line looks past the spans asked for and names the first span that fails and
  // the stress that exceeds its limit.
  EXPECT_EQ(result.output,
            caseAHeading +
                "Section: t 7.125 in, main bars #5 at 6.625 in, distribution 6 #4 in the middle "
                "half\n\n" +
                columns + "  bars needed\n" + units +
                "  6'2\"   4.699  4.8125  4.6935  0.5615  0.5515  23.535   1.347     steel    4.792"
                "   16.35   1.022  holds        dreq < d             6\n"
                "\n"
                "Longest span: 6'3\"; at 6'4\" the steel stress fsa exceeds fs.\n" +
                rules);
  // The hand-worked values of the design tests, as their shortest text.
  EXPECT_EQ(readFile(dir.file("c.csv")),
            csvHeader +
                "6-2,4.69943500984887,4.8125,4.693503128752718,0.5615094382807894,"
                "0.5515450420409449,23.535401923740974,1.3465159263423574,steel,"
                "4.792203702397846,16.34952096822329,1.0218450605139553,holds,7.006003128752718,"
                "4.792203702397846,4.886098177583403,6,holds\n");
}

TEST(Check, AFailingSpanGivesStatusOneAndItsRule) {
  ScratchDirectory dir;
  // The --csv=FILE form is accepted as well as a separate value.
  const ProcessResult result = runVortanex(
      {"", caseA({"--thickness", "7", "--main", "5@6", "--spans", "6-3..6-5", "--csv=alt.csv"}),
       dir.path()});
  // Status 1 because 6'5" fails: fca exceeds fc, and RF drops to 0.995.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.errorOutput, "");
  EXPECT_EQ(result.output,
            caseAHeading + "Section: t 7 in, main bars #5 at 6 in\n\n" + columns + "\n" + units +
                "  6'3\"   4.749  4.6875  4.7182  0.6200  0.5722  22.258   1.374  concrete    4.839"
                "   16.34   1.021  holds        dreq >= d\n"
                "  6'4\"   4.805  4.6875  4.7457  0.6200  0.5789  22.519   1.390  concrete    4.839"
                "   16.13   1.008  holds        dreq >= d\n"
                "  6'5\"   4.860  4.6875  4.7732  0.6200  0.5857  22.781   1.406  concrete    4.839"
                "   15.92   0.995  concrete     dreq >= d\n"
                "\n"
                "Longest span: 6'4\"; at 6'5\" the concrete stress fca exceeds fc.\n" +
                rules);
  const std::string table = readFile(dir.file("alt.csv"));
  EXPECT_EQ(table.substr(0, csvHeader.size()), csvHeader);
  // The depth rule is shown as fails while the verdict holds, because that rule is not judged; the
  // distribution count is empty because no distribution was given.
  EXPECT_EQ(table.substr(csvHeader.size()),
            "6-3,4.748984490197619,4.6875,4.71818171651267,0.6200000047683716,0.5722233163497379,"
            "22.258460357233073,1.3739255148603358,concrete,4.839111155856594,16.336136740287284,"
            "1.0210085462679552,holds,7.03068171651267,5.120553081188543,4.839111155856594,,"
            "fails\n"
            "6-4,4.804639005449911,4.6875,4.745747952878327,0.6200000047683716,0.5789293418912486,"
            "22.519312719248813,1.3900268853070363,concrete,4.839111155856594,16.12728178305317,"
            "1.0079551114408232,holds,7.058247952878327,5.120553081188543,4.839111155856594,,"
            "fails\n"
            "6-5,4.860456715150893,4.6875,4.773235123193765,0.6200000047683716,0.5856550313564534,"
            "22.78092997261642,1.4061754694301352,concrete,4.839111155856594,15.921965969423963,"
            "0.9951228730889976,concrete,7.085735123193765,5.120553081188543,4.839111155856594,,"
            "fails\n");
}

TEST(Check, ASectionThatCarriesNoWheelLoadSaysSo) {
  ScratchDirectory dir;
  // Heavy paving (0.5) uses up the section's capacity, so Pmax and RF show 0 with a star in the
  // table and plain 0 in the CSV.
  const ProcessResult result = runVortanex(
      {"",
       {"check", "--wheel", "16",          "--cover",      "2",    "--paving",    "0.5", "--fs",
        "24",    "--fc",    "1.4",         "--continuity", "yes",  "--thickness", "7",   "--main",
        "5@9",   "--spans", "11-11..12-0", "--csv",        "h.csv"},
       dir.path()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output,
            "Check of a slab section by the service-load method\n"
            "Case:    wheel load 16 kips, top cover 2 in, paving 0.5 kips/ft^2,\n"
            "         fs 24 ksi, fc 1.4 ksi, continuity factor yes, n 9\n"
            "Section: t 7 in, main bars #5 at 9 in\n\n" +
                columns + "\n" + units +
                "11'11\"  15.580  4.6875  8.5458  0.4133  1.8772 107.354   5.198     steel    3.483"
                "      0*      0*  steel        dreq >= d\n"
                " 12'0\"  15.740  4.6875  8.5897  0.4133  1.8966 108.460   5.252     steel    3.483"
                "      0*      0*  steel        dreq >= d\n"
                "\n"
                "* From 11'11\" the section carries no wheel load: its own weight and the paving "
                "use its capacity.\n"
                "Longest span: none; the section carries no span of 3'6\" to 12'0\": at 3'6\" the "
                "steel stress fsa exceeds fs.\n" +
                rules);
  const std::string table = readFile(dir.file("h.csv"));
  EXPECT_EQ(table.substr(csvHeader.size()),
            "11-11,15.579574969806966,4.6875,8.54578751970155,0.41333333651224774,"
            "1.8772426136458766,107.354058851831,5.19810979231349,steel,3.4829591286476997,0,0,"
            "steel,10.85828751970155,3.4829591286476997,4.196026215141232,,fails\n"
            "12-0,15.740000320076943,4.6875,8.589673497426954,0.41333333651224774,"
            "1.8965728780734687,108.45950059382879,5.251635551892285,steel,3.4829591286476997,0,"
            "0,steel,10.902173497426954,3.4829591286476997,4.196026215141232,,fails\n");
}

TEST(Check, NoWheelLoadGivenLeavesTheRatingFactorEmpty) {
  ScratchDirectory dir;
  const ProcessResult result = runVortanex(
      {"",
       {"check",   "--wheel", "0",   "--cover",      "2",    "--paving",    "0.03",  "--fs",
        "24",      "--fc",    "1.4", "--continuity", "no",   "--thickness", "7.125", "--main",
        "5@6.625", "--span",  "6-2", "--csv",        "z.csv"},
       dir.path()});
  EXPECT_EQ(result.status, 0);
  // With a wheel load of 0, RF is printed as none in the table and left empty in the CSV.
  EXPECT_NE(result.output.find("   12.74    none  holds"), std::string::npos) << result.output;
  EXPECT_NE(readFile(dir.file("z.csv")).find(",12.738441557430237,,holds,"), std::string::npos);
}

struct Refused {
  const char* name;
  std::vector<std::string> arguments;
  std::string message;
};

// Each parameter is one command line that must be refused.
class CheckRefusals : public ::testing::TestWithParam<Refused> {};

// A refused command line or value: one line on standard error, status 2, no file written.
TEST_P(CheckRefusals, OneLineStatusTwoAndNoFile) {
  ScratchDirectory dir;
  std::vector<std::string> arguments = GetParam().arguments;
  // A CSV option is added to every refused line, so the empty-directory check shows that a refusal
  // writes no file.
  arguments.push_back("--csv=never.csv");
  const ProcessResult result = runVortanex({"", arguments, dir.path()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errorOutput, GetParam().message);
  // The scratch directory must stay empty.
  EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(dir.path())));
}

// Refusals of the command line itself end with the help hint; refusals of a value that parsed fine
// give only the rule it broke, such as the effective depth 2.25 - 0.3125 - 2 = -0.0625.
INSTANTIATE_TEST_SUITE_P(
    BadChecks, CheckRefusals,
    ::testing::Values(
        Refused{"MissingMain", caseA({"--thickness", "7"}),
                "vortanex: check needs option '--main'; try 'vortanex --help'\n"},
        Refused{"NumberCutShort", caseA({"--thickness", "7.", "--main", "5@6"}),
                "vortanex: option '--thickness' needs a decimal number, not '7.'; try "
                "'vortanex --help'\n"},
        Refused{"MainWithoutSpacing", caseA({"--thickness", "7", "--main", "5"}),
                "vortanex: option '--main' needs BAR@SPACING, as 5@6.625, not '5'; try "
                "'vortanex --help'\n"},
        Refused{
            "SpanAndSpans",
            caseA({"--thickness", "7", "--main", "5@6", "--span", "6-2", "--spans", "3-6..4-0"}),
            "vortanex: option '--span' cannot go with '--spans'; try 'vortanex --help'\n"},
        Refused{"ContinuityLetter",
                {"check", "--wheel", "16", "--cover", "2", "--paving", "0.03", "--fs", "24", "--fc",
                 "1.4", "--continuity", "Y", "--thickness", "7", "--main", "5@6"},
                "vortanex: option '--continuity' needs yes or no, not 'Y'; try 'vortanex "
                "--help'\n"},
        Refused{"NegativeWheelLoad",
                {"check", "--wheel", "-1", "--cover", "2", "--paving", "0.03", "--fs", "24", "--fc",
                 "1.4", "--continuity", "yes", "--thickness", "7", "--main", "5@6"},
                "vortanex: wheel load must not be negative\n"},
        Refused{"InfiniteFs",
                {"check", "--wheel", "16", "--cover", "2", "--paving", "0.03", "--fs", "1e999",
                 "--fc", "1.4", "--continuity", "yes", "--thickness", "7", "--main", "5@6"},
                "vortanex: allowable steel stress fs must be a finite number\n"},
        Refused{"NoDepth", caseA({"--thickness", "2.25", "--main", "5@6"}),
                "vortanex: the effective depth (t - hb) - c = 2.25 - 0.3125 - 2 = -0.0625 in "
                "leaves no section\n"},
        Refused{"MainBarNumber", caseA({"--thickness", "7", "--main", "4@6"}),
                "vortanex: main bar #4 is outside #5 to #11\n"},
        Refused{"DistributionSize",
                caseA({"--thickness", "7", "--main", "5@6", "--distribution", "6x11"}),
                "vortanex: distribution bar #11 is outside #4 to #10\n"},
        Refused{"TooThick", caseA({"--thickness", "48.5", "--main", "5@6"}),
                "vortanex: thickness 48.5 in is above 48 in\n"},
        Refused{"SpanBeyondTheRange",
                caseA({"--thickness", "7", "--main", "5@6", "--span", "12-1"}),
                "vortanex: span 12'1\" is outside 3'6\" to 12'0\"\n"},
        Refused{"SpansBackwards",
                caseA({"--thickness", "7", "--main", "5@6", "--spans", "6-0..5-0"}),
                "vortanex: the spans end before they begin\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A CSV file that already exists is refused with status 2, and its contents are left as they were.
TEST(Check, AnExistingCsvFileIsNotReplaced) {
  ScratchDirectory dir;
  writeFile(dir.file("c.csv"), "kept\n");
  const ProcessResult result =
      runVortanex({"", caseA({"--thickness", "7", "--main", "5@6", "--csv", "c.csv"}), dir.path()});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(result.errorOutput,
            "vortanex: CSV file " + dir.file("c.csv") + " already exists; it is not replaced\r\n");
  EXPECT_EQ(readFile(dir.file("c.csv")), "kept\n");
}

}  // namespace
}  // namespace vortanex
