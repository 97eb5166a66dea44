// The routes' dispatch in process, with chart pictures that only say what they were asked.
#include "web/explorer/explorer_routes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "explorer_routes_fakes.h"
#include "pdf/linked_chart_pictures.h"
#include "pdf_tools.h"
#include "process_runner.h"
#include "web/explorer/downloads.h"
#include "web/explorer/explorer_inputs.h"

namespace vortanex::web {
namespace {

using nlohmann::json;
using route_fakes::FakePictures;
using route_fakes::inputs;
using route_fakes::Routed;
using route_fakes::secondCaseStops;
using route_fakes::StillClock;
using route_fakes::threeCases;
using route_fakes::tooManyCases;
using vortanex::testing::FixedClock;
using vortanex::testing::fixedInstant;

// Returns the value of the first header whose name matches exactly, case included, or an empty
// string when there is none. The dispatch table relies on that empty string to mean that no
// Content-Disposition header is expected.
std::string headerOf(const WebResponse& response, std::string_view name) {
  for (const auto& [key, value] : response.headers) {
    if (key == name) return value;
  }
  return "";
}

// One row of the dispatch table: the request to send and what its answer must carry. contentType
// is compared only over its own length, so "text/plain" also matches "text/plain;
// charset=us-ascii". disposition defaults to empty, which requires that the answer have no
// Content-Disposition header.
struct Dispatch {
  std::string path;
  Parameters parameters;
  int status;
  std::string contentType;  // its start
  std::string disposition = "";
};

// Every row is sent through one Routed, so the rows share its fakes and anything the routes keep
// between requests. Every answer must have a non-empty body, refusals included.
TEST(ExplorerRoutes, EachPathIsAnsweredByItsRoute) {
  // The rows cover 400 for a value that cannot be read or a name the routes do not know
  // ("colour"), 413 for tooManyCases, 422 for wheel 99 with fs 2, and 404 for the study chart of a
  // single case and for any path not matched exactly, a trailing slash included. In the file
  // names, continuity "yes" gives "continuous" while "no" and "n" give "simple".
  const Dispatch table[] = {
      {"/", {}, 200, "text/html"},
      {"/explorer.js", {}, 200, "text/javascript"},
      {"/explorer.css", {}, 200, "text/css"},
      {"/api/design", inputs(), 200, "application/json"},
      {"/api/design", inputs({{"wheel", "-1"}}), 400, "application/json"},
      {"/api/design", tooManyCases, 413, "application/json"},
      {"/api/sheet", inputs({{"span", "74"}}), 200, "application/json"},
      {"/api/sheet", inputs(), 400, "application/json"},
      {"/api/sheet", inputs({{"span", "74"}, {"fc", "x"}}), 400, "application/json"},
      {"/chart/case.svg", inputs(), 200, "image/svg+xml"},
      {"/chart/case.svg", inputs({{"cover", ""}}), 400, "text/plain"},
      {"/chart/study.svg", threeCases, 200, "image/svg+xml"},
      {"/chart/study.svg", inputs(), 404, "text/plain"},
      {"/chart/study.svg", tooManyCases, 413, "text/plain"},
      {"/download/slab-design.rpt", inputs(), 200, "text/plain",
       "attachment; filename=slab-design-wheel16-cover2-paving0.03-fs24-fc1.4-continuous.rpt"},
      {"/download/slab-design.csv", inputs(), 200, "text/csv",
       "attachment; filename=slab-design-wheel16-cover2-paving0.03-fs24-fc1.4-continuous.csv"},
      {"/download/slab-design.pdf", inputs(), 200, "application/pdf",
       "attachment; filename=slab-design-wheel16-cover2-paving0.03-fs24-fc1.4-continuous.pdf"},
      {"/download/slab-design.rpt", inputs({{"continuity", "no"}}), 200, "text/plain",
       "attachment; filename=slab-design-wheel16-cover2-paving0.03-fs24-fc1.4-simple.rpt"},
      {"/download/slab-design.csv", inputs({{"fc", "1.25"}, {"continuity", "n"}}), 200, "text/csv",
       "attachment; filename=slab-design-wheel16-cover2-paving0.03-fs24-fc1.25-simple.csv"},
      {"/download/slab-design.rpt", inputs({{"wheel", "16kip"}}), 400, "text/plain"},
      {"/download/slab-design.csv", inputs({{"colour", "red"}}), 400, "text/plain"},
      {"/download/slab-design.pdf", tooManyCases, 413, "text/plain"},
      {"/download/slab-design.pdf", inputs({{"wheel", "99"}, {"fs", "2"}}), 422, "text/plain"},
      {"/download/slab-design.txt", inputs(), 404, "text/plain"},
      {"/api/design/", inputs(), 404, "text/plain"},
      {"/nowhere", {}, 404, "text/plain"},
  };
  Routed routed;
  for (const Dispatch& d : table) {
    // routed.get passes the answer through whole(), so a streamed download is checked by its
    // gathered bytes, as a client reads them.
    const WebResponse response = routed.get(d.path, d.parameters);
    // where names the request in each failure message. After the status check, the first 300 bytes
    // of the body show the route's reason.
    const std::string where = d.path + " " + ::testing::PrintToString(d.parameters);
    EXPECT_EQ(response.status, d.status) << where << "\n" << response.body.substr(0, 300);
    EXPECT_EQ(response.contentType.substr(0, d.contentType.size()), d.contentType) << where;
    EXPECT_EQ(headerOf(response, "Content-Disposition"), d.disposition) << where;
    EXPECT_FALSE(response.body.empty()) << where;
  }
}

TEST(ExplorerRoutes, RefusalsSayWhy) {
  Routed routed;
  // Each reason is read from the .rpt download, whose refusal body is plain text.
  const auto reason = [&](const Parameters& parameters) {
    return routed.get("/download/slab-design.rpt", parameters).body;
  };
  // Only the conversion error is matched whole. The others need only the offending parameter's
  // name followed by a colon somewhere in the text.
  EXPECT_EQ(reason(inputs({{"wheel", "16kip"}})), "wheel: input conversion error: \"16kip\"");
  EXPECT_NE(reason(inputs({{"fs", "0"}})).find("fs: "), std::string::npos);
  EXPECT_NE(reason(inputs({{"continuity", "maybe"}})).find("continuity: "), std::string::npos);
  // The refusal for tooManyCases must write its count as "3,125", with the thousands comma.
  EXPECT_NE(reason(tooManyCases).find("3,125"), std::string::npos) << reason(tooManyCases);
}

// Each job is compared with the download functions called directly, using the same read inputs and
// a FixedClock at the instant StillClock gives, so the routes must add nothing to the bytes. A
// fresh Routed per job keeps one job's requests from affecting the next.
TEST(ExplorerRoutes, DownloadsHoldTheConsoleRunsBytes) {
  for (const Parameters& job : {inputs(), threeCases, secondCaseStops}) {
    Routed routed;
    const ExplorerInputs reading = readExplorerInputs(job);
    FixedClock clock(fixedInstant);
    LinkedPdfDocuments documents;
    EXPECT_EQ(routed.get("/download/slab-design.rpt", job).body,
              reportDownload(reading.design, clock));
    EXPECT_EQ(routed.get("/download/slab-design.csv", job).body, csvDownload(reading.design));
    // EXPECT_TRUE on == keeps gtest from printing both PDFs' bytes when they differ.
    EXPECT_TRUE(routed.get("/download/slab-design.pdf", job).body ==
                pdfDownload(reading.design, clock, documents).bytes);
  }
}

TEST(ExplorerRoutes, WithoutTheReportFontThePdfIsUnavailable) {
  FakePictures pictures;
  LinkedPdfDocuments documents("No Such Font Family Anywhere");
  StillClock clock;
  ExplorerRoutes routes(pictures, documents, clock);
  // answer is called without whole(), so the refusal is read as a plain response.
  const WebResponse response =
      routes.answer(WebRequest{"GET", "/download/slab-design.pdf", inputs()});
  EXPECT_EQ(response.status, 503);
  EXPECT_NE(response.body.find("PDF output is not available"), std::string::npos);
}

// The sheet's PDF, drawn by the PDF module's code: every page headed by the program, the case,
// the span, the time of the design and its number; the first page of each sheet with the
// title block.
TEST(ExplorerRoutes, SheetPdfHeadsEveryPage) {
  // Real chart pictures and documents are used here, since the PDF's text is read back. The fourth
  // argument is the program text that must head every page.
  LinkedChartPictures pictures;
  LinkedPdfDocuments documents;
  StillClock clock;
  ExplorerRoutes routes(pictures, documents, clock, "vortanex 9.8.7");
  vortanex::testing::ScratchDirectory scratch;
  struct Row {
    const char* name;
    Parameters parameters;
    const char* disposition;
    std::vector<std::string> firstPage;  // words on page 1
    std::string lastSpan;                // the span in the last page's header
    int sheets;                          // each with its title block
    // The report row's columns at the end, each name on one line with its cell.
    std::vector<std::pair<std::string, std::string>> reportRow;
  };
  // Span 74 in is shown as 6 ft 2 in. The second row gives no span, so every span of case 2 gets a
  // sheet. There is one row per inch from 42 (rows[74 - 42] below), and case 2 stops at 9 ft 2 in
  // = 110 in, so the sheets run from 42 to 110: 110 - 42 + 1 = 69.
  const Row table[] = {
      {"one span",
       inputs({{"span", "74"}}),
       "attachment; filename=\"sheet-case-1-span-6-2.pdf\"",
       {"Project", "Designed by", "Checked by", "Case 1 of 1, span 6 ft 2 in",
        "P 16.00 kips, fc 1.400 ksi", "Modular ratio", "n = 10 if fc < 1.25",
        "F = 0.5648 in/ft per ksi"},
       "6 ft 2 in",
       1,
       {{"SPAN (ft-in)", "6- 2"},
        {"MAIN REINFORCEMENT (in)", "6.625"},
        {"DISTRIBUTION OUTER QUARTERS", "4-# 4"}}},
      {"every span of a case that stops",
       inputs({{"wheel", "16 32"}, {"fs", "8"}, {"case", "2"}}),
       "attachment; filename=\"sheets-case-2.pdf\"",
       {"Case 2 of 2, span 3 ft 6 in", "P 32.00 kips"},
       "9 ft 2 in",
       69,
       {}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    const WebResponse response =
        routes.answer(WebRequest{"GET", "/download/sheet.pdf", row.parameters});
    ASSERT_EQ(response.status, 200) << response.body;
    EXPECT_EQ(response.contentType, "application/pdf");
    EXPECT_EQ(headerOf(response, "Content-Disposition"), row.disposition);
    // The body goes to a scratch file because pageCount, pageText and pdftotext all read the PDF
    // from a path.
    const std::string pdf = scratch.file("sheet.pdf");
    {
      std::FILE* file = std::fopen(pdf.c_str(), "wb");
      ASSERT_NE(file, nullptr);
      std::fwrite(response.body.data(), 1, response.body.size(), file);
      std::fclose(file);
    }
    const int pages = vortanex::testing::pageCount(pdf);
    // Both rows must give at least two pages, so the per-page headers are checked beyond a single
    // page.
    ASSERT_GE(pages, 2);
    const std::string first = vortanex::testing::pageText(pdf, 1);
    for (const std::string& words : row.firstPage) {
      EXPECT_NE(first.find(words), std::string::npos) << words << " not in\n" << first;
    }
    // pdftotext ends every page with a form feed.
    const std::string all = vortanex::testing::runTool("pdftotext -raw '" + pdf + "' -").output;
    // Splits the raw text at each form feed, one text per page. Text after the last form feed is
    // dropped, and the count must then equal pageCount, so a page without its feed fails here.
    std::vector<std::string> texts;
    for (std::size_t start = 0, end; (end = all.find('\f', start)) != std::string::npos;
         start = end + 1) {
      texts.push_back(all.substr(start, end - start));
    }
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(pages));
    int titleBlocks = 0;
    for (int page = 1; page <= pages; ++page) {
      SCOPED_TRACE(page);
      const std::string& text = texts[static_cast<std::size_t>(page - 1)];
      // Every page must carry the program text passed to the routes, the design's time from
      // StillClock, and its own "page N of M".
      for (const std::string& words :
           {std::string("vortanex 9.8.7"), std::string("designed 2009-03-05 09:04"),
            "page " + std::to_string(page) + " of " + std::to_string(pages)}) {
        EXPECT_NE(text.find(words), std::string::npos) << words << " not in\n" << text;
      }
      // A page containing "Checked by" counts as a title block. The count must equal the number of
      // sheets, so only the first page of each sheet may have one.
      if (text.find("Checked by") != std::string::npos) ++titleBlocks;
    }
    EXPECT_EQ(titleBlocks, row.sheets);
    // texts.back() is the last page, whose header must name the last span drawn.
    EXPECT_NE(texts.back().find("span " + row.lastSpan), std::string::npos);
    // The report row is read from pageText rather than the raw split, so each column name sits on
    // one line with its cell.
    const std::string last = vortanex::testing::pageText(pdf, pages);
    for (const auto& [name, cell] : row.reportRow) {
      const std::size_t at = last.find(name);
      ASSERT_NE(at, std::string::npos) << name << " not in\n" << last;
      // When no newline follows the name, find gives npos and substr takes the rest of the text.
      const std::string line = last.substr(at, last.find('\n', at) - at);
      EXPECT_NE(line.find(cell), std::string::npos) << cell << " not in the line " << line;
    }
  }
}

// A HEAD is told the download's headers, and nothing is made: a PDF that could not be made
// (no report font) still answers 200, with no bytes.
TEST(ExplorerRoutes, AHeadOfADownloadMakesNothing) {
  FakePictures pictures;
  // Without the report font the PDF GET may fail. The HEAD must still answer 200, so headers are
  // compared only for GETs that answered 200.
  LinkedPdfDocuments documents("No Such Font Family Anywhere");
  StillClock clock;
  ExplorerRoutes routes(pictures, documents, clock);
  const std::pair<std::string, std::string> kinds[] = {
      {"/download/slab-design.pdf", "application/pdf"},
      {"/download/slab-design.rpt", "text/plain; charset=us-ascii"},
      {"/download/slab-design.csv", "text/csv; charset=us-ascii"},
  };
  for (const auto& [path, type] : kinds) {
    const WebResponse head = routes.answer(WebRequest{"HEAD", path, inputs()});
    EXPECT_EQ(head.status, 200) << path;
    EXPECT_EQ(head.contentType, type) << path;
    EXPECT_EQ(head.body, "") << path;
    const WebResponse get = routes.answer(WebRequest{"GET", path, inputs()});
    if (get.status == 200) {
      EXPECT_EQ(head.headers, get.headers) << path;
    }
  }
  // A HEAD is still refused when its inputs cannot be read; only the making of bytes is skipped.
  const WebResponse refused =
      routes.answer(WebRequest{"HEAD", "/download/slab-design.rpt", inputs({{"wheel", "-1"}})});
  EXPECT_EQ(refused.status, 400);
  // The sheets' PDF too: its name, no sheet drawn.
  const WebResponse sheet = routes.answer(WebRequest{"HEAD", "/download/sheet.pdf", inputs()});
  EXPECT_EQ(sheet.status, 200);
  EXPECT_EQ(sheet.contentType, "application/pdf");
  EXPECT_EQ(sheet.body, "");
  EXPECT_EQ(headerOf(sheet, "Content-Disposition"), "attachment; filename=\"sheets-case-1.pdf\"");
  // The GET does draw: inputs() gives 103 spans, 42 to 144 in, and FakePictures reports the count
  // of sheets it was handed.
  EXPECT_EQ(routes.answer(WebRequest{"GET", "/download/sheet.pdf", inputs()}).body,
            "%PDF sheets 103");
}

TEST(ExplorerRoutes, CaseChartsAreDrawnOncePerJobAndCase) {
  Routed routed;
  const auto chart = [&](const Parameters& parameters) {
    return routed.get("/chart/case.svg", parameters).body;
  };
  // secondCaseStops names no case, so case 1 is drawn. The next call draws case 2, whose results
  // stop after 68 spans.
  EXPECT_EQ(chart(secondCaseStops), "<svg>case 1 of 2, 103 spans</svg>");
  EXPECT_EQ(chart(inputs({{"wheel", "16 32"}, {"fs", "8"}, {"case", "2"}})),
            "<svg>case 2 of 2, 68 spans, stops</svg>");
  // Two different cases, two drawings.
  EXPECT_EQ(routed.pictures.caseDrawings, 2);
  // The same job however its values are typed.
  EXPECT_EQ(chart(inputs({{"wheel", "16.0,32"}, {"fs", "8.00"}, {"case", "1"}})),
            "<svg>case 1 of 2, 103 spans</svg>");
  // Still two: "16.0,32" and "8.00" read as the same job and case, so the first drawing is reused.
  EXPECT_EQ(routed.pictures.caseDrawings, 2);
  // continuity "no" makes a different job, even though the chart text matches, so it is drawn
  // again.
  EXPECT_EQ(chart(inputs({{"wheel", "16 32"}, {"fs", "8"}, {"continuity", "no"}})),
            "<svg>case 1 of 2, 103 spans</svg>");
  EXPECT_EQ(routed.pictures.caseDrawings, 3);
}

TEST(ExplorerRoutes, TheStudyChartHasALineForEachCase) {
  Routed routed;
  // One line per case, labelled with the value that varies and the count of its results.
  EXPECT_EQ(routed.get("/chart/study.svg", threeCases).body,
            "<svg>fs 20 (103);fs 24 (103);fs 28 (103);</svg>");
  EXPECT_EQ(routed.get("/chart/study.svg", secondCaseStops).body,
            "<svg>wheel 16 (103);wheel 32 (68);</svg>");
  // Asking again answers 200 without drawing, so two drawings serve three requests.
  EXPECT_EQ(routed.get("/chart/study.svg", threeCases).status, 200);
  EXPECT_EQ(routed.pictures.studyDrawings, 2);
}

TEST(ExplorerRoutes, ChartsThatCannotBeDrawnSayWhyAndAreTriedAgain) {
  Routed routed;
  // A non-empty problem() is answered with 503 and that text.
  routed.pictures.problemText = "the PDF module is missing";
  WebResponse response = routed.get("/chart/case.svg");
  EXPECT_EQ(response.status, 503);
  EXPECT_EQ(response.body, "charts are not available: the PDF module is missing");
  routed.pictures.problemText = "";
  // A drawing that throws is answered with 500 and the exception's text.
  routed.pictures.failDrawing = true;
  response = routed.get("/chart/case.svg");
  EXPECT_EQ(response.status, 500);
  EXPECT_EQ(response.body, "the chart cannot be drawn: no font");
  routed.pictures.failDrawing = false;
  EXPECT_EQ(routed.get("/chart/case.svg").status, 200);
  // One drawing in all: the 503 answer never reached caseSvg, whose count would otherwise be 2.
  // The 500 answer was not kept, since the next request drew and answered 200.
  EXPECT_EQ(routed.pictures.caseDrawings, 1);
}

TEST(ExplorerRoutes, TheSheetCarriesTheReportsRowOfItsSpan) {
  Routed routed;
  const json sheet = json::parse(routed.get("/api/sheet", inputs({{"span", "74"}})).body);
  EXPECT_EQ(sheet["case"], 1);
  EXPECT_EQ(sheet["span"], 74);
  ASSERT_TRUE(sheet["row"].is_object()) << sheet.dump();
  const json design = json::parse(routed.get("/api/design").body);
  // Rows are indexed from the first span, 42 in, so span 74 is row 32 of the design's selected
  // rows, and the sheet must carry the same cells.
  EXPECT_EQ(sheet["row"]["cells"], design["selected"]["rows"][74 - 42]["cells"]);
  // The first cell is the span in feet and inches: 74 in is 6 ft 2 in.
  EXPECT_EQ(sheet["row"]["cells"][0], " 6- 2");

  // Past where the second case stops there is no row.
  const json stopped = json::parse(
      routed
          .get("/api/sheet",
               inputs({{"wheel", "16,32"}, {"fs", "8"}, {"case", "2"}, {"span", "120"}}))
          .body);
  EXPECT_EQ(stopped["case"], 2);
  // Span 120 lies past 110 in, where case 2 stops, so there is no row, though the sheet still
  // names its case.
  EXPECT_TRUE(stopped["row"].is_null());
}

}  // namespace
}  // namespace vortanex::web
