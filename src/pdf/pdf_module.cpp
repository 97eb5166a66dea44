// The entry point of the loadable PDF module: the drawing and the library it uses, loaded by
// the program only when a PDF is asked for.
#include "pdf/pdf_module.h"

#include "pdf/pdf_report.h"

extern "C" vortanex::PdfDocuments* vortanexPdfDocuments() {
  static vortanex::LinkedPdfDocuments documents;
  return &documents;
}
