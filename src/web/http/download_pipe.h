#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "web/http/web_exchange.h"

// A download's way from the thread that makes it to the connection that sends it: a bounded
// buffer, so that a client that reads slowly holds the maker back and one that is gone
// stops it.
namespace vortanex::web {

class DownloadPipe final : public BodyOutput {
 public:
  // `room`: the bytes held at most before the maker waits (a write may add one piece more).
  // `stall`: how long the maker waits for room before it takes the client for gone.
  // `wake`: called, from the maker's thread, when the sending side has bytes or the end to
  // take after it found none; it must not call back into the pipe.
  DownloadPipe(std::size_t room, std::chrono::milliseconds stall, std::function<void()> wake);

  // The maker's side.
  bool write(std::string_view bytes) override;
  bool gone() const override;
  // The maker's last call: the body is whole (nullopt), or cannot be made (the answer to
  // send instead when nothing was written, else the sent answer is cut short).
  void finish(std::optional<WebResponse> instead);

  // The sending side.
  struct Taken {
    std::string bytes;
    bool last = false;                   // the maker has finished: nothing follows
    std::optional<WebResponse> instead;  // with `last`: the body cannot be made
    bool written = false;                // bytes were written before (taken or in `bytes`)
  };
  // What waits to be sent; nullopt when nothing does yet (wake is then called when it does).
  std::optional<Taken> take();
  // The client is gone or the connection failed: the maker stops at its next write or look.
  void leave();

 private:
  const std::size_t room_;
  const std::chrono::milliseconds stall_;
  const std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::condition_variable taken_;
  std::string pending_;
  bool written_ = false;
  bool finished_ = false;
  std::optional<WebResponse> instead_;
  bool gone_ = false;
  bool idle_ = true;  // the sending side waits for a wake
};

}  // namespace vortanex::web
