// Recording fakes of the platform services for the window tests: nothing opens, waits
// for a person or makes a sound; every call is recorded, and the answers of the file
// dialog and the printer are set by the test.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "services.h"

namespace velmor::ui::test {

class FakeShell : public ShellService {
 public:
  void ShowWebsite(const QString& url) override { websites.push_back(url); }
  void OpenTextFile(const QString& path) override { textFiles.push_back(path); }
  QStringList websites;
  QStringList textFiles;
};

class FakeStarter : public ProgramStarter {
 public:
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    started.push_back({program, arguments});
    return startSucceeds;
  }
  std::vector<std::pair<QString, QStringList>> started;
  bool startSucceeds = true;
};

class FakeMessageBoxes : public MessageBoxes {
 public:
  void Show(const Message& message) override {
    shown.push_back(message);
    if (onShow) onShow(message);
  }
  std::vector<Message> shown;
  // Runs while the box would be open (the test looks at the windows then).
  std::function<void(const Message&)> onShow;
};

class FakeFileDialog : public FileDialog {
 public:
  struct Call {
    bool save = false;
    FileDialogRequest request;
  };
  FileDialogResult ShowOpen(const FileDialogRequest& request) override {
    return Answer(false, request);
  }
  FileDialogResult ShowSave(const FileDialogRequest& request) override {
    return Answer(true, request);
  }
  std::vector<Call> calls;
  std::deque<FileDialogResult> answers;  // empty: the user cancels

 private:
  FileDialogResult Answer(bool save, const FileDialogRequest& request) {
    calls.push_back(Call{save, request});
    if (answers.empty()) return FileDialogResult{FileDialogResult::Kind::Cancelled, {}, {}};
    FileDialogResult r = answers.front();
    answers.pop_front();
    return r;
  }
};

class FakePrinter : public Printer {
 public:
  PrintResult Print(const PrintJob& job) override {
    jobs.push_back(job);
    return answer;
  }
  std::vector<PrintJob> jobs;  // every call, also a cancelled or failed one
  PrintResult answer{PrintResult::Kind::Printed, {}};
};

class FakeBeeper : public Beeper {
 public:
  void Beep() override { ++beeps; }
  int beeps = 0;
};

struct FakeServices {
  FakeShell shell;
  FakeStarter starter;
  FakeMessageBoxes messages;
  FakeFileDialog dialog;
  FakePrinter printer;
  FakeBeeper beeper;
  Services services() { return Services{shell, starter, messages, dialog, printer, beeper}; }
};

inline FileDialogResult Chosen(const QString& path) {
  return FileDialogResult{FileDialogResult::Kind::Accepted, path, {}};
}

inline FileDialogResult DialogFailed(const Message& m) {
  return FileDialogResult{FileDialogResult::Kind::Failed, {}, m};
}

}  // namespace velmor::ui::test
