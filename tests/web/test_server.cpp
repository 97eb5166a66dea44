/*
 * Provides the test fixtures. RecordingRoutes records each request and echoes method, path and
 * parameters for "/", "/wait" and "/download/wait", answering 404 otherwise; the "/wait" paths
 * block until release. RunningServer runs the server on a free loopback port in its own thread,
 * and cookie builds the Cookie header line the server accepts, named after that port and carrying
 * the test token.
 */
#include "test_server.h"

#include <chrono>
#include <stdexcept>

namespace vortanex::web::testing {

WebResponse RecordingRoutes::answer(const WebRequest& request) {
  {
    std::unique_lock lock(mutex_);
    seen_.push_back(request);
    if (request.path == "/wait" || request.path == "/download/wait") {
      ++waiting_;
      changed_.notify_all();
      // The predicate returns at once if release has already run, and it rides out spurious
      // wakeups. The wait is bounded at 10 s.
      changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
    }
  }
  WebResponse response;
  response.contentType = "text/plain";
  if (request.path == "/" || request.path == "/wait" || request.path == "/download/wait") {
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
  // Gives false if fewer than count routes are parked after 5 s.
  return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return waiting_ >= count; });
}

RunningServer::RunningServer(Routes& routes, ServerLimits limits)
    : server_(routes, testToken, limits) {
  const ListenAddress loopback{boost::asio::ip::make_address("127.0.0.1"), 0};
  if (server_.listen(loopback)) throw std::runtime_error("cannot listen on the loopback");
  port_ = server_.address().port;
  thread_ = std::thread([this] { server_.run(std::chrono::seconds(15)); });
}

RunningServer::~RunningServer() {
  // stop comes before join so the thread's run can return. Joining first could block for as long
  // as the server keeps running.
  server_.stop();
  thread_.join();
}

std::string RunningServer::cookie() const {
  // Ends in CRLF so it can be placed directly among request headers.
  return "Cookie: vortanex-" + std::to_string(port_) + "=" + testToken + "\r\n";
}

}  // namespace vortanex::web::testing
