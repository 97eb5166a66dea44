#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <utility>  // before the Asio headers under g++ 12 in C++20

#include "web/http/http_session.h"
#include "web/http/listen_address.h"
#include "web/http/server_limits.h"
#include "web/http/web_exchange.h"
#include "web/http/worker_pools.h"

// The HTTP server: it accepts connections up to the limit, lets in the requests that carry the
// page's session, and hands them to the routes.
namespace vortanex::web {

class HttpServer {
 public:
  // `token` is the printed one, exchanged once for the page's session; `gate` tells the page's
  // paths and the words of the answers about the way in.
  HttpServer(Routes& routes, const GateAnswers& gate, std::string token, ServerLimits limits = {});
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens at `address`; else the system's error (the port taken, no such address, ...).
  boost::system::error_code listen(const ListenAddress& address);
  // Listens at `host` on `firstPort` or, while that port is taken, on the next one above it up
  // to `lastPort`; else the error of the last port tried.
  boost::system::error_code listenFrom(const boost::asio::ip::address& host,
                                       std::uint16_t firstPort, std::uint16_t lastPort);
  // The address listened on, with the port the system chose for port 0.
  ListenAddress address() const;
  boost::asio::io_context& context() { return context_; }

  // Accepts and answers on this thread and the other I/O threads until stop(). Then waits
  // up to `grace` for the routes still answering: false when one still runs, whose thread
  // must then be left to the end of the process.
  bool run(std::chrono::milliseconds grace = std::chrono::milliseconds(500));
  // From any thread: run() returns soon; open connections are left, unanswered, to be
  // closed with the server.
  void stop();

 private:
  void accept();
  void refuse(boost::asio::ip::tcp::socket socket);

  // In this order, so that the connections still held by queued work and by the I/O
  // context are destroyed with their context alive, and before what they share.
  AccessKeys keys_;
  SessionContext sessions_;
  boost::asio::io_context context_;
  WorkerPools pools_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer acceptPause_;
};

}  // namespace vortanex::web
