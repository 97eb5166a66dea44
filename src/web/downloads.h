#pragma once

#include <string>

#include "io/clock.h"
#include "pdf/pdf_document.h"
#include "job/design_inputs.h"

// The explorer's downloads: the very bytes a console run with the same answers writes to its
// report file, its CSV table and its PDF, made in memory by the writers the console run uses.
// No file is written. A job with a case that cannot be designed stops at that case, as the
// console run's files do; nothing interrupts the walk. Memory running out is thrown as
// std::bad_alloc.
namespace vortanex::web {

// The report file, its date and time stamps read from `clock` as the console run reads them.
std::string reportDownload(const DesignInputs& inputs, Clock& clock);

// The CSV table.
std::string csvDownload(const DesignInputs& inputs);

struct PdfDownload {
  std::string bytes;    // the whole document; empty when there is none
  std::string failure;  // why there is no document; empty when there is one
  bool noCaseDesigned = false;  // the failure is that no case has a designed span
};

// The PDF, made by `documents`, created at `clock`'s instant as the console run's PDF is.
// There is none when the documents cannot be made, the drawing fails, or no case has a
// designed span (the console run writes no PDF then either). The documents are not made
// safe for several threads here: the caller lets one PDF download use them at a time.
PdfDownload pdfDownload(const DesignInputs& inputs, Clock& clock, PdfDocuments& documents);

}  // namespace vortanex::web
