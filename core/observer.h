// How a generation run reports to its front end while it works. The windows show
// the progress window and message boxes, velmor-cli prints, tests record.
#pragma once

#include <string>

#include "message.h"

namespace velmor {

class RunObserver : public MessageSink {
 public:
  // The attempt series begins: show the progress window.
  virtual void SeriesStarted() {}
  // A layout begins; `caption` is "l. Versuch von N Versuch(en)!".
  virtual void AttemptStarted(const std::string& caption) { (void)caption; }
  // Asked after each AttemptStarted: true ends the series at once (the user cancelled).
  virtual bool StopRequested() { return false; }
  // The series is over: hide the progress window (before the result message).
  virtual void SeriesEnded() {}
  // The run searched the size that holds every word (RunRequest::Passend) and uses
  // this one; `allPlaced` false: no size holds every word, this one places the most.
  virtual void SizeChosen(int breite, int hoehe, bool allPlaced) {
    (void)breite, (void)hoehe, (void)allPlaced;
  }
  // The compact layout's time limit (RunRequest::Zeit) ended its search before the
  // amount of search was done: the layout may differ on another machine.
  virtual void SearchCutShort() {}
  // The configured temporary file was taken or unsafe; the run uses `path` instead.
  virtual void TempFileUsed(const std::string& path) { (void)path; }
  // ShowMessage (from MessageSink): show and wait until the user confirms.
};

// Reports SeriesEnded when it goes without `Ended` set: a series that ends by an
// exception still hides the progress window. Set `Ended` before the normal report.
class SeriesEndGuard {
 public:
  explicit SeriesEndGuard(RunObserver& observer) : observer_(observer) {}
  ~SeriesEndGuard() {
    if (!Ended) observer_.SeriesEnded();
  }
  SeriesEndGuard(const SeriesEndGuard&) = delete;
  SeriesEndGuard& operator=(const SeriesEndGuard&) = delete;

  bool Ended = false;

 private:
  RunObserver& observer_;
};

}  // namespace velmor
