#pragma once

#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <utility>  // before the Asio headers under g++ 12 in C++20

// The threads that answer requests off the I/O threads: one pool for the quick routes and one
// for the slow downloads, so that a download never holds up a page or a chart.
namespace vortanex::web {

class WorkerPools {
 public:
  WorkerPools(unsigned quickThreads, unsigned slowThreads);
  ~WorkerPools();
  WorkerPools(const WorkerPools&) = delete;
  WorkerPools& operator=(const WorkerPools&) = delete;

  // Runs `task` on the slow pool or the quick one, unless the pools are stopping.
  void submit(bool slow, std::function<void()> task);

  // Starts no more task and waits up to `limit` for the running ones: true when none is
  // left, the threads then joined; false when one still runs (its thread goes on).
  bool stopWithin(std::chrono::milliseconds limit);

 private:
  boost::asio::thread_pool quick_;
  boost::asio::thread_pool slow_;
  std::mutex mutex_;
  std::condition_variable idle_;
  unsigned running_ = 0;
  bool stopping_ = false;
  bool joined_ = false;
};

}  // namespace vortanex::web
