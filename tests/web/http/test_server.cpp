/*
 * Provides the fixtures for the HTTP server tests: a Routes that records each request and answers
 * by path, and a RunningServer that runs the real HttpServer on a free loopback port in its own
 * thread. RecordingRoutes guards its state with one mutex and condition variable. answer parks
 * "/wait" requests until release, and waitingFor lets a test block until a given number of them
 * are parked. credential exchanges the test token for a session on first use and caches it.
 */
#include "test_server.h"

#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>

#include "raw_http_client.h"

namespace vortanex::web::testing {

WebResponse RecordingRoutes::answer(const WebRequest& request) {
  {
    std::unique_lock lock(mutex_);
    seen_.push_back(request);
    if (request.path == "/wait" || request.path == "/download/wait") {
      // waiting_ is raised and notified before this request blocks, so a waitingFor call sees it
      // while it is still parked.
      ++waiting_;
      changed_.notify_all();
      // The 10 s bound means a test that never calls release still frees this server thread.
      changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
    }
  }
  // Routes that fail as a route may: out of memory, or otherwise.
  if (request.path == "/no-memory" || request.path == "/download/no-memory") throw std::bad_alloc();
  if (request.path == "/throw" || request.path == "/download/throw") {
    throw std::runtime_error("route failed");
  }
  WebResponse response;
  response.contentType = "text/plain";
  if (request.path == "/download/body-no-memory") {
    // A streamed body whose making fails before it writes anything.
    class FailingBody final : public StreamedBody {
     public:
      std::optional<WebResponse> write(BodyOutput&) override { throw std::bad_alloc(); }
    };
    response.streamed = std::make_shared<FailingBody>();
    return response;
  }
  if (request.path == "/" || request.path == "/api/echo" || request.path == "/wait" ||
      request.path == "/download/wait" || request.path == "/download/echo") {
    response.body = request.method + " " + request.path + "\n";
    for (const auto& [name, value] : request.parameters) response.body += name + "=" + value + "\n";
    return response;
  }
  response.status = 404;
  response.body = "none\n";
  return response;
}

std::vector<WebRequest> RecordingRoutes::seen() const {
  const std::lock_guard lock(mutex_);
  return seen_;
}

void RecordingRoutes::release() {
  const std::lock_guard lock(mutex_);
  released_ = true;
  changed_.notify_all();
}

bool RecordingRoutes::waitingFor(int count) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return waiting_ >= count; });
}

RunningServer::RunningServer(Routes& routes, ServerLimits limits)
    : server_(routes, testGate, testToken, limits) {
  const ListenAddress loopback{boost::asio::ip::make_address("127.0.0.1"), 0};
  // A truthy result from listen means failure here. Port 0 lets the system pick a free port, which
  // the next line reads back.
  if (server_.listen(loopback)) throw std::runtime_error("cannot listen on the loopback");
  port_ = server_.address().port;
  thread_ = std::thread([this] { server_.run(std::chrono::seconds(15)); });
}

RunningServer::~RunningServer() {
  server_.stop();
  thread_.join();
}

std::string RunningServer::credential() const {
  const std::lock_guard lock(mutex_);
  // An empty exchange result throws and leaves session_ empty, so the next call tries the exchange
  // again. The mutex keeps two callers from exchanging at once.
  if (session_.empty()) session_ = exchangeToken(port_, testToken);
  if (session_.empty()) throw std::runtime_error("the test token was not exchanged");
  return bearerLine(session_);
}

}  // namespace vortanex::web::testing
