#include "pdf/pdf_loader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include "pdf/pdf_module.h"

namespace vortanex {

void LoadedPdfDocuments::load() {
  if (tried_) return;
  tried_ = true;
  for (const std::string& path : candidates_) {
    // Kept loaded for the life of the process, like the program's own code.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      if (problem_.empty()) problem_ = ::dlerror();
      continue;
    }
    using Entry = PdfDocuments* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, pdfModuleEntry));
    if (entry == nullptr) {
      problem_ = path + " is not the PDF module";
      continue;
    }
    loaded_ = entry();
    problem_.clear();
    return;
  }
  if (problem_.empty()) problem_ = "no PDF module to load";
}

std::string LoadedPdfDocuments::problem() {
  load();
  if (loaded_ != nullptr) return loaded_->problem();
  return problem_;
}

std::unique_ptr<PdfDocument> LoadedPdfDocuments::make(PdfByteWriter write, std::string title,
                                                      CivilTime created, int caseCount) {
  load();
  if (loaded_ == nullptr) return nullptr;
  return loaded_->make(std::move(write), std::move(title), created, caseCount);
}

std::vector<std::string> pdfModuleCandidates() {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  std::string folder(buffer, static_cast<std::size_t>(length));
  folder.erase(folder.find_last_of('/') + 1);
  return {folder + VORTANEX_PDF_MODULE_NAME,
          folder + VORTANEX_PDF_MODULE_FROM_BINDIR "/" VORTANEX_PDF_MODULE_NAME};
}

}  // namespace vortanex
