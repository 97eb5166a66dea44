// The routes answering from several threads at once, as the server calls them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "explorer_routes_fakes.h"
#include "web/explorer/explorer_routes.h"

namespace vortanex::web {
namespace {

using route_fakes::FakePictures;
using route_fakes::inputs;
using route_fakes::Routed;
using route_fakes::StillClock;
using route_fakes::threeCases;

TEST(ExplorerRoutes, RequestsAnsweredFromSeveralThreadsAtOnce) {
  Routed routed;
  const std::string report = routed.get("/download/slab-design.rpt", threeCases).body;
  const std::string pdf = routed.get("/download/slab-design.pdf").body;
  // Atomic because all four threads add to it.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 6; ++i) {
        const Parameters job = inputs({{"fs", "20 24 28"}, {"case", std::to_string(i % 3 + 1)}});
        if (routed.get("/download/slab-design.rpt", job).body != report) ++wrong;
        // Only the even threads also fetch the PDF, so PDFs are made alongside reports and charts.
        if (t % 2 == 0 && routed.get("/download/slab-design.pdf").body != pdf) ++wrong;
        if (routed.get("/chart/case.svg", job).status != 200) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, 0);
}

// Documents of which the first waits, drawing its first record, until a second is finished.
class SideBySideDocuments final : public PdfDocuments {
 public:
  // The first document blocks in its first record() until the second document's finish() sets
  // secondFinished. Both sides take the owner's mutex and signal changed.
  class Document final : public PdfDocument {
   public:
    Document(SideBySideDocuments& owner, bool first) : owner_(owner), first_(first) {}
    void record(std::string_view) override {
      // Only the first document waits, and only on its first record.
      if (!first_ || waited_) return;
      waited_ = true;
      std::unique_lock lock(owner_.mutex);
      owner_.firstDrawing = true;
      owner_.changed.notify_all();
      // After 10 seconds it gives up and sets waitedInVain, so a routes object that made PDFs one
      // at a time fails the test instead of hanging it.
      if (!owner_.changed.wait_for(lock, std::chrono::seconds(10),
                                   [this] { return owner_.secondFinished; })) {
        owner_.waitedInVain = true;
      }
    }
    void beginCase(const DesignCase&, const CaseConstants&) override {}
    void addRow(const SpanResult&) override {}
    void endCase() override {}
    int finish() override {
      if (!first_) {
        const std::lock_guard lock(owner_.mutex);
        owner_.secondFinished = true;
        owner_.changed.notify_all();
      }
      return 0;
    }
    const std::string& failureText() const override { return none_; }

   private:
    SideBySideDocuments& owner_;
    bool first_;
    bool waited_ = false;
    std::string none_;
  };

  std::string problem() override { return ""; }
  std::unique_ptr<PdfDocument> make(PdfByteWriter, std::string, CivilTime, int) override {
    // made++ == 0 picks only the first document as the one that waits. The atomic counter keeps
    // two threads from both taking that role.
    return std::make_unique<Document>(*this, made++ == 0);
  }

  std::atomic<int> made{0};
  std::mutex mutex;
  std::condition_variable changed;
  bool firstDrawing = false;
  bool secondFinished = false;
  bool waitedInVain = false;
};

TEST(ExplorerRoutes, APdfIsMadeWhileAnotherIsBeingDrawn) {
  FakePictures pictures;
  SideBySideDocuments documents;
  StillClock clock;
  ExplorerRoutes routes(pictures, documents, clock);
  std::thread big([&] {
    (void)route_fakes::whole(
        routes.answer(WebRequest{"GET", "/download/slab-design.pdf", threeCases}));
  });
  {
    // Waits until the big PDF is blocked inside its drawing before asking for the small one.
    std::unique_lock lock(documents.mutex);
    ASSERT_TRUE(documents.changed.wait_for(lock, std::chrono::seconds(10),
                                           [&] { return documents.firstDrawing; }));
  }
  // The small PDF must be made while the big one still waits; its finish releases the big one.
  const WebResponse small =
      route_fakes::whole(routes.answer(WebRequest{"GET", "/download/slab-design.pdf", inputs()}));
  big.join();
  EXPECT_EQ(small.status, 200);
  EXPECT_FALSE(documents.waitedInVain);
}

}  // namespace
}  // namespace vortanex::web
