// HTTP as clients other than browsers speak it: HEAD, HTTP/1.0 with and without keep-alive,
// the one-use download links, and the port a plain `--serve` takes.
#include <gtest/gtest.h>

#include "raw_http_client.h"
#include "test_server.h"
#include "web/explorer/serve.h"

namespace vortanex::web {
namespace {

using namespace std::chrono_literals;
using testing::getRequest;
using testing::RawConnection;
using testing::RawResponse;
using testing::RecordingRoutes;
using testing::RunningServer;
using testing::testGate;
using testing::testToken;

// Builds a request head only: the line, the Host header, then `more` (each line ending in CRLF)
// and the blank line. No body is added.
std::string request(std::string_view line, const RunningServer& server, std::string_view more) {
  return std::string(line) + "\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n" +
         std::string(more) + "\r\n";
}

TEST(ServerHttp, AHeadIsAnsweredAsAGetWithoutABodyOnAConnectionThatGoesOn) {
  RecordingRoutes routes;
  RunningServer server(routes);
  RawConnection connection(server.port());
  ASSERT_TRUE(connection.send(request("HEAD /api/echo?n=1 HTTP/1.1", server, server.credential())));
  // Passing true for head lets read stop after the headers. leftOver then shows that no body bytes
  // follow.
  const std::optional<RawResponse> head = connection.read(5s, true);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  // The length is that of the body a GET would get from the echo with HEAD as its method: 15 bytes
  // for "HEAD /api/echo\n" plus 4 for "n=1\n", so 19.
  EXPECT_EQ(head->header("Content-Length"),
            std::to_string(std::string("HEAD /api/echo\nn=1\n").size()));
  EXPECT_EQ(connection.leftOver(300ms), "");
  // The refusals too: their length, none of their bytes.
  ASSERT_TRUE(connection.send(request("HEAD /api/echo HTTP/1.1", server, "")));
  const std::optional<RawResponse> refused = connection.read(5s, true);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 403);
  EXPECT_NE(refused->header("Content-Length"), "0");
  EXPECT_EQ(connection.leftOver(300ms), "");
  // The connection still takes a GET after the two HEADs, so nothing unread was left behind on it.
  ASSERT_TRUE(connection.send(getRequest("/api/echo?n=2", server.port(), server.credential())));
  const std::optional<RawResponse> get = connection.read();
  ASSERT_TRUE(get);
  EXPECT_EQ(get->body, "GET /api/echo\nn=2\n");
}

// A HEAD of a download waits for no download in progress and tells no length it cannot know.
TEST(ServerHttp, AHeadOfADownloadIsNotQueuedBehindDownloads) {
  RecordingRoutes routes;
  RunningServer server(routes);
  RawConnection busy(server.port());
  ASSERT_TRUE(busy.send(getRequest("/download/wait", server.port(), server.credential())));
  // waitingFor(1) makes sure the first download is held inside its route before the HEAD is sent.
  ASSERT_TRUE(routes.waitingFor(1));
  RawConnection connection(server.port());
  ASSERT_TRUE(
      connection.send(request("HEAD /download/echo HTTP/1.1", server, server.credential())));
  const std::optional<RawResponse> head = connection.read(3s, true);
  // The route is released only after the HEAD's read. A HEAD queued behind the held download would
  // already have missed its 3 s limit.
  routes.release();
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->header("Content-Length"), "");
  EXPECT_EQ(connection.leftOver(300ms), "");
  EXPECT_TRUE(busy.read());
}

TEST(ServerHttp, AnHttp10ClientAskingForKeepAliveIsToldSoAndKept) {
  RecordingRoutes routes;
  RunningServer server(routes);
  RawConnection connection(server.port());
  const std::string keepAlive = server.credential() + "Connection: keep-alive\r\n";
  for (const std::string n : {"1", "2"}) {
    ASSERT_TRUE(connection.send(request("GET /api/echo?n=" + n + " HTTP/1.0", server, keepAlive)));
    const std::optional<RawResponse> answer = connection.read(3s);
    ASSERT_TRUE(answer) << n;
    EXPECT_EQ(answer->header("Connection"), "keep-alive") << n;
    EXPECT_EQ(answer->body, "GET /api/echo\nn=" + n + "\n");
  }
  // Without keep-alive the connection ends with the answer, well before the idle timeout.
  ASSERT_TRUE(connection.send(request("GET /api/echo HTTP/1.0", server, server.credential())));
  ASSERT_TRUE(connection.read(3s));
  EXPECT_TRUE(connection.closedWithin(1s));
}

TEST(ServerHttp, AOneUseLinkStandsForItsDownloadOnceAndOnlyWithTheSession) {
  RecordingRoutes routes;
  RunningServer server(routes);
  // Decoded, the form names path /download/echo with the query "wheel=16+20&cover=2". The + sign
  // later becomes the space in "wheel=16 20".
  const std::string form = "path=%2Fdownload%2Fecho&query=wheel%3D16+20%26cover%3D2";
  const auto askLink = [&](const std::string& credential, const std::string& body) {
    RawConnection connection(server.port());
    EXPECT_TRUE(connection.send(request("POST /api/download-link HTTP/1.1", server,
                                        credential +
                                            "Content-Type: application/x-www-form-urlencoded\r\n"
                                            "Content-Length: " +
                                            std::to_string(body.size()) + "\r\n") +
                                body));
    return connection.read().value_or(RawResponse{});
  };
  // The cases: no credential or the printed token gets 403; a path outside /download or a missing
  // query gets 400. None of them reaches a route.
  EXPECT_EQ(askLink("", form).status, 403);
  EXPECT_EQ(askLink(testing::bearerLine(testToken), form).status, 403);
  EXPECT_EQ(askLink(server.credential(), "path=%2Fapi%2Fecho&query=").status, 400);
  EXPECT_EQ(askLink(server.credential(), "path=%2Fdownload%2Fecho").status, 400);
  EXPECT_TRUE(routes.seen().empty());
  const RawResponse answer = askLink(server.credential(), form);
  ASSERT_EQ(answer.status, 200) << answer.body;
  const std::size_t at = answer.body.find("/once/");
  ASSERT_NE(at, std::string::npos) << answer.body;
  const std::string link = answer.body.substr(at, answer.body.find('"', at) - at);
  // A link is "/once/" followed by 32 characters.
  EXPECT_EQ(link.size(), 6u + 32u);
  // A HEAD leaves the link to the GET; the GET needs no session; a second GET finds nothing.
  RawConnection connection(server.port());
  ASSERT_TRUE(connection.send(request("HEAD " + link + " HTTP/1.1", server, "")));
  const std::optional<RawResponse> head = connection.read(5s, true);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  ASSERT_TRUE(connection.send(getRequest(link, server.port())));
  const std::optional<RawResponse> got = connection.read();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "GET /download/echo\nwheel=16 20\ncover=2\n");
  // The second GET is refused even with the session: the link was spent by the first GET, not by
  // the HEAD.
  ASSERT_TRUE(connection.send(getRequest(link, server.port(), server.credential())));
  const std::optional<RawResponse> again = connection.read();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 403);
  EXPECT_NE(again->body.find("used or is too old"), std::string::npos);
  EXPECT_EQ(routes.seen().size(), 2u);
}

// A plain --serve takes the default port when it is free, else the next free one above it.
TEST(ServerHttp, TheDefaultPortOrTheNextFreeOneAboveIt) {
  const auto loopback = boost::asio::ip::make_address("127.0.0.1");
  RecordingRoutes routes;
  // Listening on port 0 lets the system choose a free port, and holder keeps it taken. The
  // ASSERT_LT leaves room for taken + 63.
  std::optional<HttpServer> holder(std::in_place, routes, testGate, testToken);
  ASSERT_FALSE(holder->listen({loopback, 0}));
  const std::uint16_t taken = holder->address().port;
  ASSERT_LT(taken, 65535 - 64);

  HttpServer next(routes, testGate, testToken);
  // listen and listenFrom return an error code, which is empty on success, so ASSERT_FALSE means
  // the server is listening.
  ASSERT_FALSE(next.listenFrom(loopback, taken, taken + 63));
  EXPECT_GT(next.address().port, taken);
  // addressLine's third argument is the default port. When the address differs from it, the note
  // says that port is taken.
  EXPECT_EQ(addressLine(next.address(), testToken, taken),
            "vortanex: design explorer at http://127.0.0.1:" + std::to_string(next.address().port) +
                "/?token=" + testToken + " (port " + std::to_string(taken) +
                " is taken; control-C to stop)\n");
  HttpServer none(routes, testGate, testToken);
  // A range made only of the taken port has nothing free in it, so listenFrom returns
  // address_in_use.
  EXPECT_EQ(none.listenFrom(loopback, taken, taken), boost::asio::error::address_in_use);

  // Dropping holder frees the port, so listenFrom now takes the default itself.
  holder.reset();
  HttpServer first(routes, testGate, testToken);
  ASSERT_FALSE(first.listenFrom(loopback, taken, taken + 63));
  EXPECT_EQ(first.address().port, taken);
  EXPECT_EQ(addressLine(first.address(), testToken, taken),
            "vortanex: design explorer at http://127.0.0.1:" + std::to_string(taken) +
                "/?token=" + testToken + " (the default port; control-C to stop)\n");
  // An address given with its port is printed as it always was.
  EXPECT_EQ(addressLine(first.address(), testToken, 0),
            "vortanex: design explorer at http://127.0.0.1:" + std::to_string(taken) +
                "/?token=" + testToken + " (control-C to stop)\n");
}

}  // namespace
}  // namespace vortanex::web
