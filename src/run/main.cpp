#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "io/clock.h"
#include "io/file_system.h"
#include "io/posix_file.h"
#include "pdf/pdf_loader.h"
#include "run/program.h"

// The process's own environment: its standard streams, file system, clock and signals.
int main(int argc, char** argv) {
  using namespace vortanex;
  // Before anything is opened: a closed standard descriptor must not become the report.
  fillClosedStandardDescriptors();
  // A closed standard output or a file-size limit must show as a write error, not end the
  // process without a word.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  ConsoleEvents events;
  FdByteSource standardInput(STDIN_FILENO);
  LineSource input(standardInput);
  PosixStream output(STDOUT_FILENO);
  PosixStream errorOutput(STDERR_FILENO);
  PosixFileSystem files;
  SystemClock clock;
  LoadedPdfDocuments pdfDocuments(pdfModuleCandidates());
  RunEnvironment environment{input, output, errorOutput, files, clock, events, &pdfDocuments};
  return runCommandLine(std::vector<std::string>(argv + 1, argv + argc), environment);
}
