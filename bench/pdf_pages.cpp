// Renders N cases of case A into a PDF, the records coming from the real sweep and report
// writer, so the peak memory of a long run can be read with /usr/bin/time -v:
//   vortanex_pdf_pages N [FILE]      (FILE defaults to /dev/null)
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench_cases.h"
#include "design/case_constants.h"
#include "design/span_sweep.h"
#include "io/clock.h"
#include "pdf/pdf_report.h"
#include "report/report_writer.h"

namespace vortanex {
namespace {

using bench::caseA;
using bench::StillClock;

// Sends each record the ReportWriter produces straight into the PdfReport; it holds a reference,
// so the PdfReport must outlive it.
class ToPdf final : public RecordOutput {
 public:
  explicit ToPdf(PdfReport& pdf) : pdf_(pdf) {}
  void writeRecord(std::string_view record) override { pdf_.record(record); }

 private:
  PdfReport& pdf_;
};

// Loops over partial writes and retries on EINTR; any other failure returns its errno. The total
// includes the bytes written before a failure.
int writeAll(int fd, std::string_view bytes, long long& total) {
  while (!bytes.empty()) {
    const ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
    total += done;
  }
  return 0;
}

int run(int cases, const char* path) {
  // Creates the file or truncates an existing one.
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    std::fprintf(stderr, "vortanex_pdf_pages: %s: %s\n", path, std::strerror(errno));
    return 1;
  }
  long long bytes = 0;
  const auto start = std::chrono::steady_clock::now();
  // The sink writes each piece of the PDF at once, adding to bytes, so the document is never held
  // whole in memory by this code.
  PdfReport pdf([&](std::string_view b) { return writeAll(fd, b, bytes); }, "vortanex pages",
                CivilTime{2009, 3, 5, 9, 4, 7}, cases);
  ToPdf toPdf(pdf);
  StillClock clock;
  ReportWriter report(toPdf, clock);
  for (int c = 0; c < cases; ++c) {
    const CaseConstants constants = computeCaseConstants(caseA);
    report.beginCase(caseA, constants);
    pdf.beginCase(caseA, constants);
    // Each row goes to the report first, so the records it writes for that row reach the PDF
    // before the PDF's own addRow for the same row.
    sweepSpans(caseA, constants, [&](const SpanResult& r) {
      report.addRow(r);
      pdf.addRow(r);
    });
    report.endCase();
    pdf.endCase();
  }
  // The document is finished before the descriptor is closed, so its last bytes are written, and
  // their time is counted.
  const int status = pdf.finish();
  ::close(fd);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status != 0) {
    std::fprintf(stderr, "vortanex_pdf_pages: %s\n", pdf.failureText().c_str());
    return 1;
  }
  std::printf("%d cases, %d pages, %lld bytes, %.3f s, %.0f pages/s\n", cases, 4 * cases, bytes,
              seconds, 4 * cases / seconds);
  return 0;
}

}  // namespace
}  // namespace vortanex

int main(int argc, char** argv) {
  // atoi returns 0 for text that is not a number, which the < 1 test refuses.
  if (argc < 2 || argc > 3 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: vortanex_pdf_pages N [FILE]\n");
    return 2;
  }
  return vortanex::run(std::atoi(argv[1]), argc == 3 ? argv[2] : "/dev/null");
}
