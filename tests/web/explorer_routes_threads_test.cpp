// The routes answering from several threads at once, as the server calls them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "explorer_routes_fakes.h"
#include "web/explorer_routes.h"

namespace vortanex::web {
namespace {

using route_fakes::FakePictures;
using route_fakes::inputs;
using route_fakes::Routed;
using route_fakes::StillClock;
using route_fakes::threeCases;

// The report and PDF bodies fetched on one thread first serve as references. Then four threads
// each make six rounds, and any differing body or non-200 chart answer adds one to `wrong`. Each
// round's case number is i % 3 + 1, which gives 1, 2, 3, 1, 2, 3, yet every report must match the
// one made from threeCases.
TEST(ExplorerRoutes, RequestsAnsweredFromSeveralThreadsAtOnce) {
  Routed routed;
  const std::string report = routed.get("/download/slab-design.rpt", threeCases).body;
  const std::string pdf = routed.get("/download/slab-design.pdf").body;
  // Atomic because all four threads may increment it at the same moment.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 6; ++i) {
        const Parameters job = inputs({{"fs", "20 24 28"}, {"case", std::to_string(i % 3 + 1)}});
        if (routed.get("/download/slab-design.rpt", job).body != report) ++wrong;
        // Only threads 0 and 2 fetch the PDF, so PDF requests overlap both each other and the
        // report and chart requests.
        if (t % 2 == 0 && routed.get("/download/slab-design.pdf").body != pdf) ++wrong;
        if (routed.get("/chart/case.svg", job).status != 200) ++wrong;
      }
    });
  }
  // Every thread is joined before the check, so all 24 rounds have been counted.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

// Documents that note when two are being made at once; each takes a while to make.
class OverlapNotingDocuments final : public PdfDocuments {
 public:
  // Makes no content. Its only effect is lowering the owner's `inUse` count in finish, so the
  // count stays raised from make until finish.
  class Document final : public PdfDocument {
   public:
    explicit Document(OverlapNotingDocuments& owner) : owner_(owner) {}
    void record(std::string_view) override {}
    void beginCase(const DesignCase&, const CaseConstants&) override {}
    void addRow(const SpanResult&) override {}
    void endCase() override {}
    int finish() override {
      --owner_.inUse;
      return 0;
    }
    const std::string& failureText() const override { return none_; }

   private:
    OverlapNotingDocuments& owner_;
    std::string none_;
  };

  std::string problem() override { return ""; }
  // `inUse` is raised before the pause. A second make that arrives while another document is still
  // unfinished sees a count above 1 and sets `overlapped`. The 5 ms sleep widens that window, so
  // unserialised callers would very likely meet.
  std::unique_ptr<PdfDocument> make(PdfByteWriter, std::string, CivilTime, int) override {
    if (++inUse > 1) overlapped = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return std::make_unique<Document>(*this);
  }

  // Atomic because make and finish run on the request threads.
  std::atomic<int> inUse{0};
  std::atomic<bool> overlapped{false};
};

// Four threads of five downloads make 20 PDFs. `overlapped` staying false shows no two documents
// were ever between make and finish together, and `inUse` back at 0 shows each one made was
// finished.
TEST(ExplorerRoutes, PdfDownloadsTakeTheDocumentsInTurn) {
  FakePictures pictures;
  OverlapNotingDocuments documents;
  StillClock clock;
  ExplorerRoutes routes(pictures, documents, clock);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5; ++i) {
        (void)routes.answer(WebRequest{"GET", "/download/slab-design.pdf", inputs()});
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(documents.overlapped);
  EXPECT_EQ(documents.inUse, 0);
}

}  // namespace
}  // namespace vortanex::web
