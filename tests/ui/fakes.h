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
  bool ShowWebsite(const QString& url) override {
    Websites.push_back(url);
    if (OnOpen) OnOpen(url);
    return OpenSucceeds;
  }
  bool OpenTextFile(const QString& path) override {
    TextFiles.push_back(path);
    if (OnOpen) OnOpen(path);
    return OpenSucceeds;
  }
  QStringList Websites;
  QStringList TextFiles;
  bool OpenSucceeds = true;  // false: the desktop has no program for the file
  // Runs after each call is recorded (a test may throw from it).
  std::function<void(const QString&)> OnOpen;
};

class FakeStarter : public ProgramStarter {
 public:
  bool StartProgram(const QString& program, const QStringList& arguments) override {
    Started.push_back({program, arguments});
    return StartSucceeds;
  }
  std::vector<std::pair<QString, QStringList>> Started;
  bool StartSucceeds = true;
};

class FakeMessageBoxes : public MessageBoxes {
 public:
  void Show(const Message& message) override {
    Shown.push_back(message);
    if (OnShow) OnShow(message);
  }
  bool Ask(const Message& question) override {
    Asked.push_back(question);
    if (OnAsk) OnAsk(question);
    if (Replies.empty()) return false;
    const bool reply = Replies.front();
    Replies.pop_front();
    return reply;
  }
  SaveChoice AskSave(const Message& question) override {
    Asked.push_back(question);
    if (OnAsk) OnAsk(question);
    if (SaveReplies.empty()) return SaveChoice::Cancel;
    const SaveChoice reply = SaveReplies.front();
    SaveReplies.pop_front();
    return reply;
  }
  std::vector<Message> Shown;
  // Runs while the box would be open (the test looks at the windows then).
  std::function<void(const Message&)> OnShow;
  std::vector<Message> Asked;
  std::deque<bool> Replies;  // the answers to the questions in turn; none left: Nein
  std::function<void(const Message&)> OnAsk;
  std::deque<SaveChoice> SaveReplies;  // the answers to AskSave in turn; none left: Abbrechen
};

class FakeFileDialog : public FileDialog {
 public:
  struct Call {
    bool Save = false;
    FileDialogRequest Request;
  };
  FileDialogResult ShowOpen(const FileDialogRequest& request) override {
    return Answer(false, request);
  }
  FileDialogResult ShowSave(const FileDialogRequest& request) override {
    return Answer(true, request);
  }
  std::vector<Call> Calls;
  std::deque<FileDialogResult> Answers;  // empty: the user cancels
  // Runs while the dialog would be open.
  std::function<void(const Call&)> OnShow;

 private:
  FileDialogResult Answer(bool save, const FileDialogRequest& request) {
    Calls.push_back(Call{save, request});
    if (OnShow) OnShow(Calls.back());
    if (Answers.empty()) return FileDialogResult(std::nullopt);
    FileDialogResult r = Answers.front();
    Answers.pop_front();
    return r;
  }
};

class FakePrinter : public PrinterService {
 public:
  PrintResult Print(const PrintJob& job) override {
    Jobs.push_back(job);
    if (OnPrint) OnPrint(job);
    return Answer;
  }
  std::vector<PrintJob> Jobs;                    // every call, also a cancelled or failed one
  std::function<void(const PrintJob&)> OnPrint;  // runs while the printer dialog would be open
  PrintResult Answer = PrintOutcome::Printed;
};

class FakeBeeper : public BeeperService {
 public:
  void Beep() override { ++Beeps; }
  int Beeps = 0;
};

struct FakeServices {
  FakeShell Shell;
  FakeStarter Starter;
  FakeMessageBoxes Messages;
  FakeFileDialog Dialog;
  FakePrinter Printer;
  FakeBeeper Beeper;
  Services All() { return Services{Shell, Starter, Messages, Dialog, Printer, Beeper}; }
};

inline FileDialogResult Chosen(const QString& path) { return FileDialogResult(path); }

inline FileDialogResult DialogFailed(const Message& m) { return FileDialogResult(m); }

}  // namespace velmor::ui::test
