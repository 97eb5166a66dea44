/*
 * Turns explorer inputs into SVG chart answers: the selected case's chart and the study chart of a
 * whole job. Both go through pictureAnswer, which answers 503 when the pictures cannot be made.
 * Otherwise it asks the cache for the picture under a key built from the inputs' canonical text,
 * the chart kind with its width, and a case number. The drawing lambda runs only when the cache
 * lacks that key.
 */
#include "web/explorer/chart_answers.h"

#include <exception>
#include <new>
#include <vector>

#include "design/case_design.h"
#include "job/case_order.h"
#include "web/explorer/case_naming.h"
#include "web/explorer/web_answers.h"

namespace vortanex::web {
namespace {

// The picture `draw` makes, or the answer that says why there is none.
template <typename Draw>
WebResponse pictureAnswer(const std::string& key, ChartPictures& pictures, ChartCache& cache,
                          const Draw& draw) {
  if (std::string problem = pictures.problem(); !problem.empty()) {
    return textAnswer(503, "charts are not available: " + problem);
  }
  try {
    WebResponse response;
    response.contentType = "image/svg+xml";
    response.body = cache.picture(key, draw);
    return response;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& error) {
    return textAnswer(500, std::string("the chart cannot be drawn: ") + error.what());
  }
}

}  // namespace

WebResponse caseChartAnswer(const ExplorerInputs& inputs, ChartPictures& pictures,
                            ChartCache& cache) {
  const int count = static_cast<int>(inputs.caseCount);
  const int number = inputs.caseNumber;
  // The width is part of the kind, so one case's charts at two widths are held apart.
  const std::string kind = "case " + std::to_string(inputs.chartWidth);
  return pictureAnswer(chartKey(inputs.canonicalText(), kind, number), pictures, cache, [&] {
    // caseNumber counts from 1, designCaseAt from 0.
    const DesignCase c = designCaseAt(inputs.design, static_cast<std::uint64_t>(number - 1));
    const CaseDesign design = designCase(c);
    return pictures.caseSvg(CaseChartInput{c, design.constants, design.results, design.failure,
                                           number, count, inputs.chartWidth});
  });
}

WebResponse studyChartAnswer(const ExplorerInputs& inputs, ChartPictures& pictures,
                             ChartCache& cache) {
  // Refused before the cache is asked, so a job outside 2 to mostStudyCases cases is never drawn.
  if (inputs.caseCount < 2 || inputs.caseCount > mostStudyCases) {
    return textAnswer(404, "a study chart is drawn for a job of 2 to " +
                               std::to_string(mostStudyCases) + " cases");
  }
  // Case number 0 in the key: the study chart belongs to the job, not to one case.
  const std::string kind = "study " + std::to_string(inputs.chartWidth);
  return pictureAnswer(chartKey(inputs.canonicalText(), kind, 0), pictures, cache, [&] {
    std::vector<CaseDesign> designs;
    std::vector<StudyLine> lines;
    // With caseCount designs reserved, no push_back reallocates, so earlier designs stay in place
    // while lines is built.
    designs.reserve(inputs.caseCount);
    for (std::uint64_t index = 0; index < inputs.caseCount; ++index) {
      const DesignCase c = designCaseAt(inputs.design, index);
      designs.push_back(designCase(c));
      lines.push_back(StudyLine{caseLabel(inputs.design, c), designs.back().results});
    }
    return pictures.studySvg(lines, inputs.chartWidth);
  });
}

}  // namespace vortanex::web
