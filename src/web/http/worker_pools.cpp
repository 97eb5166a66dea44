#include "web/http/worker_pools.h"

#include <boost/asio/post.hpp>

namespace vortanex::web {

WorkerPools::WorkerPools(unsigned quickThreads, unsigned slowThreads)
    : quick_(quickThreads), slow_(slowThreads) {}

WorkerPools::~WorkerPools() {
  if (!joined_) (void)stopWithin(std::chrono::hours(24));
}

void WorkerPools::submit(bool slow, std::function<void()> task) {
  boost::asio::post(slow ? slow_ : quick_, [this, task = std::move(task)] {
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) return;
      ++running_;
    }
    try {
      task();
    } catch (...) {  // the task answers its own failures; nothing may escape a pool thread
    }
    const std::lock_guard lock(mutex_);
    if (--running_ == 0) idle_.notify_all();
  });
}

bool WorkerPools::stopWithin(std::chrono::milliseconds limit) {
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    if (!idle_.wait_for(lock, limit, [this] { return running_ == 0; })) return false;
  }
  // A task that starts from here on returns at once.
  quick_.stop();
  slow_.stop();
  quick_.join();
  slow_.join();
  joined_ = true;
  return true;
}

}  // namespace vortanex::web
