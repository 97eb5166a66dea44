#pragma once

#include <memory>
#include <mutex>

#include "io/clock.h"
#include "pdf/chart_pictures.h"
#include "pdf/pdf_document.h"
#include "web/chart_cache.h"
#include "web/web_exchange.h"

// The explorer's routes behind the server's checks: the page and its files, the JSON of a
// job (/api/design) and of one span (/api/sheet), the case and study charts as SVG, and the
// report, CSV and PDF downloads (for a HEAD, their headers only, nothing made). Inputs that
// are refused get 400 (413 for too many cases) with the reason; a path the explorer does not
// serve gets 404.
namespace vortanex::web {

class ExplorerRoutes final : public Routes {
 public:
  // `clock` stamps the downloads and is read from several threads at once; `documents` is
  // used by one PDF download at a time.
  ExplorerRoutes(ChartPictures& pictures, PdfDocuments& documents, Clock& clock,
                 std::size_t cachedPictures = 64);

  WebResponse answer(const WebRequest& request) override;

 private:
  WebResponse download(const WebRequest& request, std::string_view kind);

  ChartPictures& pictures_;
  PdfDocuments& documents_;
  std::mutex documentsInUse_;
  Clock& clock_;
  ChartCache cache_;
};

}  // namespace vortanex::web
