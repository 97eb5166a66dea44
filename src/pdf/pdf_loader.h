#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "io/program_module.h"
#include "pdf/chart_pictures.h"
#include "pdf/pdf_document.h"

// Makes PDF documents and chart pictures through the PDF module, loaded on first use from
// the first of the candidates that loads.
namespace vortanex {

// Where the PDF module is sought: the files to try in order, and why the program's own
// folder, beside which it is sought first, could not be told ("" when it could).
struct ModuleSearch {
  ModuleSearch() = default;
  // Implicit: a list of files alone is a search from a known folder.
  ModuleSearch(std::vector<std::string> candidates) : candidates(std::move(candidates)) {}

  std::vector<std::string> candidates;
  std::string unknownFolder;
};

// Safe to call from several threads at once, as the loaded module's documents are.
class LoadedPdfDocuments final : public PdfDocuments {
 public:
  explicit LoadedPdfDocuments(ModuleSearch search) : search_(std::move(search)) {}

  std::string problem() override;
  std::unique_ptr<PdfDocument> make(PdfByteWriter write, std::string title, CivilTime created,
                                    int caseCount) override;

 private:
  void load();

  ModuleSearch search_;
  std::once_flag tried_;
  PdfDocuments* loaded_ = nullptr;
  std::string problem_;
};

// For the design explorer's server: safe to call from several threads at once. Without the
// module, problem() says why and the pictures throw std::runtime_error saying the same.
class LoadedChartPictures final : public ChartPictures {
 public:
  explicit LoadedChartPictures(ModuleSearch search) : search_(std::move(search)) {}

  std::string problem() override;
  PlotFrame caseFrame(const CaseChartInput& input) override;
  std::string caseSvg(const CaseChartInput& input) override;
  std::string studySvg(std::span<const StudyLine> lines, int width) override;
  std::string sheetsPdf(std::span<const CalculationSheet> sheets) override;
  std::string checkSheetPdf(const CheckSheet& sheet) override;

 private:
  ChartPictures& loaded();

  ModuleSearch search_;
  std::once_flag tried_;
  ChartPictures* loaded_ = nullptr;
  std::string problem_;
};

// Where the program looks for its PDF module: beside the program, then in the installed
// library folder relative to it; where the program's own file cannot be told (no /proc, as
// in a chroot or a minimal container), in the folder the module was installed to.
ModuleSearch pdfModuleSearch(const ProgramFile& program);
ModuleSearch pdfModuleCandidates();  // for the program as it runs

}  // namespace vortanex
