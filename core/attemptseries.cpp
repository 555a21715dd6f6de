#include "attemptseries.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "layout.h"
#include "leftout.h"
#include "text.h"
#include "threadpool.h"

namespace velmor {

std::string AttemptCaption(int l, int versuchAnz) {
  return std::to_string(l) + ". Versuch von " + std::to_string(versuchAnz) + " Versuch(en)!";
}

Message ResultMessage(const std::u32string& startwort, int m, int n) {
  return Message{"Startwort:" + ToUtf8(startwort) + "\r\n" + std::to_string(m) + " / " +
                     std::to_string(n) + " Wörtern im ZRB untergebracht!",
                 "Fertig!", MessageIcon::Information};
}

namespace {

// Keeps the messages of a layout that runs on a worker until the calling thread
// hands them on in the series' order.
class MessageRecorder : public MessageSink {
 public:
  void ShowMessage(const Message& message) override { messages.push_back(message); }
  std::vector<Message> messages;
};

// What one attempt left for the calling thread.
struct AttemptOutcome {
  bool Done = false;
  FillResult Fill;
  std::vector<Message> Messages;
  std::optional<Gitter> Grid;  // only kept when the attempt placed every word
};

// The attempts 0 .. versuchAnz-1 on worker threads. Workers take the attempts in
// order; once an attempt has placed every word, later attempts are not started.
class ParallelAttempts {
 public:
  ParallelAttempts(const Wortliste& liste, int breite, int hoehe, int versuchAnz, bool freiraum,
                   int threads, std::shared_ptr<const WortIndex> wortIndex)
      : liste_(liste),
        breite_(breite),
        hoehe_(hoehe),
        freiraum_(freiraum),
        wortIndex_(std::move(wortIndex)),
        outcomes_(static_cast<size_t>(versuchAnz)),
        stop_(versuchAnz) {
    pool_.emplace(threads);
    for (int t = 0; t < threads; ++t) pool_->Submit([this] { Work(); });
  }

  // Stops the workers that are still running and waits for them.
  ~ParallelAttempts() {
    stop_.store(0);
    pool_.reset();
  }

  // Waits for attempt l and takes its outcome. Rethrows a worker's failure.
  AttemptOutcome Take(int l) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return outcomes_[static_cast<size_t>(l)].Done || failure_; });
    if (failure_) std::rethrow_exception(failure_);
    return std::move(outcomes_[static_cast<size_t>(l)]);
  }

 private:
  void Work() {
    try {
      MessageRecorder recorder;
      Layout layout(liste_, breite_, hoehe_, freiraum_, &recorder, wortIndex_);
      for (;;) {
        const int l = next_.fetch_add(1);
        if (l >= stop_.load()) return;
        recorder.messages.clear();
        layout.ResetGrid();
        layout.PlaceStartWord(l);
        AttemptOutcome outcome;
        outcome.Fill = layout.FillGrid();
        outcome.Messages = std::move(recorder.messages);
        if (outcome.Fill.AllPlaced) {
          outcome.Grid = layout.Grid();
          int s = stop_.load();
          while (l + 1 < s && !stop_.compare_exchange_weak(s, l + 1)) {
          }
        }
        outcome.Done = true;
        {
          std::lock_guard lock(mutex_);
          outcomes_[static_cast<size_t>(l)] = std::move(outcome);
        }
        done_.notify_all();
      }
    } catch (...) {
      {
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
      }
      stop_.store(0);
      done_.notify_all();
    }
  }

  const Wortliste& liste_;
  const int breite_;
  const int hoehe_;
  const bool freiraum_;
  const std::shared_ptr<const WortIndex> wortIndex_;

  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<AttemptOutcome> outcomes_;
  std::exception_ptr failure_;
  std::atomic<int> next_{0};
  std::atomic<int> stop_;           // attempts from this number on are not needed
  std::optional<ThreadPool> pool_;  // last, so the workers end before the rest goes
};

int BestStartWord(const std::vector<int>& versuchsergebnis) {
  int max = 0;
  int best = 0;
  for (size_t k = 0; k < versuchsergebnis.size(); ++k) {
    if (versuchsergebnis[k] > max) {
      max = versuchsergebnis[k];
      best = static_cast<int>(k);
    }
  }
  return best;
}

}  // namespace

SeriesResult RunAttemptSeries(const Wortliste& liste, int breite, int hoehe, int versuchAnz,
                              bool freiraum, RunObserver& observer, int threads) {
  assert(versuchAnz >= 0 && versuchAnz <= liste.size() && !liste.empty());
  SeriesResult result;
  result.Total = liste.size();
  result.Versuchsergebnis.assign(static_cast<size_t>(versuchAnz) + 1, 0);

  auto wortIndex = std::make_shared<const WortIndex>(liste);
  const int workers = std::min(threads >= 1 ? threads : MachineThreads(), versuchAnz);
  std::optional<ParallelAttempts> parallel;
  if (workers >= 2)
    parallel.emplace(liste, breite, hoehe, versuchAnz, freiraum, workers, wortIndex);

  Layout layout(liste, breite, hoehe, freiraum, &observer, wortIndex);
  std::optional<Gitter> kept;  // a worker's layout that placed every word
  observer.SeriesStarted();
  // A failure inside the layout (out of memory in a worker) still hides the progress.
  SeriesEndGuard endOnFailure(observer);
  int startwort = 0;
  int m = 0;
  for (int l = 0; l <= versuchAnz; ++l) {
    observer.AttemptStarted(AttemptCaption(l, versuchAnz));
    if (observer.StopRequested()) {
      result.Cancelled = true;
      break;
    }
    FillResult fill;
    if (parallel && l < versuchAnz) {
      startwort = l;
      AttemptOutcome outcome = parallel->Take(l);
      for (const Message& message : outcome.Messages) observer.ShowMessage(message);
      fill = outcome.Fill;
      kept = std::move(outcome.Grid);
    } else {
      startwort = l < versuchAnz ? l : BestStartWord(result.Versuchsergebnis);
      layout.ResetGrid();
      layout.PlaceStartWord(startwort);
      fill = layout.FillGrid();
    }
    m = fill.Placed;
    if (fill.AllPlaced) {
      observer.ShowMessage(Message{kAllWordsUsed, "Velmor", MessageIcon::Information});
      result.AllPlaced = true;
      break;
    }
    result.Versuchsergebnis[l] = m;
  }
  parallel.reset();
  endOnFailure.Ended = true;
  observer.SeriesEnded();
  if (result.Cancelled) return result;

  result.Grid = kept ? std::move(*kept) : layout.Grid();
  result.Startwort = startwort;
  result.Placed = m;
  Message done = ResultMessage(liste.Wort[startwort], m, result.Total);
  if (m < result.Total) done.Details = LeftOutDetails(liste, LeftOutWords(liste, result.Grid));
  observer.ShowMessage(done);
  return result;
}

}  // namespace velmor
