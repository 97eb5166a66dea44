#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "design/case_listener.h"
#include "io/clock.h"

// What the run needs of a PDF document, without the drawing library behind it: the program
// loads the drawing only when a PDF is asked for, so a run without one maps none of it.
namespace vortanex {

// Hands PDF bytes on; returns 0 or an errno value. A nonzero return makes every later call a
// no-op and finish() return that errno.
using PdfByteWriter = std::function<int(std::string_view bytes)>;

// Fed as the run goes: each span's report records through record() before its addRow(), the
// last page's trailer records before endCase().
class PdfDocument : public CaseListener {
 public:
  // One report record, exactly as handed to the report file: first char = carriage control.
  virtual void record(std::string_view record) = 0;
  // Ends the document; 0 or the first errno. Calling it again returns the same.
  virtual int finish() = 0;
  // Why the document failed, when finish() returns or would return nonzero; empty otherwise.
  virtual const std::string& failureText() const = 0;
};

// The title of every PDF the program writes, in its document information.
inline constexpr std::string_view pdfDocumentTitle = "Deck slab designs";

// Makes PDF documents.
class PdfDocuments {
 public:
  virtual ~PdfDocuments() = default;
  // Empty when documents can be made; otherwise what is missing.
  virtual std::string problem() = 0;
  virtual std::unique_ptr<PdfDocument> make(PdfByteWriter write, std::string title,
                                            CivilTime created, int caseCount) = 0;
};

}  // namespace vortanex
