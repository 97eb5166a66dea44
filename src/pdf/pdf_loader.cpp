/*
 * Finds the loadable PDF module and forwards document and chart requests to the object its
 * exported entry returns. pdfModuleSearch turns the program's own path into the files to try, and
 * moduleEntry tries them in order. Each wrapper loads once under its own once_flag and keeps
 * either the entry's object or the reason there is none. A failed load is never retried.
 */
#include "pdf/pdf_loader.h"

#include <stdexcept>

#include "io/file_system.h"
#include "pdf/pdf_module.h"

namespace vortanex {
namespace {

// The entry `name` of the first of the search's candidates that loads and has it, or null
// with `problem` saying why not.
void* moduleEntry(const ModuleSearch& search, const char* name, std::string& problem) {
  // A file that loaded but lacks the entry says more than one that would not load, so its reason
  // replaces an earlier one; otherwise the first reason stays. Example: the first candidate is
  // missing and the second loads without the entry, so the second's reason is kept.
  for (const std::string& path : search.candidates) {
    // Kept loaded for the life of the process, like the program's own code.
    std::string reason;
    bool loaded = false;
    void* entry = loadModuleEntry(path, name, reason, loaded);
    if (entry == nullptr) {
      if (loaded || problem.empty()) problem = reason;
      continue;
    }
    problem.clear();
    return entry;
  }
  if (problem.empty()) problem = "no PDF module to load";
  if (!search.unknownFolder.empty()) {
    problem = "the program's own folder is unknown (" + search.unknownFolder + "); " + problem;
  }
  return nullptr;
}

}  // namespace

void LoadedPdfDocuments::load() {
  std::call_once(tried_, [this] {
    using Entry = PdfDocuments* (*)();
    const auto entry = reinterpret_cast<Entry>(moduleEntry(search_, pdfModuleEntry, problem_));
    if (entry != nullptr) loaded_ = entry();
  });
}

std::string LoadedPdfDocuments::problem() {
  load();
  // Once loaded, the module's own problem, such as a missing font, is the answer.
  if (loaded_ != nullptr) return loaded_->problem();
  return problem_;
}

std::unique_ptr<PdfDocument> LoadedPdfDocuments::make(PdfByteWriter write, std::string title,
                                                      CivilTime created, int caseCount) {
  load();
  // Without the module no document is made; the caller reads problem() for why.
  if (loaded_ == nullptr) return nullptr;
  return loaded_->make(std::move(write), std::move(title), created, caseCount);
}

ChartPictures& LoadedChartPictures::loaded() {
  std::call_once(tried_, [this] {
    using Entry = ChartPictures* (*)();
    const auto entry = reinterpret_cast<Entry>(moduleEntry(search_, chartModuleEntry, problem_));
    if (entry != nullptr) loaded_ = entry();
  });
  if (loaded_ == nullptr) throw std::runtime_error(problem_);
  return *loaded_;
}

std::string LoadedChartPictures::problem() {
  // Turns the throw from a failed load back into its reason.
  try {
    return loaded().problem();
  } catch (const std::runtime_error&) {
    return problem_;
  }
}

PlotFrame LoadedChartPictures::caseFrame(const CaseChartInput& input) {
  return loaded().caseFrame(input);
}

std::string LoadedChartPictures::caseSvg(const CaseChartInput& input) {
  return loaded().caseSvg(input);
}

std::string LoadedChartPictures::studySvg(std::span<const StudyLine> lines, int width) {
  return loaded().studySvg(lines, width);
}

std::string LoadedChartPictures::sheetsPdf(std::span<const CalculationSheet> sheets) {
  return loaded().sheetsPdf(sheets);
}

std::string LoadedChartPictures::checkSheetPdf(const CheckSheet& sheet) {
  return loaded().checkSheetPdf(sheet);
}

ModuleSearch pdfModuleSearch(const ProgramFile& program) {
  ModuleSearch search;
  if (!program.path || program.path->find(pathSeparator) == std::string::npos) {
    search.candidates = {VORTANEX_PDF_MODULE_INSTALLED};
    search.unknownFolder = program.problem;
    return search;
  }
  std::string folder = *program.path;
  // Erasing after the last separator keeps the separator itself, so "/opt/bin/vortanex" becomes
  // "/opt/bin/" and the file names are appended to it.
  folder.erase(folder.find_last_of(pathSeparator) + 1);
  search.candidates = {folder + VORTANEX_PDF_MODULE_NAME,
                       folder + VORTANEX_PDF_MODULE_FROM_BINDIR + pathSeparator +
                           VORTANEX_PDF_MODULE_NAME};
  return search;
}

ModuleSearch pdfModuleCandidates() {
  return pdfModuleSearch(readProgramFile());
}

}  // namespace vortanex
