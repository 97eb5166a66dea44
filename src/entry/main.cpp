#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "entry/command_line.h"
#include "entry/run_command_line.h"
#include "io/clock.h"
#include "io/file_system.h"
#include "io/posix_file.h"
#include "pdf/pdf_loader.h"
#include "web/serve.h"

// The process's own environment: its standard streams, file system, clock and signals.
int main(int argc, char** argv) {
  using namespace vortanex;
  // Before anything is opened: a closed standard descriptor must not become the report.
  fillClosedStandardDescriptors();
  // A closed standard output or a file-size limit must show as a write error, not end the
  // process without a word.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // The design explorer's server handles its console events itself.
  if (const CommandLine line = parseCommandLine(arguments);
      line.action == CommandLine::Action::serve) {
    PosixStream errorOutput(STDERR_FILENO);
    return web::serveExplorer(*line.serveAddress, errorOutput, "vortanex " VORTANEX_VERSION);
  }
  ConsoleEvents events;
  FdByteSource standardInput(STDIN_FILENO);
  LineSource input(standardInput);
  PosixStream output(STDOUT_FILENO);
  PosixStream errorOutput(STDERR_FILENO);
  PosixFileSystem files;
  SystemClock clock;
  LoadedPdfDocuments pdfDocuments(pdfModuleCandidates());
  RunEnvironment environment{input, output, errorOutput, files, clock, events, &pdfDocuments};
  return runCommandLine(arguments, environment);
}
