#include "pdf/pdf_output.h"

#include <cerrno>

namespace vortanex {
namespace {

constexpr long long progressDelay = 1000;    // ms before the first progress line
constexpr long long progressInterval = 200;  // ms between rewrites

// A hidden name of fixed length in the target's folder, so that any name that fits its
// folder leaves room for the temporary: "/a/b/.vortanex-pdf-" for "/a/b/name.pdf".
std::string temporaryPrefix(const std::string& path) {
  const std::string folder = folderOf(path);
  std::string prefix = folder == "/" ? std::string() : folder;
  prefix += "/.vortanex-pdf-";
  return prefix;
}

}  // namespace

PdfOutput::PdfOutput(Target target, int caseCount, PdfDocuments& documents, FileSystem& files,
                     Clock& clock, OutputFile& progress)
    : target_(std::move(target)),
      files_(files),
      clock_(clock),
      progress_(progress),
      caseCount_(caseCount) {
  OpenResult created = files_.createTemporary(temporaryPrefix(target_.path), temporaryPath_);
  if (!created.file) throw fileOpenFailure(created.error, target_.channel, target_.path);
  file_ = std::move(created.file);
  try {
    report_ = documents.make(
        [this](std::string_view bytes) {
          if (writeError_ == 0) writeError_ = file_->write(bytes);
          return writeError_;
        },
        "Deck slab designs", clock_.now(), caseCount);
    if (!report_) {
      throw RunFailure::severe(
          Diagnostic::openFailure,
          unitText("open failure", target_.channel, target_.path) + ": " + documents.problem());
    }
    if (!report_->failureText().empty()) {
      // Nothing can be drawn (the report font is missing): refused before any case.
      throw RunFailure::severe(
          Diagnostic::openFailure,
          unitText("open failure", target_.channel, target_.path) + ": " + report_->failureText());
    }
  } catch (...) {
    // A constructor that throws has no destructor run: the temporary goes here.
    discardTemporary();
    throw;
  }
  startedAt_ = clock_.steadyMilliseconds();
}

PdfOutput::~PdfOutput() {
  // A PDF that never got its name leaves no temporary file behind, however the run ended.
  discardTemporary();
}

void PdfOutput::discardTemporary() noexcept {
  if (temporaryGone_) return;
  temporaryGone_ = true;
  if (file_) (void)file_->close();
  (void)files_.remove(temporaryPath_);
}

void PdfOutput::writeRecord(std::string_view record) {
  report_->record(record);
  checkWrites();
}

void PdfOutput::beginCase(const DesignCase& designCase, const CaseConstants& constants) {
  ++caseNumber_;
  report_->beginCase(designCase, constants);
  showProgress();
}

void PdfOutput::addRow(const SpanResult& result) {
  report_->addRow(result);
}

void PdfOutput::endCase() {
  report_->endCase();
  checkWrites();
}

void PdfOutput::caseFailed(const DesignFailure& failure) {
  report_->caseFailed(failure);
}

void PdfOutput::checkWrites() {
  if (writeError_ != 0) throw writeFailure(writeError_, target_.channel, target_.path);
}

void PdfOutput::showProgress() {
  if (!progress_.terminal()) return;
  const long long now = clock_.steadyMilliseconds();
  if (now - startedAt_ < progressDelay) return;
  if (shownAt_ >= 0 && now - shownAt_ < progressInterval && caseNumber_ != caseCount_) return;
  shownAt_ = now;
  progressShown_ = true;
  std::string line = "\rcase ";
  line += std::to_string(caseNumber_);
  line += " of ";
  line += std::to_string(caseCount_);
  (void)progress_.write(line);
}

void PdfOutput::eraseProgress() noexcept {
  if (!progressShown_) return;
  progressShown_ = false;
  (void)progress_.write("\r                                \r");  // 32 blanks
}

std::optional<RunFailure> PdfOutput::finish() {
  if (finished_) return std::nullopt;
  finished_ = true;
  eraseProgress();
  const int finishError = report_->finish();
  const int writeError = writeError_ != 0 ? writeError_ : finishError;
  // On the disk before it has its name, so that a file of that name is always complete.
  const int syncError = writeError == 0 ? file_->sync() : 0;
  const int closeError = file_->close();
  std::optional<RunFailure> failure;
  if (writeError != 0 || syncError != 0) {
    failure = writeFailure(writeError != 0 ? writeError : syncError, target_.channel, target_.path);
  } else if (closeError != 0) {
    failure = closeFailure(closeError, target_.channel, target_.path);
  } else if (const int error = files_.moveNoReplace(temporaryPath_, target_.path); error != 0) {
    failure = fileOpenFailure(error, target_.channel, target_.path);
  } else {
    temporaryGone_ = true;  // it has its name now
    return std::nullopt;
  }
  discardTemporary();
  return failure;
}

}  // namespace vortanex
