#pragma once

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/serializer.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>  // before the Asio headers under g++ 12 in C++20

#include "web/http/access_keys.h"
#include "web/http/download_pipe.h"
#include "web/http/http_answers.h"
#include "web/http/request_gate.h"
#include "web/http/server_limits.h"
#include "web/http/web_exchange.h"
#include "web/http/worker_pools.h"

// One connection of the explorer's server: requests read within the limits, checked, answered
// off the I/O threads, and written one after the other: whole, or for a download as it is
// made (chunked for HTTP/1.1, up to the connection's end for HTTP/1.0).
namespace vortanex::web {

// What every connection of one server shares. Outlives the connections.
struct SessionContext {
  Routes& routes;
  const GateAnswers& gate;
  ServerLimits limits;
  AccessRules rules;
  AccessKeys& keys;
  WorkerPools& pools;
  std::atomic<std::size_t> connections{0};  // open sessions
  std::atomic<unsigned> downloads{0};       // being made or waiting for a thread
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  // The socket's executor must be a strand: every handler of the session runs on it.
  HttpSession(boost::asio::ip::tcp::socket socket, SessionContext& context);
  ~HttpSession();
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  void start();

 private:
  void awaitRequest();
  void readHead();
  void parseHead();
  void refuseHead();
  void onHead();
  void readBody();
  void onRequest();
  void onReadFailure(boost::beast::error_code error);
  void send(WebResponse answer, bool close);
  // A download: made on a download thread, sent as it comes (http_session_download.cpp).
  void download(WebRequest request, bool keepAlive, unsigned version);
  void makeDownload(const std::shared_ptr<DownloadPipe>& pipe, const WebRequest& request);
  void watchClient(const std::shared_ptr<DownloadPipe>& pipe);
  void sendDownloadPiece();
  void sendDownloadBytes(bool last);
  void endDownload();
  void closeAfterDrain();
  void drain();
  void close();

  boost::beast::tcp_stream stream_;
  SessionContext& context_;
  boost::beast::flat_buffer buffer_;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
  std::size_t headBytes_ = 0;  // of the request being read, parsed so far
  // When the request being read must be whole, body and all: its first byte and the limit.
  std::chrono::steady_clock::time_point requestDeadline_;
  HttpResponse response_;  // the answer being written
  // The download being sent: its pipe, its answer's head, and how it is framed.
  std::shared_ptr<DownloadPipe> pipe_;
  WebResponse downloadHead_;
  std::optional<boost::beast::http::response_serializer<boost::beast::http::string_body>>
      headWriter_;
  std::string piece_;
  bool downloadKeepAlive_ = false;
  bool chunked_ = false;
  bool headSent_ = false;
  bool writing_ = false;  // a piece of the download, or its end, is being written
  // Of the request being answered: HEAD (headers only, a download not made), its HTTP
  // version (10 or 11) and whether it is a download.
  bool head_ = false;
  unsigned version_ = 11;
  bool download_ = false;
};

}  // namespace vortanex::web
