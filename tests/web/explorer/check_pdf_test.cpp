// The check's sheet as a PDF: drawn by the PDF module as the design's sheet is, with the
// program's header, "checked" and its time, page i of n and one title block.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "explorer_routes_fakes.h"
#include "pdf/linked_chart_pictures.h"
#include "pdf_tools.h"
#include "process_runner.h"
#include "web/explorer/explorer_routes.h"

namespace vortanex::web {
namespace {

using route_fakes::inputs;
using route_fakes::StillClock;

std::string headerOf(const WebResponse& response, std::string_view name) {
  for (const auto& [key, value] : response.headers) {
    if (key == name) return value;
  }
  return "";
}

// Case A at 6 ft 2 in with a slab 6.5 in thick (the design's is 7.125): the steel stress
// fsa = 27.0721 ksi is over fs 24, and the section carries spans up to 4 ft 11 in.
TEST(CheckPdf, AThinnerSectionsSheetFailsOnSteelWithItsHeaderOnEveryPage) {
  LinkedChartPictures pictures;
  LinkedPdfDocuments documents;
  StillClock clock;
  ExplorerRoutes routes(pictures, documents, clock, "vortanex 9.8.7");
  vortanex::testing::ScratchDirectory scratch;
  const WebResponse response = routes.answer(WebRequest{
      "GET", "/download/check.pdf",
      inputs({{"span", "74"}, {"thickness", "6.5"}, {"mainbar", "5"}, {"spacing", "6.625"}})});
  ASSERT_EQ(response.status, 200) << response.body;
  EXPECT_EQ(response.contentType, "application/pdf");
  EXPECT_EQ(headerOf(response, "Content-Disposition"),
            "attachment; filename=\"check-case-1-span-6-2.pdf\"");
  const std::string pdf = scratch.file("check.pdf");
  {
    std::FILE* file = std::fopen(pdf.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(response.body.data(), 1, response.body.size(), file);
    std::fclose(file);
  }
  // pdftotext ends every page with a form feed.
  const std::string all = vortanex::testing::runTool("pdftotext -raw '" + pdf + "' -").output;
  std::vector<std::string> pages;
  for (std::size_t start = 0, end; (end = all.find('\f', start)) != std::string::npos;
       start = end + 1) {
    pages.push_back(all.substr(start, end - start));
  }
  ASSERT_EQ(pages.size(), 2u);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE(page + 1);
    for (const std::string& words :
         {std::string("vortanex 9.8.7"), std::string("check of a section, deck slab"),
          std::string("checked 2009-03-05 09:04"), std::string("Case 1 of 1, span 6 ft 2 in"),
          "page " + std::to_string(page + 1) + " of 2"}) {
      EXPECT_NE(pages[page].find(words), std::string::npos) << words << " not in\n" << pages[page];
    }
  }
  for (const char* words : {"Checked by", "t = 6.5000 in; main bar = #5; s = 6.6250 in",
                            "d = 4.1875 in", "dreq = 4.6786 in"}) {
    EXPECT_NE(pages[0].find(words), std::string::npos) << words << " not in\n" << pages[0];
  }
  EXPECT_EQ(pages[1].find("Checked by"), std::string::npos);  // one title block
  for (const char* words :
       {"fsa = 27.0721 ksi", "-> steel: fsa <= fs: fails", "Pmax = 13.0237 kips",
        "the section fails at 6 ft 2 in: the steel stress fsa exceeds fs",
        "4 ft 11 in; at 5 ft 0 in the concrete stress fca exceeds fc"}) {
    EXPECT_NE(pages[1].find(words), std::string::npos) << words << " not in\n" << pages[1];
  }
}

// A section that is not one is refused in words, and no PDF is drawn.
TEST(CheckPdf, ARefusedSectionIsToldAndNotDrawn) {
  LinkedChartPictures pictures;
  LinkedPdfDocuments documents;
  StillClock clock;
  ExplorerRoutes routes(pictures, documents, clock, "vortanex 9.8.7");
  const WebResponse response = routes.answer(WebRequest{
      "GET", "/download/check.pdf",
      inputs({{"span", "74"}, {"thickness", "7,125"}, {"mainbar", "5"}, {"spacing", "6.625"}})});
  EXPECT_EQ(response.status, 400);
  EXPECT_NE(response.contentType, "application/pdf");
  EXPECT_NE(response.body.find("thickness \"7,125\" is not a decimal number"), std::string::npos)
      << response.body;
}

}  // namespace
}  // namespace vortanex::web
