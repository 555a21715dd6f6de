// The Qt implementations of the platform services, used by the program.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "services.h"

class QPagedPaintDevice;
class QWidget;

namespace velmor::ui {

// "Text (*.txt)|*.txt|Alle (*.*)|*.*" as Qt name filters. A display text that does not
// show its pattern in brackets gets it appended, and several patterns separated by ";"
// are joined by blanks, as Qt expects. A dangling last display text is dropped.
QStringList QtNameFilters(const QString& filter);

// The suffix a save dialog adds to a name typed without one while `nameFilter` (one of
// QtNameFilters) is chosen: its first pattern's, "htm" for "HTML-Dateien (*.htm)";
// empty for a filter of all files ("*.*", "*") or one without a plain suffix.
QString DefaultSuffix(const QString& nameFilter);

// The margin (mm) a printed page keeps at least on every side: printers cut off what lies
// nearer the paper's edge, often more than their printable area claims.
inline constexpr double kMinMarginMm = 15;

// Prints `job` on `device` (the chosen printer, or a PDF writer) within margins of at
// least kMinMarginMm and never outside the printer's printable area; false when the
// device could not be painted on.
bool PrintOn(QPagedPaintDevice& device, const PrintJob& job);

// What the shell is asked to open: an address with a scheme as it is, anything else as
// a local file (relative paths taken from the current folder).
QUrl ShellUrl(const QString& urlOrPath);

class QtShellService : public ShellService {
 public:
  bool ShowWebsite(const QString& url) override;
  bool OpenTextFile(const QString& path) override;
};

class QtProgramStarter : public ProgramStarter {
 public:
  bool StartProgram(const QString& program, const QStringList& arguments) override;
};

// Every box opens over the owner (the settings window) in the program's font, centred
// on it and kept above it by the window manager; without an owner, over the active
// window. A message with Details shows them on request in a resizable box, Enter = OK.
class QtMessageBoxes : public MessageBoxes {
 public:
  void SetOwner(QWidget* owner) { owner_ = owner; }
  void Show(const Message& message) override;
  bool Ask(const Message& question) override;
  SaveChoice AskSave(const Message& question) override;

 private:
  QWidget* Parent() const;
  QPointer<QWidget> owner_;
};

class QtFileDialog : public FileDialog {
 public:
  FileDialogResult ShowOpen(const FileDialogRequest& request) override;
  FileDialogResult ShowSave(const FileDialogRequest& request) override;

 private:
  FileDialogResult ShowDialog(const FileDialogRequest& request, bool save);
  QString lastFolder_;  // where the previous use ended, for a proposal without a folder
};

class QtPrinter : public PrinterService {
 public:
  PrintResult Print(const PrintJob& job) override;
};

class QtBeeper : public BeeperService {
 public:
  void Beep() override;
};

// All of them together, as main() hands them to the windows.
class QtServices {
 public:
  Services All() { return Services{shell_, starter_, messages_, dialog_, printer_, beeper_}; }
  // The window the message boxes open over.
  void SetOwner(QWidget* owner) { messages_.SetOwner(owner); }

 private:
  QtShellService shell_;
  QtProgramStarter starter_;
  QtMessageBoxes messages_;
  QtFileDialog dialog_;
  QtPrinter printer_;
  QtBeeper beeper_;
};

}  // namespace velmor::ui
