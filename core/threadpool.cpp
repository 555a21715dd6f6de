/*
 * Works out how many threads the process can run at once and runs queued tasks on a fixed set of
 * threads. The count is the smallest known value among hardware threads, CPU affinity and cgroup
 * quota. The pool's workers share one queue and a closing flag, both guarded by the same mutex.
 */
#include "threadpool.h"

#include <sched.h>

#include <cassert>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace velmor {

namespace {

// A file that cannot be opened gives an empty string, which CpusFromCpuMax turns into 0, no limit.
std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The CPUs the process may be scheduled on, 0 when unknown.
int AffinityCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  return CPU_COUNT(&set);
}

// The tightest CPU quota of the process's cgroup (v2) and its parents, 0 for none.
int CgroupCpus() {
  // "0::/user.slice/..." names the cgroup in the unified hierarchy.
  const std::string self = ReadSmallFile("/proc/self/cgroup");
  const size_t at = self.find("0::");
  if (at == std::string::npos) return 0;
  std::string dir = self.substr(at + 3);
  dir = dir.substr(0, dir.find('\n'));
  int limit = 0;
  for (;;) {
    const int here = CpusFromCpuMax(ReadSmallFile("/sys/fs/cgroup" + dir + "/cpu.max"));
    if (here > 0 && (limit == 0 || here < limit)) limit = here;
    if (dir.empty() || dir == "/") break;
    // Goes up one level: "/a/b" becomes "/a", then "", whose cpu.max is still read before the loop
    // ends.
    dir = dir.substr(0, dir.rfind('/'));
  }
  return limit;
}

}  // namespace

int CpusFromCpuMax(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string quota;
  long long period = 0;
  if (!(in >> quota >> period) || quota == "max" || period <= 0) return 0;
  long long q = 0;
  try {
    q = std::stoll(quota);
  } catch (...) {
    return 0;
  }
  if (q <= 0) return 0;
  // Rounds up, so a partial CPU counts as one: 150000 and 100000 give 249999 / 100000 = 2.
  return static_cast<int>(std::max(1LL, (q + period - 1) / period));
}

int UsableCpus(int hardware, int affinity, int quota) {
  int n = hardware > 0 ? hardware : 1;
  if (affinity > 0) n = std::min(n, affinity);
  if (quota > 0) n = std::min(n, quota);
  return n;
}

int MachineThreads() {
  // Worked out on the first call only; later changes to affinity or quota are not seen.
  static const int n = UsableCpus(static_cast<int>(std::thread::hardware_concurrency()),
                                  AffinityCpus(), CgroupCpus());
  return n;
}

ThreadPool::ThreadPool(int threads) {
  assert(threads >= 1);
  workers_.reserve(static_cast<size_t>(threads));
  for (int t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so that a worker between testing the condition and going to sleep
    // cannot miss the wake-up.
    closing_ = true;
  }
  wake_.notify_all();
  for (auto& w : workers_) w.join();
}

void ThreadPool::Submit(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void ThreadPool::Work() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return closing_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // closing and nothing left to do
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs with the mutex released, so that other workers can take tasks and Submit does not wait
    // for this one.
    task();
  }
}

}  // namespace velmor
