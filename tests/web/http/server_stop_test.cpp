// Stopping the server whatever its connections are doing: idle ones are not waited for, and
// an answer still being made is not sent afterwards.
#include <gtest/gtest.h>

#include <future>

#include "raw_http_client.h"
#include "test_server.h"

namespace vortanex::web {
namespace {

using namespace std::chrono_literals;
using testing::getRequest;
using testing::RawConnection;
using testing::RecordingRoutes;
using testing::testGate;
using testing::testToken;

TEST(ServerStop, IdleConnectionsAreNotWaitedForAndARouteStillAnsweringIsReported) {
  const struct {
    const char* name;
    bool routeWaiting;
  } cases[] = {{"idle connections only", false}, {"a route still answering", true}};
  for (const auto& c : cases) {
    RecordingRoutes routes;
    std::optional<HttpServer> server(std::in_place, routes, testGate, testToken);
    ASSERT_FALSE(server->listen({boost::asio::ip::make_address("127.0.0.1"), 0}));
    const std::uint16_t port = server->address().port;
    std::future<bool> run = std::async(std::launch::async, [&] { return server->run(300ms); });
    const std::string credential = testing::bearerLine(testing::exchangeToken(port, testToken));
    RawConnection idle(port);
    ASSERT_TRUE(idle.send(getRequest("/", port, credential)));
    ASSERT_TRUE(idle.read());
    RawConnection waiting(port);
    if (c.routeWaiting) {
      ASSERT_TRUE(waiting.send(getRequest("/wait", port, credential)));
      ASSERT_TRUE(routes.waitingFor(1));
    }
    server->stop();
    // Well before the 10 s an idle connection is kept, and before the route answers.
    ASSERT_EQ(run.wait_for(5s), std::future_status::ready) << c.name;
    EXPECT_EQ(run.get(), !c.routeWaiting) << c.name;
    routes.release();
    server.reset();
    EXPECT_TRUE(idle.closedWithin(2s)) << c.name;
    if (c.routeWaiting) {
      EXPECT_FALSE(waiting.read(1s)) << c.name;
    }
  }
}

}  // namespace
}  // namespace vortanex::web
