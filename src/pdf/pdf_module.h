#pragma once

#include "pdf/chart_pictures.h"
#include "pdf/pdf_document.h"

// The symbols the loadable PDF module exports: its maker of documents and its maker of chart
// pictures, each living as long as the process.
extern "C" vortanex::PdfDocuments* vortanexPdfDocuments();
extern "C" vortanex::ChartPictures* vortanexChartPictures();

namespace vortanex {

inline constexpr const char* pdfModuleEntry = "vortanexPdfDocuments";
inline constexpr const char* chartModuleEntry = "vortanexChartPictures";

}  // namespace vortanex
