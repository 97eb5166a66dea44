#pragma once

#include <memory>
#include <string>

#include "io/clock.h"
#include "pdf/chart_pictures.h"
#include "pdf/pdf_document.h"
#include "web/explorer/chart_cache.h"
#include "web/http/web_exchange.h"

// The explorer's routes behind the server's checks: the page and its files, the JSON of a
// job (/api/design), of one span (/api/sheet) and of a section's check at a span (/api/check), the
// case and study charts as SVG, the report, CSV and PDF downloads, streamed as they are made (for a
// HEAD, their headers only, nothing made), the calculation sheets as PDF (/download/sheet.pdf) and
// a section's check as PDF (/download/check.pdf). Inputs that are refused get 400 (413 for too many
// cases) with the reason; a path the explorer does not serve gets 404.
namespace vortanex::web {

class ExplorerRoutes final : public Routes {
 public:
  // `clock` stamps the downloads and `documents` makes their PDFs, both used from several
  // threads at once.
  // `program` names the program and its version on the calculation sheets.
  ExplorerRoutes(ChartPictures& pictures, PdfDocuments& documents, Clock& clock,
                 std::string program = "vortanex", std::size_t cachedPictures = 64);

  WebResponse answer(const WebRequest& request) override;

 private:
  WebResponse download(const WebRequest& request, std::string_view kind);

  ChartPictures& pictures_;
  PdfDocuments& documents_;
  Clock& clock_;
  std::string program_;
  ChartCache cache_;
};

}  // namespace vortanex::web
