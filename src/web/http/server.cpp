/*
 * Runs the HTTP server on one Asio I/O context. listen() opens, prepares, binds and starts the
 * acceptor, then sets the Host rules from the address actually bound. run() starts the accept loop
 * and runs the context on ioThreads threads. Each accepted socket becomes an HttpSession that
 * shares the SessionContext (keys, rules, limits, worker pools), unless the connection count has
 * reached its limit, in which case it is refused with a 503. listen() or listenFrom() must come
 * before run(), and stop() ends run(), which then closes the acceptor and waits for the worker
 * pools.
 */
#include "web/http/server.h"

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/http/write.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "io/listening_socket.h"
#include "web/http/http_answers.h"

namespace vortanex::web {
namespace {

namespace net = boost::asio;
using tcp = net::ip::tcp;

// Accepting again after the system ran out of descriptors, without spinning.
constexpr std::chrono::milliseconds acceptRetry{50};

// Wraps the plain error number from the socket preparation as a system error, so it is compared
// and printed like Asio's own errors.
boost::system::error_code systemError(int code) {
  return {code, boost::system::system_category()};
}

}  // namespace

HttpServer::HttpServer(Routes& routes, const GateAnswers& gate, std::string token,
                       ServerLimits limits)
    : keys_(std::move(token)),
      sessions_{routes, gate, limits, AccessRules{}, keys_, pools_},
      context_(static_cast<int>(limits.ioThreads)),
      pools_(limits.routeThreads, limits.downloadThreads),
      acceptor_(context_),
      acceptPause_(context_) {}

HttpServer::~HttpServer() {
  context_.stop();
}

boost::system::error_code HttpServer::listen(const ListenAddress& address) {
  const tcp::endpoint endpoint(address.host, address.port);
  boost::system::error_code error;
  // A failed open returns at once, since there is nothing yet to close.
  if (acceptor_.open(endpoint.protocol(), error)) return error;
  // Its failure is kept in `error` rather than returned, so the shared check below still closes
  // the opened acceptor.
  if (const int problem = prepareListeningSocket(acceptor_.native_handle()); problem != 0) {
    error = systemError(problem);
  }
  // Each Asio call taking an error_code returns it, so the chain stops at the first failing step.
  // An IPv6 listener is made v6-only so that it takes no IPv4 connections.
  if (error || (address.host.is_v6() && acceptor_.set_option(net::ip::v6_only(true), error)) ||
      acceptor_.bind(endpoint, error) ||
      acceptor_.listen(net::socket_base::max_listen_connections, error)) {
    // Closing leaves the acceptor free to be opened again for the next port listenFrom tries.
    boost::system::error_code ignored;
    acceptor_.close(ignored);
    return error;
  }
  // The rules come from the bound address, not the one asked for, so port 0 yields the port the
  // system chose.
  const ListenAddress bound = this->address();
  sessions_.rules = accessRules(bound.host, bound.port);
  return {};
}

boost::system::error_code HttpServer::listenFrom(const net::ip::address& host,
                                                 std::uint16_t firstPort, std::uint16_t lastPort) {
  // Returned as it is when lastPort is below firstPort and the loop never runs.
  boost::system::error_code error = net::error::address_in_use;
  // The counter is unsigned rather than uint16_t: with lastPort 65535, ++port reaches 65536 and
  // ends the loop instead of wrapping to 0.
  for (unsigned port = firstPort; port <= lastPort; ++port) {
    error = listen(ListenAddress{host, static_cast<std::uint16_t>(port)});
    // Only a system error that portTaken accepts moves on to the next port; success or any other
    // error ends the search.
    if (error.category() != boost::system::system_category() || !portTaken(error.value())) {
      return error;
    }
  }
  return error;
}

ListenAddress HttpServer::address() const {
  boost::system::error_code error;
  const tcp::endpoint endpoint = acceptor_.local_endpoint(error);
  return ListenAddress{endpoint.address(), endpoint.port()};
}

bool HttpServer::run(std::chrono::milliseconds grace) {
  // Queued before any thread runs the context, so run() has work to do and does not return at
  // once.
  accept();
  const auto serve = [this] {
    for (;;) {
      try {
        // Returns once the context is stopped or out of work. After an exception escapes a handler
        // the context can be run again, so the loop resumes it.
        context_.run();
        return;
      } catch (...) {
        // A handler that failed (memory ran out) has let go of its connection, which is
        // closed; the others go on.
      }
    }
  };
  std::vector<std::thread> others;
  // With ioThreads 2, one extra thread is started and the calling thread is the other; with 0 or
  // 1, only the caller serves.
  for (unsigned i = 1; i < sessions_.limits.ioThreads; ++i) others.emplace_back(serve);
  serve();
  for (std::thread& thread : others) thread.join();
  boost::system::error_code ignored;
  // Closed only after every I/O thread has returned; the worker pools then get `grace` to finish.
  acceptor_.close(ignored);
  return pools_.stopWithin(grace);
}

void HttpServer::stop() {
  context_.stop();
}

void HttpServer::accept() {
  acceptor_.async_accept(
      net::make_strand(context_), [this](boost::system::error_code error, tcp::socket socket) {
        // An aborted accept or a closed acceptor means the server is stopping, so no new accept is
        // queued.
        if (error == net::error::operation_aborted || !acceptor_.is_open()) return;
        if (error) {
          // Out of descriptors or memory for now: the listening goes on a moment later.
          acceptPause_.expires_after(acceptRetry);
          acceptPause_.async_wait([this](boost::system::error_code) { accept(); });
          return;
        }
        // At the limit the socket is refused at once rather than left waiting.
        if (sessions_.connections.load() >= sessions_.limits.connections) {
          refuse(std::move(socket));
        } else {
          std::make_shared<HttpSession>(std::move(socket), sessions_)->start();
        }
        // Queued again whatever became of this connection, so the server keeps accepting.
        accept();
      });
}

// One connection too many: a 503 if the socket takes it at once, then closed.
void HttpServer::refuse(tcp::socket socket) {
  // Built once, on the first refusal, as HTTP/1.1 with keep-alive off; initializing a
  // function-local static is thread-safe in C++11 and later.
  static const std::string answer = [] {
    std::ostringstream text;
    text << toHttp(reasonAnswer(503, "too many connections at once; try again"), 11, false);
    return text.str();
  }();
  // Sent now or not at all, without a signal for a connection already gone.
  boost::system::error_code ignored;
  // Non-blocking, so a full send buffer makes the send fail instead of stalling an I/O thread.
  socket.non_blocking(true, ignored);
  (void)socket.send(net::buffer(answer), 0, ignored);
  socket.shutdown(tcp::socket::shutdown_both, ignored);
  socket.close(ignored);
}

}  // namespace vortanex::web
