// The platform services that the windows use, each behind a small interface.
//
// The program passes the Qt implementations (qtservices.h) to the windows' constructors;
// the window tests pass recording fakes. No window talks to the desktop, a dialog, the
// printer or the speaker in any other way.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "message.h"
#include "result.h"

class QPainter;
class QRectF;

namespace velmor::ui {

// The desktop shell. Both calls return at once: false when the desktop said at once
// that it cannot open the file or address (no program for it, no desktop to ask);
// whether the program it started shows it is not reported.
class ShellService {
 public:
  virtual ~ShellService() = default;
  // The desktop's "open" for a file path, a web address or a mailto: link.
  virtual bool ShowWebsite(const QString& url) = 0;
  // Opens a text file with the desktop's program for text files.
  virtual bool OpenTextFile(const QString& path) = 0;
};

// Starts other programs without waiting for them.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // False when the program could not be started.
  virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
};

// Modal message boxes: a message with an OK button, or a question.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the text with its title and icon (and its details, when it has them, on
  // request) and returns once the user has confirmed.
  virtual void Show(const Message& message) = 0;
  // Asks the question in `question` with the buttons Ja and Nein (Ja preselected, Esc
  // is Nein); true for Ja.
  virtual bool Ask(const Message& question) = 0;
  // Asks what becomes of unsaved changes, with the buttons Speichern, Verwerfen and
  // Abbrechen (Speichern preselected, Esc is Abbrechen).
  enum class SaveChoice { Save, Discard, Cancel };
  virtual SaveChoice AskSave(const Message& question) = 0;
};

struct FileDialogRequest {
  QString Title;
  // Pairs of display text and pattern, all separated by "|":
  // "Textdateien (*.txt)|*.txt|Alle Dateien (*.*)|*.*". The first entry is preselected.
  QString Filter;
  // The proposed file name (may be empty). The dialog starts with it.
  QString FileName;
  // A save dialog adds the chosen filter's suffix to a name typed without one. Off for
  // the settings window's pickers and Save As, which use a name exactly as typed.
  bool AddSuffix = false;
};

// The full path as chosen, nullopt when the user cancelled,
// or, when the dialog failed, what to tell the user.
using FileDialogResult = Result<std::optional<QString>>;

// The file dialog `dlgDatei` shared by the settings window and the solution window.
// An open dialog does not demand that the file exists and adds no extension; a save
// dialog asks before an existing file is chosen and adds the suffix of the chosen
// filter to a name without one.
class FileDialog {
 public:
  virtual ~FileDialog() = default;
  virtual FileDialogResult ShowOpen(const FileDialogRequest& request) = 0;
  virtual FileDialogResult ShowSave(const FileDialogRequest& request) = 0;
};

struct PrintJob {
  QStringList Lines;  // one below the other from the top left; a full page goes on on the next
  QString FontName;
  int PointSize = 12;
  // When set, one page drawn by it instead of the lines; `area` is the part of the page
  // within the margins, in the painter's coordinates.
  std::function<void(QPainter& painter, const QRectF& area)> Page;
};

enum class PrintOutcome { Printed, Cancelled };
// What became of a print job, or, when printing failed, what to tell the user.
using PrintResult = Result<PrintOutcome>;

// The printer: shows the printer dialog, then prints the job on the chosen printer
// (or into a PDF file when the user chose that).
class PrinterService {
 public:
  virtual ~PrinterService() = default;
  virtual PrintResult Print(const PrintJob& job) = 0;
};

class BeeperService {
 public:
  virtual ~BeeperService() = default;
  virtual void Beep() = 0;
};

// Everything a window may need; the objects outlive the windows.
struct Services {
  ShellService& Shell;
  ProgramStarter& Starter;
  MessageBoxes& Messages;
  FileDialog& dlgDatei;
  PrinterService& Printer;
  BeeperService& Beeper;
};

}  // namespace velmor::ui
