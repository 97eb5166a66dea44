// Each limit of the server answered with its status while the server goes on: a server on the
// loopback with shrunk limits, and raw clients, some slow or silent on purpose.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "raw_http_client.h"
#include "test_server.h"

namespace vortanex::web {
namespace {

using namespace std::chrono_literals;
using testing::getRequest;
using testing::RawConnection;
using testing::RawResponse;
using testing::RecordingRoutes;
using testing::RunningServer;

ServerLimits shrunk() {
  ServerLimits limits;
  limits.headBytes = 1024;
  limits.bodyBytes = 2048;
  limits.headDeadline = 1500ms;
  limits.idleTimeout = 30s;
  return limits;
}

// The server still answers a plain request on a new connection.
void expectStillServing(const RunningServer& server) {
  RawConnection connection(server.port());
  ASSERT_TRUE(connection.send(getRequest("/?still=yes", server.port(), server.credential())));
  const std::optional<RawResponse> response = connection.read();
  ASSERT_TRUE(response);
  EXPECT_EQ(response->body, "GET /\nstill=yes\n");
}

// Sends the pieces on a new connection one by one, waiting `pause` after each: how long the
// server took to end the connection, or nullopt when it took them all.
std::optional<std::chrono::steady_clock::duration> timeToCut(std::uint16_t port,
                                                             const std::vector<std::string>& pieces,
                                                             std::chrono::milliseconds pause) {
  RawConnection connection(port);
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& piece : pieces) {
    if (!connection.send(piece) || connection.closedWithin(pause)) {
      return std::chrono::steady_clock::now() - start;
    }
  }
  return std::nullopt;
}

TEST(ServerLimits, OversizedRequestsAreRefusedWithTheirStatusAndAReason) {
  RecordingRoutes routes;
  RunningServer server(routes, shrunk());
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
  const std::string post = "POST / HTTP/1.1\r\n" + host + server.credential();
  std::string manyHeaders;
  for (int i = 0; i < 20; ++i)
    manyHeaders += "X-Line-" + std::to_string(i) + ": " + std::string(50, 'y') + "\r\n";
  const struct {
    const char* name;
    std::string request;
    int status;
  } cases[] = {
      {"long header", getRequest("/", server.port(), "X-Pad: " + std::string(1100, 'p') + "\r\n"),
       431},
      {"many headers", getRequest("/", server.port(), manyHeaders), 431},
      {"long target", getRequest("/?wheel=" + std::string(1100, '1'), server.port()), 414},
      {"request line without end", "GET /" + std::string(1500, 'a'), 414},
      {"long body", post + "Content-Length: 2049\r\n\r\n" + std::string(2049, 'b'), 413},
      {"long body announced", post + "Content-Length: 100000000\r\n\r\n", 413},
      {"long chunked body",
       post + "Transfer-Encoding: chunked\r\n\r\n900\r\n" + std::string(0x900, 'c') +
           "\r\n0\r\n\r\n",
       413},
      {"not HTTP", "HELLO\r\n\r\n", 400},
      {"body coded but not chunked", post + "Transfer-Encoding: gzip\r\n\r\n", 400},
      {"chunked before another coding",
       post + "Transfer-Encoding: chunked, gzip\r\n\r\n1\r\na\r\n0\r\n\r\n", 400},
      {"bad version", "GET / HTTP/9\r\n" + host + "\r\n", 400},
  };
  for (const auto& c : cases) {
    RawConnection connection(server.port());
    connection.send(c.request);
    const std::optional<RawResponse> response = connection.read();
    ASSERT_TRUE(response) << c.name;
    EXPECT_EQ(response->status, c.status) << c.name;
    EXPECT_EQ(std::count(response->body.begin(), response->body.end(), '\n'), 1) << c.name;
    EXPECT_GT(response->body.size(), 10u) << c.name;
    EXPECT_EQ(response->header("Referrer-Policy"), "no-referrer") << c.name;
    EXPECT_TRUE(connection.closedWithin(5s)) << c.name;
  }
  // A body just within the limit is still read.
  RawConnection connection(server.port());
  const std::string body = "a=" + std::string(2046, 'v');
  connection.send(post + "Content-Length: 2048\r\n\r\n" + body);
  const std::optional<RawResponse> response = connection.read();
  ASSERT_TRUE(response);
  EXPECT_EQ(response->status, 200);
  expectStillServing(server);
  EXPECT_EQ(routes.seen().size(), 2u);
}

TEST(ServerLimits, AnAnswerThatFailsIsRefusedWithItsStatusAndTheServerGoesOn) {
  RecordingRoutes routes;
  RunningServer server(routes, shrunk());
  const struct {
    const char* path;
    int status;
    const char* body;
  } cases[] = {
      {"/no-memory", 503, "the server ran out of memory for this request\n"},
      {"/throw", 500, "the server failed to answer this request\n"},
      {"/download/no-memory", 503, "the server ran out of memory for this request\n"},
      {"/download/throw", 500, "the server failed to answer this request\n"},
      {"/download/body-no-memory", 503, "the server ran out of memory for this request\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    RawConnection connection(server.port());
    ASSERT_TRUE(connection.send(getRequest(c.path, server.port(), server.credential())));
    const std::optional<RawResponse> response = connection.read();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->body, c.body);
  }
  expectStillServing(server);
}

TEST(ServerLimits, AHeadDrippingInIsCutAtItsDeadlineEvenThoughBytesKeepComing) {
  RecordingRoutes routes;
  ServerLimits limits = shrunk();
  limits.idleTimeout = 800ms;  // longer than the pause between two pieces
  RunningServer server(routes, limits);
  const struct {
    const char* name;
    std::vector<std::string> pieces;
  } cases[] = {
      // One byte at a time, and one header line at a time: each piece alone comes in time,
      // the whole head would take some 8 s; the deadline is 1.5 s.
      {"bytes",
       [&] {
         std::vector<std::string> bytes;
         for (const char c : "GET /?" + std::string(60, 'a')) bytes.emplace_back(1, c);
         return bytes;
       }()},
      {"lines",
       [&] {
         std::vector<std::string> lines{"GET / HTTP/1.1\r\n"};
         for (int i = 0; i < 60; ++i) lines.push_back("X-Line: " + std::to_string(i) + "\r\n");
         return lines;
       }()},
  };
  for (const auto& c : cases) {
    const auto cut = timeToCut(server.port(), c.pieces, 130ms);
    ASSERT_TRUE(cut) << c.name;
    EXPECT_LT(*cut, 6s) << c.name;
  }
  EXPECT_TRUE(routes.seen().empty());
  expectStillServing(server);
}

// The deadline runs from the request's first byte to the end of its body: a head that comes
// just in time leaves the body only what is left of it, with or without a 100 Continue.
TEST(ServerLimits, ABodyDrippingInAfterASlowHeadIsCutAtTheSameDeadline) {
  RecordingRoutes routes;
  ServerLimits limits = shrunk();
  limits.headDeadline = 2s;
  limits.idleTimeout = 800ms;  // longer than the pause between two pieces
  RunningServer server(routes, limits);
  const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
  for (const std::string expect : {"", "Expect: 100-continue\r\n"}) {
    // The head in 14 pieces 120 ms apart, some 1.6 s; then the body a byte at a time.
    std::vector<std::string> pieces{"POST / HTTP/1.1\r\n", host, server.credential(),
                                    "Content-Length: 60\r\n"};
    while (pieces.size() < 13)
      pieces.push_back("X-Line: " + std::to_string(pieces.size()) + "\r\n");
    pieces.push_back(expect + "\r\n");
    for (int i = 0; i < 60; ++i) pieces.emplace_back("a");
    const auto cut = timeToCut(server.port(), pieces, 120ms);
    ASSERT_TRUE(cut) << expect;
    // Cut at 2 s; a new deadline for the body would have let it run to some 3.6 s.
    EXPECT_LT(*cut, 2800ms) << expect;
  }
  EXPECT_TRUE(routes.seen().empty());
  expectStillServing(server);
}

TEST(ServerLimits, AnIdleConnectionIsCutBeforeAndBetweenRequests) {
  RecordingRoutes routes;
  ServerLimits limits = shrunk();
  limits.idleTimeout = 300ms;
  RunningServer server(routes, limits);
  RawConnection silent(server.port());
  RawConnection keptAlive(server.port());
  ASSERT_TRUE(keptAlive.send(getRequest("/", server.port(), server.credential())));
  ASSERT_TRUE(keptAlive.read());
  EXPECT_TRUE(silent.closedWithin(5s));
  EXPECT_TRUE(keptAlive.closedWithin(5s));
  expectStillServing(server);
}

TEST(ServerLimits, PastTheConnectionLimitANewConnectionIsRefusedAndTheServerGoesOn) {
  RecordingRoutes routes;
  RunningServer server(routes, shrunk());
  // "/" is the page, which needs no session: no exchange takes a connection of the 64.
  const std::string credential;
  std::vector<std::unique_ptr<RawConnection>> open;
  for (int i = 0; i < 64; ++i) {
    open.push_back(std::make_unique<RawConnection>(server.port()));
    ASSERT_TRUE(open.back()->connected());
  }
  // The 64 are answered, the 65th is not.
  ASSERT_TRUE(open.front()->send(getRequest("/?n=1", server.port(), credential)));
  ASSERT_TRUE(open.front()->read());
  RawConnection extra(server.port());
  const std::optional<RawResponse> refused = extra.read();
  if (refused) {
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(refused->header("Referrer-Policy"), "no-referrer");
  }
  EXPECT_TRUE(extra.closedWithin(5s));
  // Once one of them goes, a new connection gets in.
  open.pop_back();
  bool answered = false;
  for (int attempt = 0; attempt < 50 && !answered; ++attempt) {
    RawConnection later(server.port());
    later.send(getRequest("/?n=2", server.port(), credential));
    const std::optional<RawResponse> response = later.read();
    answered = response && response->status == 200;
    if (!answered) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(answered);
}

TEST(ServerLimits, AnHonestRequestIsAnsweredBeside63IdleAndSlowConnections) {
  RecordingRoutes routes;
  ServerLimits limits = shrunk();
  limits.headDeadline = 30s;  // idle and slow ones would be cut only after 30 s
  RunningServer server(routes, limits);
  // "/" is the page, which needs no session: no exchange takes a connection of the 64.
  const std::string credential;
  std::vector<std::unique_ptr<RawConnection>> others;
  for (int i = 0; i < 63; ++i) {
    others.push_back(std::make_unique<RawConnection>(server.port()));
    if (i % 2 == 0) others.back()->send("GET /?slow=" + std::to_string(i));
  }
  RawConnection honest(server.port());
  ASSERT_TRUE(honest.send(getRequest("/?honest=1", server.port(), credential)));
  const std::optional<RawResponse> response = honest.read(10s);
  ASSERT_TRUE(response);
  EXPECT_EQ(response->body, "GET /\nhonest=1\n");
}

TEST(ServerLimits, ADownloadThatTakesLongHoldsUpNoOtherRequest) {
  RecordingRoutes routes;
  RunningServer server(routes, shrunk());
  RawConnection downloads[2] = {RawConnection(server.port()), RawConnection(server.port())};
  for (RawConnection& download : downloads) {
    ASSERT_TRUE(download.send(getRequest("/download/wait", server.port(), server.credential())));
  }
  ASSERT_TRUE(routes.waitingFor(1));
  for (int i = 0; i < 3; ++i) expectStillServing(server);
  routes.release();
  for (RawConnection& download : downloads) {
    const std::optional<RawResponse> response = download.read();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, "GET /download/wait\n");
  }
}

}  // namespace
}  // namespace vortanex::web
