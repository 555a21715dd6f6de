// A fixed set of worker threads that run submitted tasks in the order given.
//
// The destructor waits until every submitted task has run and joins the workers.
// Tasks must not throw; catch inside the task and hand the failure back by value.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace velmor {

// The number of threads the process can run at once, at least 1: the machine's
// hardware threads, limited by the CPUs the process may run on (its affinity, as
// `taskset` sets it) and by a CPU quota of its cgroup (as containers set it).
int MachineThreads();

// The pieces of MachineThreads, for tests. A count of 0 means unknown or unlimited.
int UsableCpus(int hardware, int affinity, int quota);
// CPUs granted by a cgroup's "cpu.max" text ("200000 100000" -> 2, "150000 100000"
// -> 2, "max 100000" -> 0).
int CpusFromCpuMax(std::string_view text);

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
