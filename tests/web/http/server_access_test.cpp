// Who gets in, and what reaches the routes: a server on the loopback and a raw client.
#include <gtest/gtest.h>

#include <variant>

#include "raw_http_client.h"
#include "test_server.h"

namespace vortanex::web {
namespace {

using testing::bearerLine;
using testing::getRequest;
using testing::RawConnection;
using testing::RawResponse;
using testing::RecordingRoutes;
using testing::RunningServer;
using testing::testToken;

// Each call opens a fresh connection. The expectations are non-fatal, so when no answer comes back
// the caller gets a default RawResponse with status 0, and its own status checks fail instead of
// the test aborting.
RawResponse ask(const RunningServer& server, const std::string& request) {
  RawConnection connection(server.port());
  EXPECT_TRUE(connection.send(request));
  const std::optional<RawResponse> response = connection.read();
  EXPECT_TRUE(response) << request;
  return response.value_or(RawResponse{});
}

// The printed token buys one session; from then on only the session lets in.
TEST(ServerAccess, ThePrintedTokenIsExchangedOnceForASessionThatLetsIn) {
  RecordingRoutes routes;
  RunningServer server(routes);
  const std::uint16_t port = server.port();
  // A wrong token does not use the exchange up.
  EXPECT_EQ(testing::exchangeToken(port, "00112233445566778899aabbccddeefe"), "");
  // Only after a refused try does the right token get exchanged, so the refusal above is shown not
  // to spend the one exchange.
  const std::string session = testing::exchangeToken(port, testToken);
  ASSERT_EQ(session.size(), 32u);
  EXPECT_EQ(session.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(session, testToken);
  // After the exchange, the same token sent to the same endpoint again gets 403 and a "used
  // already" body. No cookie is set.
  const std::string again =
      "POST /api/session HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" +
      bearerLine(testToken) + "Content-Length: 0\r\n\r\n";
  const RawResponse second = ask(server, again);
  EXPECT_EQ(second.status, 403);
  EXPECT_NE(second.body.find("used already"), std::string::npos) << second.body;
  EXPECT_EQ(second.header("Set-Cookie"), "");
  EXPECT_EQ(second.header("Referrer-Policy"), "no-referrer");
  // Not the printed token, even in its old place in the address.
  EXPECT_EQ(ask(server, getRequest("/api/echo?token=" + testToken, port)).status, 403);
  EXPECT_EQ(ask(server, getRequest("/api/echo", port, bearerLine(testToken))).status, 403);
  // None of the refusals above reach the routes: they are answered before any route runs.
  EXPECT_TRUE(routes.seen().empty());
  const RawResponse in = ask(server, getRequest("/api/echo?n=1", port, bearerLine(session)));
  EXPECT_EQ(in.status, 200);
  // The echo route answers "METHOD path\n" and then "name=value\n" for each parameter, so this
  // body proves the session let the request through.
  EXPECT_EQ(in.body, "GET /api/echo\nn=1\n");
}

// A browser reads "/\host/" as "//host/", another server: the first visit never goes there.
TEST(ServerAccess, TheFirstVisitNeverRedirectsToAnotherServer) {
  RecordingRoutes routes;
  RunningServer server(routes);
  // A backslash or a doubled slash right after the first "/" gives 400, even with the right token.
  // There is no Location to follow and no cookie.
  const std::string targets[] = {
      "/\\evil.example/?token=" + testToken,
      "/\\/evil.example/?token=" + testToken,
      "//evil.example/?token=" + testToken,
  };
  for (const std::string& target : targets) {
    const RawResponse response = ask(server, getRequest(target, server.port()));
    EXPECT_EQ(response.status, 400) << target;
    EXPECT_EQ(response.header("Location"), "") << target;
    EXPECT_EQ(response.header("Set-Cookie"), "") << target;
  }
  EXPECT_TRUE(routes.seen().empty());
}

TEST(ServerAccess, WithoutTheSessionInItsHeaderTheAnswerIs403AndTheRoutesSeeNothing) {
  RecordingRoutes routes;
  RunningServer server(routes);
  const std::string port = std::to_string(server.port());
  // The session is cut out of the credential line by skipping the "Authorization: Bearer " prefix
  // and keeping 32 characters.
  const std::string session =
      server.credential().substr(std::string("Authorization: Bearer ").size(), 32);
  const std::string wrong = "00112233445566778899aabbccddeefe";
  // Each case gets 403. The cases are: no header, the token in the query, a wrong value or the
  // printed token as bearer, the session with one character too many, an empty bearer, a wrong or
  // missing scheme, the header given twice, a cookie, and the download and chart paths with no
  // credential.
  const std::pair<std::string, std::string> cases[] = {
      {"/api/echo", ""},
      {"/api/echo?token=" + testToken, ""},
      {"/api/echo", bearerLine(wrong)},
      {"/api/echo", bearerLine(testToken)},
      {"/api/echo", bearerLine(session + "0")},
      {"/api/echo", bearerLine("")},
      {"/api/echo", "Authorization: Basic " + session + "\r\n"},
      {"/api/echo", "Authorization: " + session + "\r\n"},
      {"/api/echo", bearerLine(session) + bearerLine(session)},
      // The old cookie, with the session or the token as its value, counts for nothing.
      {"/api/echo", "Cookie: vortanex-" + port + "=" + session + "\r\n"},
      {"/api/echo", "Cookie: vortanex-" + port + "=" + testToken + "\r\n"},
      {"/download/slab-design.rpt?wheel=16", "Cookie: vortanex-" + port + "=" + session + "\r\n"},
      {"/chart/case.svg", ""},
  };
  for (const auto& [target, header] : cases) {
    const RawResponse response = ask(server, getRequest(target, server.port(), header));
    EXPECT_EQ(response.status, 403) << target << " " << header;
    // Every refusal carries the same HTML page, which contains both phrases.
    EXPECT_NE(response.body.find("vortanex --serve"), std::string::npos);
    EXPECT_NE(response.body.find("changes at every start"), std::string::npos);
    EXPECT_EQ(response.header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(response.header("Referrer-Policy"), "no-referrer") << target << " " << header;
  }
  EXPECT_TRUE(routes.seen().empty());
}

// The page holds nothing of a design: its files and icon go to anyone past the Host check.
TEST(ServerAccess, ThePageAndItsIconNeedNoSession) {
  RecordingRoutes routes;
  RunningServer server(routes);
  for (const std::string path : {"/", "/explorer.js", "/explorer_session.js", "/favicon.ico"}) {
    const RawResponse response = ask(server, getRequest(path, server.port()));
    EXPECT_NE(response.status, 403) << path;
  }
  // All four paths reached the routes without any credential.
  EXPECT_EQ(routes.seen().size(), 4u);
  // A POST to a page's path is no page.
  const std::string post = "POST / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                           "\r\nContent-Length: 0\r\n\r\n";
  EXPECT_EQ(ask(server, post).status, 403);
}

TEST(ServerAccess, TheSessionLetsInWithTheSafetyHeaders) {
  RecordingRoutes routes;
  RunningServer server(routes);
  const std::string session =
      server.credential().substr(std::string("Authorization: Bearer ").size(), 32);
  for (const std::string& header :
       {server.credential(), "authorization:  bearer " + session + " \r\n"}) {
    const RawResponse response =
        ask(server, getRequest("/api/echo?wheel=16", server.port(), header));
    EXPECT_EQ(response.status, 200) << header;
    EXPECT_EQ(response.body, "GET /api/echo\nwheel=16\n");
    EXPECT_EQ(response.header("Content-Security-Policy"),
              "default-src 'self'; img-src 'self' blob:; frame-ancestors 'none'");
    EXPECT_EQ(response.header("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(response.header("Cache-Control"), "no-store");
    EXPECT_EQ(response.header("Referrer-Policy"), "no-referrer");
    EXPECT_EQ(response.header("Access-Control-Allow-Origin"), "");
    EXPECT_EQ(response.header("Set-Cookie"), "");
    // 23 is the length of the echo body: "GET /api/echo\n" is 14 bytes and "wheel=16\n" is 9.
    EXPECT_EQ(response.header("Content-Length"), "23");
  }
}

TEST(ServerAccess, AHostHeaderNamingAnotherServerIs403) {
  RecordingRoutes routes;
  RunningServer server(routes);
  const std::string port = std::to_string(server.port());
  const std::pair<std::string, int> cases[] = {
      {"127.0.0.1:" + port, 200},    {"localhost:" + port, 200}, {"LocalHost:" + port, 200},
      {"evil.example:" + port, 403}, {"127.0.0.1", 403},         {"localhost", 403},
      {"127.0.0.1:1" + port, 403},   {"[::1]:" + port, 403},     {"", 403},
  };
  for (const auto& [host, status] : cases) {
    const std::string request =
        "GET / HTTP/1.1\r\nHost: " + host + "\r\n" + server.credential() + "\r\n";
    EXPECT_EQ(ask(server, request).status, status) << host;
  }
  // With the token too: no cookie is handed to a page of another name.
  const std::string request =
      "GET /?token=" + testToken + " HTTP/1.1\r\nHost: rebound.example:" + port + "\r\n\r\n";
  const RawResponse response = ask(server, request);
  EXPECT_EQ(response.status, 403);
  EXPECT_EQ(response.header("Set-Cookie"), "");
  // An HTTP/1.0 request with no Host header at all is refused as well.
  const std::string noHost = "GET / HTTP/1.0\r\n" + server.credential() + "\r\n";
  EXPECT_EQ(ask(server, noHost).status, 403);
  // Two Host headers are refused whichever comes first: the one read is the one checked.
  for (const std::string& hosts : {"Host: 127.0.0.1:" + port + "\r\nHost: evil.example:" + port,
                                   "Host: evil.example:" + port + "\r\nHost: 127.0.0.1:" + port}) {
    const std::string twoHosts =
        "GET / HTTP/1.1\r\n" + hosts + "\r\n" + server.credential() + "\r\n";
    EXPECT_EQ(ask(server, twoHosts).status, 403) << hosts;
  }
}

// On port 80 a browser leaves the port out of the Host header: there the address or localhost
// alone lets in as well, and on no other port.
TEST(ServerAccess, OnPort80AHostWithoutThePortLetsIn) {
  struct Case {
    std::uint16_t port;
    std::string host;
    bool letIn;
  };
  const Case cases[] = {
      {80, "localhost", true},       {80, "LocalHost", true},    {80, "127.0.0.1", true},
      {80, "localhost:80", true},    {80, "127.0.0.1:80", true}, {80, "evil.example", false},
      {80, "localhost:8080", false}, {8080, "localhost", false}, {8080, "127.0.0.1", false},
  };
  const auto loopback = boost::asio::ip::make_address("127.0.0.1");
  AccessKeys keys(testToken);
  for (const Case& c : cases) {
    // admit is called directly on a built request, with no socket. It gets the rules for the
    // loopback and the case's port, testGate, keys made from testToken, and the current time. A
    // WebRequest in the variant means the request was admitted.
    HttpRequest request(boost::beast::http::verb::get, "/", 11);
    request.set(boost::beast::http::field::host, c.host);
    const std::variant<WebRequest, WebResponse> admitted = admit(
        request, accessRules(loopback, c.port), testing::testGate, keys, AccessKeys::Clock::now());
    EXPECT_EQ(std::holds_alternative<WebRequest>(admitted), c.letIn) << c.port << " " << c.host;
  }
}

TEST(ServerAccess, OnlyGetHeadAndPostWithWellFormedTargetsReachTheRoutes) {
  RecordingRoutes routes;
  RunningServer server(routes);
  const std::string port = std::to_string(server.port());
  // The rejected cases cover other methods, malformed percent escapes, and targets whose path
  // begins with "//" or "/\". An absolute form is accepted only with the http scheme in any case,
  // this server's host and port, and a path not starting with "//". An absolute form without a
  // path is taken as "/".
  const std::pair<std::string, int> cases[] = {
      {"DELETE / HTTP/1.1", 400},
      {"PUT / HTTP/1.1", 400},
      {"OPTIONS / HTTP/1.1", 400},
      {"BREW / HTTP/1.1", 400},
      {"GET /?wheel=%G1 HTTP/1.1", 400},
      {"GET /?wheel=1%2 HTTP/1.1", 400},
      {"GET //evil.example/ HTTP/1.1", 400},
      {"GET http://x/ HTTP/1.1", 400},
      {"GET /\\evil.example/ HTTP/1.1", 400},
      // The absolute form names this server, or it is refused.
      {"GET http://evil.example:" + port + "/api/echo HTTP/1.1", 400},
      {"GET http://127.0.0.1:1" + port + "/api/echo HTTP/1.1", 400},
      {"GET https://127.0.0.1:" + port + "/api/echo HTTP/1.1", 400},
      {"GET http://127.0.0.1:" + port + "//evil.example/ HTTP/1.1", 400},
      {"GET http://127.0.0.1:" + port + "/api/echo?a=1 HTTP/1.1", 200},
      {"GET HTTP://LocalHost:" + port + "/api/echo HTTP/1.1", 200},
      {"GET http://127.0.0.1:" + port + " HTTP/1.1", 200},
      {"GET / HTTP/1.1", 200},
  };
  for (const auto& [line, status] : cases) {
    const std::string request = line + "\r\nHost: 127.0.0.1:" + port + "\r\n" +
                                server.credential() + "Content-Length: 0\r\n\r\n";
    const RawResponse response = ask(server, request);
    EXPECT_EQ(response.status, status) << line;
    EXPECT_EQ(response.header("Referrer-Policy"), "no-referrer") << line;
    // Only the lines for other methods are checked for Allow. A line is a GET one when it starts
    // with "GET ".
    if (line.rfind("GET ", 0) != 0) {
      EXPECT_EQ(response.header("Allow"), "GET, HEAD, POST") << line;
    }
    if (status != 200) {
      EXPECT_FALSE(response.body.empty()) << line;
    }
  }
  // Four lines reached the routes, in order: the absolute form with "?a=1", the uppercase-scheme
  // form, the pathless absolute form (seen as "/"), and "GET / HTTP/1.1".
  const std::vector<WebRequest> seen = routes.seen();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].path, "/api/echo");
  ASSERT_EQ(seen[0].parameters.size(), 1u);
  EXPECT_EQ(seen[0].parameters[0].second, "1");
  EXPECT_EQ(seen[1].path, "/api/echo");
  EXPECT_EQ(seen[2].path, "/");
}

TEST(ServerAccess, APostFormBodyReachesTheRoutesDecoded) {
  RecordingRoutes routes;
  RunningServer server(routes);
  const std::string head = "POST / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                           "\r\n" + server.credential();
  const struct {
    std::string headers;
    std::string body;
    int status;
    std::string answer;
  } cases[] = {
      {"Content-Type: application/x-www-form-urlencoded\r\n", "wheel=16%2C20&fc=1.4", 200,
       "POST /\nwheel=16,20\nfc=1.4\n"},
      {"Content-Type: application/x-www-form-urlencoded; charset=UTF-8\r\n", "a=b+c", 200,
       "POST /\na=b c\n"},
      {"Transfer-Encoding: chunked\r\n", "", 200, "POST /\ncover=2\n"},
      {"Content-Type: application/json\r\n", "{}", 415, ""},
      {"", "a=%zz", 400, ""},
  };
  for (const auto& c : cases) {
    std::string request = head + c.headers;
    if (c.headers.find("chunked") != std::string::npos) {
      // The chunks in hex are 4 bytes "cove" and 3 bytes "r=2", then the zero-size chunk and a
      // blank line. Joined, they give "cover=2".
      request += "\r\n4\r\ncove\r\n3\r\nr=2\r\n0\r\n\r\n";
    } else {
      request += "Content-Length: " + std::to_string(c.body.size()) + "\r\n\r\n" + c.body;
    }
    const RawResponse response = ask(server, request);
    EXPECT_EQ(response.status, c.status) << c.headers << c.body;
    if (c.status == 200) {
      EXPECT_EQ(response.body, c.answer);
    }
  }
}

TEST(ServerAccess, AKeptAliveConnectionAnswersRequestsInTurn) {
  RecordingRoutes routes;
  RunningServer server(routes);
  RawConnection connection(server.port());
  // Two requests sent together, then one more after the answers.
  ASSERT_TRUE(connection.send(getRequest("/?n=1", server.port(), server.credential()) +
                              getRequest("/missing", server.port(), server.credential())));
  const std::optional<RawResponse> first = connection.read();
  const std::optional<RawResponse> second = connection.read();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->body, "GET /\nn=1\n");
  EXPECT_EQ(second->status, 404);
  // A third request after both answers shows the connection is still kept alive.
  ASSERT_TRUE(connection.send(getRequest("/?n=3", server.port(), server.credential())));
  const std::optional<RawResponse> third = connection.read();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->body, "GET /\nn=3\n");
}

}  // namespace
}  // namespace vortanex::web
