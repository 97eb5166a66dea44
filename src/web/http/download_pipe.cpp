/*
 * Hands a download's bytes from the maker thread to the sender under one mutex. write() appends
 * and blocks while the buffer is full, and take() empties it and releases the maker. wake_ calls
 * an idle sender back, finish() ends the body, and leave() stops the maker.
 */
#include "web/http/download_pipe.h"

namespace vortanex::web {

DownloadPipe::DownloadPipe(std::size_t room, std::chrono::milliseconds stall,
                           std::function<void()> wake)
    : room_(room), stall_(stall), wake_(std::move(wake)) {}

bool DownloadPipe::write(std::string_view bytes) {
  bool wake = false;
  {
    std::unique_lock lock(mutex_);
    if (gone_) return false;
    // An empty write neither adds bytes nor waits.
    if (bytes.empty()) return true;
    pending_.append(bytes);
    written_ = true;
    // Small pieces are gathered until a quarter of the room is full.
    if (idle_ && pending_.size() >= room_ / 4) {
      idle_ = false;
      wake = true;
    }
  }
  // wake_ is called after the lock is released.
  if (wake) wake_();
  std::unique_lock lock(mutex_);
  if (!taken_.wait_for(lock, stall_, [this] { return gone_ || pending_.size() < room_; })) {
    gone_ = true;  // a client that takes nothing for so long is not waited for
  }
  return !gone_;
}

bool DownloadPipe::gone() const {
  const std::lock_guard lock(mutex_);
  return gone_;
}

void DownloadPipe::finish(std::optional<WebResponse> instead) {
  bool wake = false;
  {
    const std::lock_guard lock(mutex_);
    finished_ = true;
    instead_ = std::move(instead);
    // Only an idle sender is woken; a busy one sees finished_ at its next take().
    wake = idle_;
    idle_ = false;
  }
  if (wake) wake_();
}

std::optional<DownloadPipe::Taken> DownloadPipe::take() {
  std::optional<Taken> taken;
  {
    const std::lock_guard lock(mutex_);
    // With nothing to hand over, the sender is marked idle so that the next write or finish wakes
    // it.
    if (pending_.empty() && !finished_) {
      idle_ = true;
      return std::nullopt;
    }
    taken.emplace();
    taken->bytes.swap(pending_);
    taken->last = finished_;
    taken->written = written_;
    // instead_ is handed over only with the last take.
    if (finished_) taken->instead = std::move(instead_);
  }
  taken_.notify_all();
  return taken;
}

void DownloadPipe::leave() {
  {
    const std::lock_guard lock(mutex_);
    gone_ = true;
  }
  taken_.notify_all();
}

}  // namespace vortanex::web
