#include "pdf/pdf_output.h"

#include <cerrno>
#include <new>

namespace vortanex {
namespace {

constexpr long long progressDelay = 1000;    // ms before the first progress line
constexpr long long progressInterval = 200;  // ms between rewrites

// The start of the file's hidden name while it is made, on a file system that makes no
// file without a name.
constexpr std::string_view hiddenPrefix = ".vortanex-pdf-";

}  // namespace

PdfOutput::PdfOutput(Target target, int caseCount, PdfDocuments& documents, FileSystem& files,
                     Clock& clock, OutputFile& progress)
    : target_(std::move(target)),
      files_(files),
      clock_(clock),
      progress_(progress),
      caseCount_(caseCount) {
  PendingResult created = files_.createPending(target_.path, hiddenPrefix);
  if (!created.file) throw fileOpenFailure(created.error, target_.channel, target_.path);
  file_ = std::move(created.file);
  try {
    report_ = documents.make(
        [this](std::string_view bytes) {
          if (writeError_ == 0) writeError_ = file_->write(bytes);
          return writeError_;
        },
        std::string(pdfDocumentTitle), clock_.now(), caseCount);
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
    // A constructor that throws has no destructor run: the file goes here.
    discardFile();
    throw;
  }
  startedAt_ = clock_.steadyMilliseconds();
}

PdfOutput::~PdfOutput() {
  discardFile();
}

void PdfOutput::discardFile() noexcept {
  if (file_) (void)file_->close();
}

void PdfOutput::writeRecord(std::string_view record) {
  pageDrawn_ = true;  // every page is drawn from records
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
  if (writeError_ == ENOMEM) throw std::bad_alloc();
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
  if (writeError == ENOMEM) {
    // Memory ran out in the drawing or on the way to the file: the run's 71, said without
    // allocating.
    discardFile();
    throw std::bad_alloc();
  }
  if (!pageDrawn_) {
    // A document without a page is no PDF worth a file.
    discardFile();
    (void)progress_.write(taggedLine("note: no case was designed, so no PDF was written"));
    return std::nullopt;
  }
  // On the disk before it has its name, so that a file of that name is always complete.
  const int syncError = writeError == 0 ? file_->sync() : 0;
  if (writeError != 0 || syncError != 0) {
    discardFile();
    return writeFailure(writeError != 0 ? writeError : syncError, target_.channel, target_.path);
  }
  const PendingFile::Naming naming = file_->closeAndName();
  switch (naming.failed) {
    case PendingFile::Naming::Step::none:
      return std::nullopt;
    case PendingFile::Naming::Step::write:
      return writeFailure(naming.error, target_.channel, target_.path);
    case PendingFile::Naming::Step::close:
      return closeFailure(naming.error, target_.channel, target_.path);
    case PendingFile::Naming::Step::name:
      break;
  }
  return fileOpenFailure(naming.error, target_.channel, target_.path);
}

}  // namespace vortanex
