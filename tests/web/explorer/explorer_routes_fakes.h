#pragma once

#include <atomic>
#include <stdexcept>
#include <string>

#include "fixed_clock.h"
#include "pdf/chart_pictures.h"
#include "pdf/pdf_report.h"
#include "web/explorer/explorer_routes.h"

// What the routes' tests answer requests with: chart pictures that only say what they were
// asked, a clock any thread may read, and the jobs the tests ask about.
namespace vortanex::web::route_fakes {

class FakePictures final : public ChartPictures {
 public:
  std::string problem() override { return problemText; }
  PlotFrame caseFrame(const CaseChartInput&) override {
    return PlotFrame{800, 600, 60, 20, 780, 560, 42, 144, 5, 12};
  }
  std::string caseSvg(const CaseChartInput& input) override {
    if (failDrawing) throw std::runtime_error("no font");
    ++caseDrawings;
    return "<svg>case " + std::to_string(input.caseNumber) + " of " +
           std::to_string(input.caseCount) + ", " + std::to_string(input.results.size()) +
           " spans" + (input.failure ? ", stops" : "") + "</svg>";
  }
  std::string studySvg(std::span<const StudyLine> lines, int) override {
    ++studyDrawings;
    std::string svg = "<svg>";
    for (const StudyLine& line : lines) {
      svg += line.label + " (" + std::to_string(line.results.size()) + ");";
    }
    return svg + "</svg>";
  }
  std::string sheetsPdf(std::span<const CalculationSheet> sheets) override {
    return "%PDF sheets " + std::to_string(sheets.size());
  }

  std::string checkSheetPdf(const CheckSheet& sheet) override {
    std::string pdf = "%PDF check " + sheet.caseText + ", " + sheet.span;
    for (const SheetStep& step : sheet.steps) pdf += "; " + step.heading;
    return pdf;
  }

  std::string problemText;
  bool failDrawing = false;
  std::atomic<int> caseDrawings{0};
  std::atomic<int> studyDrawings{0};
};

// Case A's values, with some of them replaced.
inline Parameters inputs(const Parameters& changed = {}) {
  Parameters parameters{{"wheel", "16"}, {"cover", "2"}, {"paving", "0.03"},
                        {"fs", "24"},    {"fc", "1.4"},  {"continuity", "yes"}};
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

inline const Parameters threeCases = inputs({{"fs", "20 24 28"}});
// The second case cannot be designed from 9 ft 2 in on.
inline const Parameters secondCaseStops = inputs({{"wheel", "16,32"}, {"fs", "8"}});
// 5 x 5 x 5 x 5 x 5 cases and one more wheel load.
inline const Parameters tooManyCases = inputs({{"wheel", "1 2 3 4 5 6"},
                                               {"cover", "1 2 3 4 5"},
                                               {"paving", "0 .01 .02 .03 .04"},
                                               {"fs", "20 21 22 23 24"},
                                               {"fc", "1 1.1 1.2 1.3 1.4"}});

// Always the same instant, read from any thread.
class StillClock final : public Clock {
 public:
  CivilTime now() override { return vortanex::testing::fixedInstant; }
};

// The answer with a streamed body made whole, as a client reads it; a body that cannot be made
// gives the answer sent instead.
inline WebResponse whole(WebResponse response) {
  if (!response.streamed) return response;
  GatheredOutput out;
  const std::shared_ptr<StreamedBody> body = std::move(response.streamed);
  response.streamed.reset();
  if (std::optional<WebResponse> instead = body->write(out)) return std::move(*instead);
  response.body = std::move(out.bytes);
  return response;
}

struct Routed {
  FakePictures pictures;
  LinkedPdfDocuments documents;
  StillClock clock;
  ExplorerRoutes routes{pictures, documents, clock};

  WebResponse get(const std::string& path, const Parameters& parameters = inputs()) {
    return whole(routes.answer(WebRequest{"GET", path, parameters}));
  }
};

}  // namespace vortanex::web::route_fakes
