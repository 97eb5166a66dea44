#pragma once

#include <string>
#include <vector>

#include "pdf/pdf_document.h"

// Makes PDF documents through the PDF module, loaded on first use from the first of
// `candidates` that loads.
namespace vortanex {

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
  bool tried_ = false;
  PdfDocuments* loaded_ = nullptr;
  std::string problem_;
};

// Where the program looks for its PDF module: beside the program, then in the installed
// library folder relative to it.
std::vector<std::string> pdfModuleCandidates();

}  // namespace vortanex
