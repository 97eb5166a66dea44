#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/design_case.h"
#include "pdf/pdf_report.h"

// Runs cases through the report writer and the PDF as the program does, into a file.
namespace vortanex::testing {

inline constexpr DesignCase caseA{16, 2, 0.03, 24, 1.4, continuityFactorYes};
inline constexpr DesignCase caseB{16, 2, 0.03, 12, 1.4, continuityFactorYes};
inline constexpr DesignCase caseC{20, 2.5, 0.0, 20, 1.2, continuityFactorNo};
// Cannot be designed at 7'10": #11 main bars would need a spacing below 5 in.
inline constexpr DesignCase caseFailing{99, 2, 0.03, 12, 1.4, continuityFactorYes};
inline constexpr CivilTime pdfInstant{2009, 3, 5, 9, 4, 7, -8 * 3600};

struct PdfRun {
  std::string path;
  std::vector<std::string> records;  // every record the report writer wrote, in order
  int finishResult = -1;
  int writes = 0;  // calls of the byte writer
};

// A case that cannot be designed ends the run where it fails, as the program's walk does.
struct RunPlan {
  std::vector<DesignCase> cases;
  // The last case stops after this many rows, without its trailer or endCase().
  std::optional<int> rowsOfLastCase = {};
  // The byte writer refuses its call of this number (1 for the first) with `refusal`.
  std::optional<int> refusedWrite = {};
  int refusal = 0;
  // The number of cases the PDF is told of; the plan's own count when absent.
  std::optional<int> caseCount = {};
};

// A fresh folder under /tmp, removed with everything in it when it goes, unless the
// environment has VORTANEX_KEEP_TEST_PDF set (to look at the PDFs afterwards).
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

PdfRun renderPdf(const std::string& path, const RunPlan& plan);

// A fixture whose PDF is made once for all the tests of its suite: `Document` names the file
// (`fileName`) and the cases (`plan()`).
template <typename Document>
class SharedPdf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<ScratchFolder>();
    run_ = std::make_unique<PdfRun>(
        renderPdf(folder_->path() + "/" + Document::fileName, Document::plan()));
  }
  static void TearDownTestSuite() {
    run_.reset();
    folder_.reset();
  }
  static const PdfRun& run() { return *run_; }
  static const std::string& folder() { return folder_->path(); }

 private:
  static inline std::unique_ptr<ScratchFolder> folder_;
  static inline std::unique_ptr<PdfRun> run_;
};

// The records of each report page, split at the "1" records.
std::vector<std::vector<std::string>> reportPages(const std::vector<std::string>& records);

// The PDF page (from 1) of the report page of this index (from 0): a chart after every third.
int pdfPageOfReportPage(int reportPage);

}  // namespace vortanex::testing
