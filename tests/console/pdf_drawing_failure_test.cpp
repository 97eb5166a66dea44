// A PDF whose document fails (drawing, font, memory) ends the run with a diagnostic and
// leaves no PDF under its name; the report stays whole.
#include <gtest/gtest.h>

#include <cerrno>

#include "in_process_run.h"
#include "memory_byte_source.h"
#include "no_console_events.h"
#include "pdf/pdf_document.h"

namespace vortanex {
namespace {

using testing::caseAAnswers;
using testing::FixedClock;
using testing::fixedInstant;
using testing::MemoryFileSystem;
using testing::RunOutcome;

// The answer "r.rpt" resolves under the working directory /work, so this is the report's full
// path. After the PDF fails, it is expected to be the only non-directory file left.
const std::string reportPath = "/work/r.rpt";

// A document that takes everything and ends with the failure it was given.
class DocumentFailingAtTheEnd final : public PdfDocument {
 public:
  // finish hands back the stored errno code unchanged. The run therefore sees the failure only
  // after it has given the document every record, case and row.
  explicit DocumentFailingAtTheEnd(int error) : error_(error) {}
  void record(std::string_view) override {}
  void beginCase(const DesignCase&, const CaseConstants&) override {}
  void addRow(const SpanResult&) override {}
  void endCase() override {}
  int finish() override { return error_; }
  // A member string is returned because the reference must outlive the call; the text is empty.
  const std::string& failureText() const override { return none_; }

 private:
  int error_;
  std::string none_;
};

// This factory ignores its writer, text, time and int arguments and makes a document that fails
// with the stored error. Its empty problem() lets the run go ahead and open the PDF.
class DocumentsFailingAtTheEnd final : public PdfDocuments {
 public:
  explicit DocumentsFailingAtTheEnd(int error) : error_(error) {}
  std::string problem() override { return {}; }
  std::unique_ptr<PdfDocument> make(PdfByteWriter, std::string, CivilTime, int) override {
    return std::make_unique<DocumentFailingAtTheEnd>(error_);
  }

 private:
  int error_;
};

// The run is assembled by hand rather than through runInProcess, because only RunEnvironment takes
// a PdfDocuments. Its last field points at the given factory, and both captured streams go into
// the outcome.
RunOutcome runWithDocuments(MemoryFileSystem& files, PdfDocuments& documents) {
  FixedClock clock(fixedInstant);
  testing::MemoryByteSource bytes(caseAAnswers("r.rpt"));
  LineSource input(bytes);
  testing::StringOutput output;
  testing::StringOutput errorOutput;
  testing::NoConsoleEvents events;
  RunEnvironment environment{input, output, errorOutput, files, clock, events, &documents};
  RunOptions options;
  options.pdfPath = "out.pdf";
  RunOutcome outcome;
  outcome.status = runProgram(environment, options);
  outcome.output = output.bytes;
  outcome.errorOutput = errorOutput.bytes;
  return outcome;
}

// Holds one row: the errno passed to finish, the expected exit status, and the exact standard
// error text.
struct DocumentFailure {
  const char* name;
  int error;
  int status;
  std::string diagnostic;
};

// gtest calls this to print a parameter in failure messages. Printing only the name keeps those
// messages short.
void PrintTo(const DocumentFailure& failure, std::ostream* out) {
  *out << failure.name;
}

class PdfDocumentFailure : public ::testing::TestWithParam<DocumentFailure> {};

TEST_P(PdfDocumentFailure, EndsTheRunWithItsDiagnosticAndNoPdf) {
  MemoryFileSystem files;
  DocumentsFailingAtTheEnd documents(GetParam().error);
  const RunOutcome run = runWithDocuments(files, documents);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.errorOutput, GetParam().diagnostic);
  // Directories such as /work are skipped, so only real files are compared.
  std::vector<std::string> left;
  for (const auto& [path, file] : files.files) {
    if (!file->directory) left.push_back(path);
  }
  EXPECT_EQ(left, std::vector<std::string>{reportPath});  // no PDF, no temporary
  const std::string& report = files.find(reportPath)->bytes;
  // The report's trailing CRLF shows that its last record was written whole despite the PDF
  // failure.
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
}

// ENOMEM gives status 71 and one line. EIO gives status 38, with the system's text for EIO first
// and then a write diagnostic that names unit 8 and the PDF's final path rather than its
// temporary.
INSTANTIATE_TEST_SUITE_P(
    Failures, PdfDocumentFailure,
    ::testing::Values(DocumentFailure{"memory", ENOMEM, 71,
                                      "vortanex: severe (71): out of memory\r\n"},
                      DocumentFailure{"drawing", EIO, 38,
                                      "vortanex: Input/output error\r\n"
                                      "vortanex: severe (38): error during write, unit 8, file "
                                      "/work/out.pdf\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortanex
