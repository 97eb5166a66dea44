// Downloads through the real server on the loopback: sent as they are made, held back by a
// slow reader, stopped by a client that leaves, and refused beyond the server's cap.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "explorer_routes_fakes.h"
#include "raw_http_client.h"
#include "test_server.h"
#include "web/explorer/downloads.h"
#include "web/explorer/explorer_inputs.h"

namespace vortanex::web {
namespace {

using namespace std::chrono_literals;
using route_fakes::FakePictures;
using route_fakes::StillClock;
using testing::getRequest;
using testing::RawConnection;
using testing::RawResponse;
using testing::RecordingRoutes;
using testing::RunningServer;

// Documents that write each record as a line, and note how each one ended.
class CountingDocuments final : public PdfDocuments {
 public:
  class Document final : public PdfDocument {
   public:
    Document(CountingDocuments& owner, PdfByteWriter write)
        : owner_(owner), write_(std::move(write)) {}
    ~Document() override { owner_.ended(finished_); }
    void record(std::string_view record) override { (void)write_(std::string(record) + "\n"); }
    void beginCase(const DesignCase&, const CaseConstants&) override {}
    void addRow(const SpanResult&) override {}
    void endCase() override {}
    int finish() override {
      finished_ = true;
      return 0;
    }
    const std::string& failureText() const override { return none_; }

   private:
    CountingDocuments& owner_;
    PdfByteWriter write_;
    bool finished_ = false;
    std::string none_;
  };

  std::string problem() override { return ""; }
  std::unique_ptr<PdfDocument> make(PdfByteWriter write, std::string, CivilTime, int) override {
    return std::make_unique<Document>(*this, std::move(write));
  }
  void ended(bool finished) {
    const std::lock_guard lock(mutex_);
    (finished ? finishedCount : abandonedCount) += 1;
    changed_.notify_all();
  }
  // True once `finished` and `abandoned` documents have ended (within a few seconds).
  bool endedAtLeast(int finished, int abandoned) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(
        lock, 20s, [&] { return finishedCount >= finished && abandonedCount >= abandoned; });
  }
  int ends() {
    const std::lock_guard lock(mutex_);
    return finishedCount + abandonedCount;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int finishedCount = 0;
  int abandonedCount = 0;
};

// 3,125 cases: megabytes of records, far more than the socket and the pipe hold.
const Parameters bigJob = route_fakes::inputs({{"wheel", "12 14 16 18 20"},
                                               {"cover", "1 1.5 2 2.5 3"},
                                               {"paving", "0 .01 .02 .03 .04"},
                                               {"fs", "20 21 22 23 24"},
                                               {"fc", "1 1.1 1.2 1.3 1.4"}});

std::string query(const Parameters& parameters) {
  std::string text;
  for (const auto& [name, value] : parameters) {
    text += text.empty() ? "?" : "&";
    text += name + "=";
    for (const char c : value) text += c == ' ' ? std::string("%20") : std::string(1, c);
  }
  return text;
}

// The answer to a download asked for once a place is free: a place is given back just after
// the download that held it ends, so a client that asks at once may meet 503 (and retry, as
// its Retry-After says) for a moment.
std::optional<RawResponse> downloadWhenFree(std::uint16_t port, const std::string& request) {
  std::optional<RawResponse> response;
  for (int attempt = 0; attempt < 200; ++attempt) {
    RawConnection connection(port);
    if (connection.send(request)) response = connection.read(30s);
    if (response && response->status != 503) return response;
    std::this_thread::sleep_for(10ms);
  }
  return response;
}

struct Served {
  explicit Served(ServerLimits limits = {}) : server(routes, limits) {}
  std::string request(const std::string& path, const Parameters& parameters,
                      std::string_view version = "HTTP/1.1") {
    std::string text =
        getRequest("/download/" + path + query(parameters), server.port(), server.credential());
    return text.replace(text.find("HTTP/1.1"), 8, version);
  }

  FakePictures pictures;
  CountingDocuments documents;
  StillClock clock;
  ExplorerRoutes routes{pictures, documents, clock};
  RunningServer server;
};

TEST(ServerDownloads, ASlowReaderGetsTheFirstBytesBeforeTheDownloadIsMadeAndThenTheRest) {
  Served served;
  RawConnection client(served.server.port());
  ASSERT_TRUE(client.send(served.request("slab-design.pdf", bigJob)));
  const std::string first = client.readRaw(1);
  ASSERT_EQ(first.substr(0, 15), "HTTP/1.1 200 OK") << first.substr(0, 200);
  EXPECT_NE(first.find("Transfer-Encoding: chunked\r\n"), std::string::npos);
  EXPECT_EQ(first.find("Content-Length"), std::string::npos);
  EXPECT_NE(first.find("filename=slab-design-3125-cases.pdf\r\n"), std::string::npos);
  // Nothing more is read: the maker waits for the client, its document still open.
  EXPECT_EQ(served.documents.ends(), 0);
  // Then the rest, to the chunked answer's end: the document finished.
  std::string rest = first;
  for (std::string more = client.readRaw(1); !more.empty(); more = client.readRaw(1)) {
    rest += more;
    if (rest.size() > 5 && rest.compare(rest.size() - 5, 5, "0\r\n\r\n") == 0) break;
  }
  EXPECT_EQ(rest.substr(rest.size() - 7), "\r\n0\r\n\r\n");
  EXPECT_GT(rest.size(), 10'000'000u);
  EXPECT_TRUE(served.documents.endedAtLeast(1, 0));
}

TEST(ServerDownloads, AClientThatHangsUpStopsItsDownloadAndTheNextIsMade) {
  ServerLimits limits;
  limits.downloadThreads = 1;
  limits.downloadsWaiting = 0;
  Served served(limits);
  {
    RawConnection client(served.server.port());
    ASSERT_TRUE(client.send(served.request("slab-design.pdf", bigJob)));
    ASSERT_FALSE(client.readRaw(1).empty());
    client.hangUp();
  }
  ASSERT_TRUE(served.documents.endedAtLeast(0, 1));  // ended without its document's end
  const std::optional<RawResponse> response = downloadWhenFree(
      served.server.port(), served.request("slab-design.pdf", route_fakes::inputs()));
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 200);
  EXPECT_TRUE(served.documents.endedAtLeast(1, 1));
}

TEST(ServerDownloads, ADownloadWhoseClientLeftWhileItWaitedIsNeverMade) {
  RecordingRoutes routes;
  ServerLimits limits;
  limits.downloadThreads = 1;
  limits.downloadsWaiting = 1;
  RunningServer server(routes, limits);
  RawConnection busy(server.port());
  ASSERT_TRUE(busy.send(getRequest("/download/wait", server.port(), server.credential())));
  ASSERT_TRUE(routes.waitingFor(1));
  RawConnection left(server.port());
  ASSERT_TRUE(left.send(getRequest("/download/wait?left=1", server.port(), server.credential())));
  left.stopSending();
  ASSERT_TRUE(left.closedWithin(5s));  // the server saw it go
  routes.release();
  ASSERT_TRUE(busy.read());
  ASSERT_TRUE(downloadWhenFree(
      server.port(), getRequest("/download/wait?after=1", server.port(), server.credential())));
  std::vector<std::string> made;
  for (const WebRequest& request : routes.seen()) {
    made.push_back(request.parameters.empty() ? "" : request.parameters[0].first);
  }
  EXPECT_EQ(made, (std::vector<std::string>{"", "after"}));
}

TEST(ServerDownloads, BeyondTheDownloadsMadeAndWaitingOneMoreIsRefusedWithRetryAfter) {
  RecordingRoutes routes;
  ServerLimits limits;
  limits.downloadThreads = 1;
  limits.downloadsWaiting = 0;
  RunningServer server(routes, limits);
  RawConnection made(server.port()), refused(server.port());
  ASSERT_TRUE(made.send(getRequest("/download/wait", server.port(), server.credential())));
  ASSERT_TRUE(routes.waitingFor(1));
  ASSERT_TRUE(refused.send(getRequest("/download/wait?n=2", server.port(), server.credential())));
  const std::optional<RawResponse> busy = refused.read();
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->status, 503);
  EXPECT_EQ(busy->header("Retry-After"), "5");
  // Other requests are answered meanwhile, and the admitted download once released.
  RawConnection plain(server.port());
  ASSERT_TRUE(plain.send(getRequest("/?n=1", server.port(), server.credential())));
  ASSERT_TRUE(plain.read());
  routes.release();
  const std::optional<RawResponse> response = made.read();
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 200);
  // Its place is free again.
  ASSERT_TRUE(refused.send(getRequest("/download/wait?n=3", server.port(), server.credential())));
  const std::optional<RawResponse> again = refused.read();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 200);
}

// 27 cases: each download longer than the room a download has in the server.
const Parameters mediumJob =
    route_fakes::inputs({{"wheel", "16 20 24"}, {"fs", "20 24 28"}, {"fc", "1.2 1.3 1.4"}});

// The real writers over HTTP/1.1 (chunked, kept open) and HTTP/1.0 (up to the end).
TEST(ServerDownloads, StreamedDownloadsHoldTheDownloadsBytes) {
  FakePictures pictures;
  LinkedPdfDocuments documents;
  StillClock clock;
  ExplorerRoutes routes(pictures, documents, clock);
  RunningServer server(routes);
  const DesignInputs job = readExplorerInputs(mediumJob).design;
  const std::string expected[] = {reportDownload(job, clock), csvDownload(job),
                                  pdfDownload(job, clock, documents).bytes};
  int kind = 0;
  for (const char* name : {"slab-design.rpt", "slab-design.csv", "slab-design.pdf"}) {
    const std::string path = "/download/" + std::string(name) + query(mediumJob);
    RawConnection eleven(server.port());
    ASSERT_TRUE(eleven.send(getRequest(path, server.port(), server.credential())));
    const std::optional<RawResponse> response = eleven.read(30s);
    ASSERT_TRUE(response) << name;
    ASSERT_GT(expected[kind].size(), ServerLimits{}.downloadRoom) << name;
    EXPECT_EQ(response->header("Transfer-Encoding"), "chunked") << name;
    EXPECT_TRUE(response->body == expected[kind]) << name;
    // Kept open for the next request.
    ASSERT_TRUE(eleven.send(getRequest("/explorer.css", server.port(), server.credential())));
    ASSERT_TRUE(eleven.read()) << name;

    RawConnection ten(server.port());
    std::string request = getRequest(path, server.port(), server.credential());
    request.replace(request.find("HTTP/1.1"), 8, "HTTP/1.0");
    ASSERT_TRUE(ten.send(request));
    const std::string whole = ten.readToEnd();
    const std::size_t headEnd = whole.find("\r\n\r\n");
    ASSERT_NE(headEnd, std::string::npos) << name;
    const std::string head = whole.substr(0, headEnd + 2);
    EXPECT_EQ(head.substr(0, 15), "HTTP/1.1 200 OK") << head;
    EXPECT_EQ(head.find("Transfer-Encoding"), std::string::npos) << head;
    EXPECT_EQ(head.find("Content-Length"), std::string::npos) << head;
    EXPECT_NE(head.find("Connection: close\r\n"), std::string::npos) << head;
    EXPECT_TRUE(whole.substr(headEnd + 4) == expected[kind]) << name;
    ++kind;
  }
}

// 256 cases: a report of some three megabytes, made more slowly than the loopback takes it.
const Parameters severalMegabytes = route_fakes::inputs({{"wheel", "12 14 16 18"},
                                                         {"cover", "1 1.5 2 2.5"},
                                                         {"paving", "0 .01 .02 .03"},
                                                         {"fs", "20 22 24 26"}});

// A client may send its next request on the connection while a download is still being sent
// (HTTP/1.1 pipelining): the download arrives whole and the next request is answered after it.
// Kept open (HTTP/1.1), or told `Connection: close`, when the connection ends after the whole
// download, the next request unanswered.
TEST(ServerDownloads, ARequestSentWhileADownloadIsSentIsAnsweredAfterTheWholeDownload) {
  FakePictures pictures;
  LinkedPdfDocuments documents;
  StillClock clock;
  const std::string expected = reportDownload(readExplorerInputs(severalMegabytes).design, clock);
  ASSERT_GT(expected.size(), 2'000'000u);
  for (const bool close : {false, false, false, true}) {
    SCOPED_TRACE(close ? "Connection: close" : "kept open");
    // A server of its own each time: nothing of one download is kept for the next.
    ExplorerRoutes routes(pictures, documents, clock);
    RunningServer server(routes);
    RawConnection client(server.port());
    const std::string more = server.credential() + (close ? "Connection: close\r\n" : "");
    ASSERT_TRUE(client.send(
        getRequest("/download/slab-design.rpt" + query(severalMegabytes), server.port(), more)));
    // The next request once the download has begun to come.
    ASSERT_TRUE(client.waitForBytes(100'000));
    ASSERT_TRUE(client.send(getRequest("/explorer.css", server.port(), server.credential())));
    const std::optional<RawResponse> download = client.read(30s);
    ASSERT_TRUE(download) << "the download cut short";
    EXPECT_EQ(download->status, 200);
    EXPECT_TRUE(download->body == expected)
        << download->body.size() << " bytes of " << expected.size();
    if (close) {
      EXPECT_EQ(download->header("Connection"), "close");
      // The end, the next request unanswered.
      EXPECT_EQ(client.leftOver(3s), "");
      EXPECT_TRUE(client.closedWithin(1s));
    } else {
      const std::optional<RawResponse> next = client.read();
      ASSERT_TRUE(next) << "the next request unanswered";
      EXPECT_EQ(next->status, 200);
      EXPECT_EQ(next->header("Content-Type"), "text/css");
    }
  }
}

}  // namespace
}  // namespace vortanex::web
