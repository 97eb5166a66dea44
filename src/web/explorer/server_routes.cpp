#include "web/explorer/server_routes.h"

#include "io/clock.h"
#include "pdf/pdf_loader.h"
#include "web/explorer/explorer_routes.h"

namespace vortanex::web {
namespace {

// What the routes draw and stamp with, kept as long as they are.
class ServerRoutes final : public Routes {
 public:
  explicit ServerRoutes(const std::string& program)
      : pictures_(pdfModuleCandidates()),
        documents_(pdfModuleCandidates()),
        routes_(pictures_, documents_, clock_, program) {}

  WebResponse answer(const WebRequest& request) override { return routes_.answer(request); }

 private:
  LoadedChartPictures pictures_;
  LoadedPdfDocuments documents_;
  SystemClock clock_;
  ExplorerRoutes routes_;
};

}  // namespace

std::unique_ptr<Routes> explorerRoutesForServer(const std::string& program) {
  return std::make_unique<ServerRoutes>(program);
}

}  // namespace vortanex::web
