// A fixed set of worker threads that run submitted tasks in the order given.
//
// The destructor waits until every submitted task has run and joins the workers.
// Tasks must not throw; catch inside the task and hand the failure back by value.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmor {

// The number of threads the machine runs at once, at least 1.
int MachineThreads();

class ThreadPool {
 public:
  // REQUIRES: threads >= 1
  explicit ThreadPool(int threads);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  void Submit(std::function<void()> task);
  int size() const { return static_cast<int>(workers_.size()); }

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool closing_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace velmor
