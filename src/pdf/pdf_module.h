#pragma once

#include "pdf/pdf_document.h"

// The one symbol the loadable PDF module exports: its maker of documents, which lives as
// long as the process.
extern "C" vortanex::PdfDocuments* vortanexPdfDocuments();

namespace vortanex {

inline constexpr const char* pdfModuleEntry = "vortanexPdfDocuments";

}  // namespace vortanex
