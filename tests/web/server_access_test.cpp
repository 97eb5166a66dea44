// Who gets in, and what reaches the routes: a server on the loopback and a raw client.
#include <gtest/gtest.h>

#include "raw_http_client.h"
#include "test_server.h"

namespace vortanex::web {
namespace {

using testing::getRequest;
using testing::RawConnection;
using testing::RawResponse;
using testing::RecordingRoutes;
using testing::RunningServer;
using testing::testToken;

// Uses a fresh connection for each request, so cases share no keep-alive state. A failed read
// records a failure and returns an empty RawResponse, so the caller's checks still run.
RawResponse ask(const RunningServer& server, const std::string& request) {
  RawConnection connection(server.port());
  EXPECT_TRUE(connection.send(request));
  const std::optional<RawResponse> response = connection.read();
  EXPECT_TRUE(response) << request;
  return response.value_or(RawResponse{});
}

TEST(ServerAccess, FirstVisitWithTheTokenSetsTheCookieAndRedirectsWithoutIt) {
  RecordingRoutes routes;
  RunningServer server(routes);
  // The cookie's name carries the port, which is why a cookie named for port 1 is refused further
  // down.
  const std::string cookie = "vortanex-" + std::to_string(server.port()) + "=" + testToken +
                             "; HttpOnly; SameSite=Strict; Path=/";
  const struct {
    std::string target;
    std::string location;
  } cases[] = {
      {"/?token=" + testToken, "/"},
      {"/?token=" + testToken + "&wheel=16+20&cover=2", "/?wheel=16+20&cover=2"},
      {"/api/design?wheel=16&token=" + testToken + "&case=2", "/api/design?wheel=16&case=2"},
  };
  for (const auto& c : cases) {
    const RawResponse response = ask(server, getRequest(c.target, server.port()));
    EXPECT_EQ(response.status, 303) << c.target;
    EXPECT_EQ(response.header("Location"), c.location) << c.target;
    EXPECT_EQ(response.header("Set-Cookie"), cookie) << c.target;
    EXPECT_EQ(response.header("Referrer-Policy"), "no-referrer") << c.target;
  }
  // The redirect comes from the server itself, so no route ever sees these requests.
  EXPECT_TRUE(routes.seen().empty());
}

// A browser reads "/\host/" as "//host/", another server: the first visit never goes there.
TEST(ServerAccess, TheFirstVisitNeverRedirectsToAnotherServer) {
  RecordingRoutes routes;
  RunningServer server(routes);
  // With the token removed, each target would leave a Location beginning with "//" or "/\". The
  // server must answer 400 and send neither a Location nor a cookie.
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

TEST(ServerAccess, WithoutTheRightTokenOrCookieTheAnswerIs403AndTheRoutesSeeNothing) {
  RecordingRoutes routes;
  RunningServer server(routes);
  const std::string port = std::to_string(server.port());
  const std::string wrong = "00112233445566778899aabbccddeefe";
  // In order: no token, a wrong token of the same length, an empty token, the token with one extra
  // character, and the token given twice. Then a wrong cookie value, a cookie for port 1, a cookie
  // of another name, and an empty cookie.
  const std::pair<std::string, std::string> cases[] = {
      {"/", ""},
      {"/?token=" + wrong, ""},
      {"/?token=", ""},
      {"/?token=" + testToken + "0", ""},
      {"/?token=" + testToken + "&token=" + testToken, ""},
      {"/", "Cookie: vortanex-" + port + "=" + wrong + "\r\n"},
      {"/", "Cookie: vortanex-1=" + testToken + "\r\n"},
      {"/", "Cookie: other=" + testToken + "\r\n"},
      {"/api/design", "Cookie: vortanex-" + port + "=\r\n"},
  };
  for (const auto& [target, header] : cases) {
    const RawResponse response = ask(server, getRequest(target, server.port(), header));
    EXPECT_EQ(response.status, 403) << target << " " << header;
    // The refusal page is checked for its wording only, not its exact text.
    EXPECT_NE(response.body.find("vortanex --serve"), std::string::npos);
    EXPECT_NE(response.body.find("changes at every start"), std::string::npos);
    EXPECT_EQ(response.header("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(response.header("Referrer-Policy"), "no-referrer") << target << " " << header;
  }
  EXPECT_TRUE(routes.seen().empty());
}

TEST(ServerAccess, TheCookieLetsInAmongOtherCookiesWithTheSafetyHeaders) {
  RecordingRoutes routes;
  RunningServer server(routes);
  // Pairs are separated by ";" with and without spaces, and the value is followed by a space. The
  // server must therefore split on ";" and trim each pair before matching.
  const std::string cookie =
      "Cookie: a=1;vortanex-" + std::to_string(server.port()) + "=" + testToken + " ; b=2\r\n";
  const RawResponse response = ask(server, getRequest("/?wheel=16", server.port(), cookie));
  EXPECT_EQ(response.status, 200);
  // The body length works out as "GET /\n" at 6 bytes plus "wheel=16\n" at 9, matching the
  // Content-Length of 15 checked below.
  EXPECT_EQ(response.body, "GET /\nwheel=16\n");
  EXPECT_EQ(response.header("Content-Security-Policy"),
            "default-src 'self'; frame-ancestors 'none'");
  EXPECT_EQ(response.header("X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(response.header("Cache-Control"), "no-store");
  EXPECT_EQ(response.header("Referrer-Policy"), "no-referrer");
  // An empty value means no CORS header was sent at all.
  EXPECT_EQ(response.header("Access-Control-Allow-Origin"), "");
  EXPECT_EQ(response.header("Content-Length"), "15");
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
    // cookie() ends in CRLF, so the extra "\r\n" closes the header block.
    const std::string request =
        "GET / HTTP/1.1\r\nHost: " + host + "\r\n" + server.cookie() + "\r\n";
    EXPECT_EQ(ask(server, request).status, status) << host;
  }
  // With the token too: no cookie is handed to a page of another name.
  const std::string request =
      "GET /?token=" + testToken + " HTTP/1.1\r\nHost: rebound.example:" + port + "\r\n\r\n";
  const RawResponse response = ask(server, request);
  EXPECT_EQ(response.status, 403);
  EXPECT_EQ(response.header("Set-Cookie"), "");
  // An HTTP/1.0 request with no Host header is refused as well.
  const std::string noHost = "GET / HTTP/1.0\r\n" + server.cookie() + "\r\n";
  EXPECT_EQ(ask(server, noHost).status, 403);
}

TEST(ServerAccess, OnlyGetAndPostWithWellFormedTargetsReachTheRoutes) {
  RecordingRoutes routes;
  RunningServer server(routes);
  const std::string port = std::to_string(server.port());
  // Other methods get 400. So do bad percent escapes, an absolute-form target, and targets
  // starting "//" or "/\". Only the final plain GET is answered 200.
  const std::pair<std::string, int> cases[] = {
      {"DELETE / HTTP/1.1", 400},        {"PUT / HTTP/1.1", 400},
      {"HEAD / HTTP/1.1", 400},          {"OPTIONS / HTTP/1.1", 400},
      {"BREW / HTTP/1.1", 400},          {"GET /?wheel=%G1 HTTP/1.1", 400},
      {"GET /?wheel=1%2 HTTP/1.1", 400}, {"GET //evil.example/ HTTP/1.1", 400},
      {"GET http://x/ HTTP/1.1", 400},   {"GET /\\evil.example/ HTTP/1.1", 400},
      {"GET / HTTP/1.1", 200},
  };
  for (const auto& [line, status] : cases) {
    const std::string request = line + "\r\nHost: 127.0.0.1:" + port + "\r\n" + server.cookie() +
                                "Content-Length: 0\r\n\r\n";
    const RawResponse response = ask(server, request);
    EXPECT_EQ(response.status, status) << line;
    EXPECT_EQ(response.header("Referrer-Policy"), "no-referrer") << line;
    // rfind at position 0 tests whether the line starts with "GET ", so every non-GET answer must
    // carry Allow.
    if (line.rfind("GET ", 0) != 0) {
      EXPECT_EQ(response.header("Allow"), "GET, POST") << line;
    }
    if (status != 200) {
      EXPECT_FALSE(response.body.empty()) << line;
    }
  }
  // Only the single well-formed GET reached the routes.
  EXPECT_EQ(routes.seen().size(), 1u);
}

TEST(ServerAccess, APostFormBodyReachesTheRoutesDecoded) {
  RecordingRoutes routes;
  RunningServer server(routes);
  const std::string head = "POST / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.port()) +
                           "\r\n" + server.cookie();
  // Each case gives the extra headers, the body, the expected status, and for 200 the echo
  // expected. A charset parameter on the form type is accepted, "+" decodes to a space, and a JSON
  // type gets 415.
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
      // The chunked body splits "cover=2" into chunks of 4 and 3 bytes, then the zero-size last
      // chunk. The server must join the chunks before decoding the form.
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
  ASSERT_TRUE(connection.send(getRequest("/?n=1", server.port(), server.cookie()) +
                              getRequest("/missing", server.port(), server.cookie())));
  // Both pipelined answers come back in order on one connection. The 404 does not close it, as the
  // third request then shows.
  const std::optional<RawResponse> first = connection.read();
  const std::optional<RawResponse> second = connection.read();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->body, "GET /\nn=1\n");
  EXPECT_EQ(second->status, 404);
  ASSERT_TRUE(connection.send(getRequest("/?n=3", server.port(), server.cookie())));
  const std::optional<RawResponse> third = connection.read();
  ASSERT_TRUE(third);
  EXPECT_EQ(third->body, "GET /\nn=3\n");
}

}  // namespace
}  // namespace vortanex::web
