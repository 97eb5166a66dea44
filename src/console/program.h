#pragma once

#include <optional>
#include <string>

#include "io/clock.h"
#include "io/console_events.h"
#include "io/file_system.h"
#include "io/line_source.h"
#include "io/output_file.h"
#include "pdf/pdf_document.h"

// One run of the program: dialog, design of every case, report, closing message.
namespace vortanex {

struct RunEnvironment {
  LineSource& input;        // standard input
  OutputFile& output;       // standard output: prompts and messages
  OutputFile& errorOutput;  // standard error: diagnostics and the closing message
  FileSystem& files;
  Clock& clock;
  InterruptPoll& interrupts;
  PdfDocuments* pdfDocuments = nullptr;  // what makes the PDF of --pdf; none: not available
};

struct RunOptions {
  std::optional<std::string> csvPath = std::nullopt;  // also write the designs as a CSV table
  std::optional<std::string> pdfPath = std::nullopt;  // also write the report as a PDF
};

// Returns the exit status: 0 for a normal end or a declined overwrite, otherwise the status
// of the one diagnostic written on standard error (or the console event's status).
int runProgram(RunEnvironment& environment, const RunOptions& options = {});

}  // namespace vortanex
