// The entry points of the loadable PDF module: the drawing and the library it uses, loaded by
// the program only when a PDF or the design explorer's charts are asked for.
#include "pdf/pdf_module.h"

#include "pdf/linked_chart_pictures.h"
#include "pdf/pdf_report.h"

extern "C" vortanex::PdfDocuments* vortanexPdfDocuments() {
  static vortanex::LinkedPdfDocuments documents;
  return &documents;
}

extern "C" vortanex::ChartPictures* vortanexChartPictures() {
  static vortanex::LinkedChartPictures pictures;
  return &pictures;
}
