#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "web/explorer/gate_answers.h"
#include "web/http/server.h"

// A server of the test's own on 127.0.0.1 and a free port, with routes that record
// what reaches them.
namespace vortanex::web::testing {

inline const std::string testToken = "00112233445566778899aabbccddeeff";
// The explorer's page paths and its words about the way in, as the program serves them.
inline const ExplorerGateAnswers testGate;

// "/", "/api/echo" and "/download/echo" answer the method, the path and the parameters they got,
// one "name=value" line each; "/download/wait" and "/wait" answer only once released; every other
// path 404, but "/throw", "/no-memory" and their "/download/" twins, whose route fails, and
// "/download/body-no-memory", whose streamed body fails before its first byte.
class RecordingRoutes final : public Routes {
 public:
  WebResponse answer(const WebRequest& request) override;
  std::vector<WebRequest> seen() const;
  void release();              // lets every waiting route answer
  bool waitingFor(int count);  // true once `count` routes wait (within a few seconds)

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<WebRequest> seen_;
  int waiting_ = 0;
  bool released_ = false;
};

class RunningServer {
 public:
  explicit RunningServer(Routes& routes, ServerLimits limits = {});
  ~RunningServer();  // stops the server and waits for it
  RunningServer(const RunningServer&) = delete;
  RunningServer& operator=(const RunningServer&) = delete;

  std::uint16_t port() const { return port_; }
  // "Authorization: Bearer SESSION\r\n", the session of the test token's exchange, made on
  // the first call.
  std::string credential() const;

 private:
  mutable std::mutex mutex_;
  mutable std::string session_;
  HttpServer server_;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

}  // namespace vortanex::web::testing
