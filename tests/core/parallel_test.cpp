// The thread pool and what the parallel attempt series promises about threads.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "testutil.h"
#include "threadpool.h"
#include "versuchsreihe.h"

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
