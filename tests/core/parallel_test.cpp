// The thread pool and what the parallel attempt series promises about threads.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <thread>

#include "attemptseries.h"
#include "testutil.h"
#include "threadpool.h"

namespace velmor {
namespace {

TEST(ThreadPool, RunsEveryTaskBeforeItIsGone) {
  EXPECT_GE(MachineThreads(), 1);
  std::atomic<int> done{0};
  {
    ThreadPool pool(3);
    EXPECT_EQ(pool.size(), 3);
    for (int t = 0; t < 100; ++t) pool.Submit([&done] { done.fetch_add(1); });
  }
  EXPECT_EQ(done.load(), 100);
}

TEST(MachineThreads, LimitedByAffinityAndCgroupQuota) {
  EXPECT_EQ(UsableCpus(16, 1, 0), 1);   // taskset -c 0
  EXPECT_EQ(UsableCpus(16, 16, 2), 2);  // a container limited to two CPUs
  EXPECT_EQ(UsableCpus(16, 4, 8), 4);
  EXPECT_EQ(UsableCpus(0, 0, 0), 1);
  EXPECT_EQ(UsableCpus(8, 0, 0), 8);
  EXPECT_EQ(CpusFromCpuMax("200000 100000\n"), 2);
  EXPECT_EQ(CpusFromCpuMax("150000 100000"), 2);
  EXPECT_EQ(CpusFromCpuMax("50000 100000"), 1);
  EXPECT_EQ(CpusFromCpuMax("max 100000"), 0);
  EXPECT_EQ(CpusFromCpuMax(""), 0);
  EXPECT_EQ(CpusFromCpuMax("kaputt"), 0);
  cpu_set_t set;
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  EXPECT_LE(MachineThreads(), CPU_COUNT(&set));
}

// Records the thread of every report beside the report itself.
class ThreadObserver : public testing::RecordingObserver {
 public:
  void SeriesStarted() override {
    threads.push_back(std::this_thread::get_id());
    RecordingObserver::SeriesStarted();
  }
  void AttemptStarted(const std::string& caption) override {
    threads.push_back(std::this_thread::get_id());
    RecordingObserver::AttemptStarted(caption);
  }
  void SeriesEnded() override {
    threads.push_back(std::this_thread::get_id());
    RecordingObserver::SeriesEnded();
  }
  void ShowMessage(const Message& m) override {
    threads.push_back(std::this_thread::get_id());
    RecordingObserver::ShowMessage(m);
  }
  std::vector<std::thread::id> threads;
};

// Every report comes from the calling thread, in the series' order, whatever the
// number of threads (0: as many as the machine runs).
TEST(ParallelSeries, ReportsComeFromTheCallingThreadInOrder) {
  const Wortliste l = testing::MakeList(
      {U"KROKODIL", U"ELEFANT", U"GIRAFFE", U"PINGUIN", U"ZEBRA", U"QQQ", U"XXX"});
  ThreadObserver eins;
  const SeriesResult r1 = RunAttemptSeries(l, 12, 12, 5, false, eins, 1);
  for (const int threads : {0, 3, 16}) {
    ThreadObserver viele;
    const SeriesResult r = RunAttemptSeries(l, 12, 12, 5, false, viele, threads);
    EXPECT_EQ(viele.events, eins.events) << threads;
    EXPECT_TRUE(r.Grid == r1.Grid) << threads;
    ASSERT_FALSE(viele.threads.empty());
    for (const auto& id : viele.threads) EXPECT_EQ(id, std::this_thread::get_id());
  }
  // Five attempts and the final layout, each announced.
  EXPECT_EQ(eins.events.front(), "show");
  EXPECT_EQ(eins.events[1], "0. Versuch von 5 Versuch(en)!");
  EXPECT_EQ(eins.events[6], "5. Versuch von 5 Versuch(en)!");
}

}  // namespace
}  // namespace velmor
