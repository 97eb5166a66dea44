#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "pdf/chart_pictures.h"
#include "pdf/pdf_document.h"

// Makes PDF documents and chart pictures through the PDF module, loaded on first use from
// the first of `candidates` that loads.
namespace vortanex {

// Safe to call from several threads at once, as the loaded module's documents are.
class LoadedPdfDocuments final : public PdfDocuments {
 public:
  explicit LoadedPdfDocuments(std::vector<std::string> candidates)
      : candidates_(std::move(candidates)) {}

  std::string problem() override;
  std::unique_ptr<PdfDocument> make(PdfByteWriter write, std::string title, CivilTime created,
                                    int caseCount) override;

 private:
  void load();

  std::vector<std::string> candidates_;
  std::once_flag tried_;
  PdfDocuments* loaded_ = nullptr;
  std::string problem_;
};

// For the design explorer's server: safe to call from several threads at once. Without the
// module, problem() says why and the pictures throw std::runtime_error saying the same.
class LoadedChartPictures final : public ChartPictures {
 public:
  explicit LoadedChartPictures(std::vector<std::string> candidates)
      : candidates_(std::move(candidates)) {}

  std::string problem() override;
  PlotFrame caseFrame(const CaseChartInput& input) override;
  std::string caseSvg(const CaseChartInput& input) override;
  std::string studySvg(std::span<const StudyLine> lines) override;

 private:
  ChartPictures& loaded();

  std::vector<std::string> candidates_;
  std::once_flag tried_;
  ChartPictures* loaded_ = nullptr;
  std::string problem_;
};

// Where the program looks for its PDF module: beside the program, then in the installed
// library folder relative to it.
std::vector<std::string> pdfModuleCandidates();

}  // namespace vortanex
