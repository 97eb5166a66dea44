#include <string>
#include <vector>

#include "entry/command_line.h"
#include "entry/run_command_line.h"
#include "io/clock.h"
#include "io/console_events.h"
#include "io/standard_streams.h"
#include "pdf/pdf_loader.h"
#ifdef VORTANEX_EXPLORER
#include "web/explorer/serve.h"
#endif
#ifdef _WIN32
#include "io/windows/text.h"
#endif

namespace {

// The process's own environment: its standard streams, file system, clock and console events.
int runProgram(const std::vector<std::string>& arguments) {
  using namespace vortanex;
  // Before anything is opened.
  prepareProcess();
  StandardStreams streams = standardStreams();
  // The design explorer's server handles its console events itself.
  if (const CommandLine line = parseCommandLine(arguments);
      line.action == CommandLine::Action::serve) {
#ifdef VORTANEX_EXPLORER
    web::ServeOptions options;
    options.openBrowser = line.openBrowser;
    return web::serveExplorer(*line.serveAddress, *streams.errorOutput,
                              "vortanex " VORTANEX_VERSION, options);
#else
    (void)streams.errorOutput->write(formatDiagnostic(RunFailure::refusal(
        "option '--serve': the design explorer is not part of this build", "\n")));
    return refusalStatus;
#endif
  }
  ConsoleEvents events;
  LineSource input(*streams.input);
  const std::unique_ptr<FileSystem> files = systemFileSystem();
  SystemClock clock;
  LoadedPdfDocuments pdfDocuments(pdfModuleCandidates());
  RunEnvironment environment{input,  *streams.output, *streams.errorOutput, *files,
                             clock,  events,          &pdfDocuments};
  return runCommandLine(arguments, environment);
}

}  // namespace

#ifdef _WIN32
// The arguments as Windows gives them, in UTF-16, taken as UTF-8 from here on.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(vortanex::windows::narrow(argv[i]));
  return runProgram(arguments);
}
#else
int main(int argc, char** argv) {
  return runProgram(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
