#pragma once

#include <string>

#include "io/clock.h"
#include "job/design_inputs.h"
#include "pdf/pdf_document.h"
#include "web/http/web_exchange.h"

// The explorer's downloads: the very bytes a console run with the same answers writes to its
// report file, its CSV table and its PDF, made by the writers the console run uses and handed
// to a BodyOutput as they are made. No file is written. A job with a case that cannot be
// designed stops at that case, as the console run's files do. An output that is gone stops
// the walk after the span being designed; what is left is never made. Memory running out is
// thrown as std::bad_alloc.
namespace vortanex::web {

// The report file to `out`, its date and time stamps read from `clock` as the console run
// reads them.
void writeReport(const DesignInputs& inputs, Clock& clock, BodyOutput& out);

// The CSV table to `out`.
void writeCsv(const DesignInputs& inputs, BodyOutput& out);

struct PdfOutcome {
  std::string failure;          // why there is no document; empty when there is one
  bool noCaseDesigned = false;  // the failure is that no case has a designed span
};

// The PDF to `out`, made by `documents`, created at `clock`'s instant as the console run's PDF
// is. Nothing reaches `out` until the first page is drawn, so that a job with no document
// (see pdfDownload) writes nothing. `documents` may make several documents at once.
PdfOutcome writePdf(const DesignInputs& inputs, Clock& clock, PdfDocuments& documents,
                    BodyOutput& out);

// The same, gathered in memory.

// The report file, its date and time stamps read from `clock` as the console run reads them.
std::string reportDownload(const DesignInputs& inputs, Clock& clock);

// The CSV table.
std::string csvDownload(const DesignInputs& inputs);

struct PdfDownload {
  std::string bytes;            // the whole document; empty when there is none
  std::string failure;          // why there is no document; empty when there is one
  bool noCaseDesigned = false;  // the failure is that no case has a designed span
};

// The PDF, made by `documents`, created at `clock`'s instant as the console run's PDF is.
// There is none when the documents cannot be made, the drawing fails, or no case has a
// designed span (the console run writes no PDF then either).
PdfDownload pdfDownload(const DesignInputs& inputs, Clock& clock, PdfDocuments& documents);

}  // namespace vortanex::web
