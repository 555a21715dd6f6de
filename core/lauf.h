// The generation run behind the Start button: checks, word list, numbers, attempt
// series. The front end hands in the settings as they stand at the click and then
// shows the solution and writes the outputs from the finished puzzle.
#pragma once

#include <optional>
#include <string>

#include "gitter.h"
#include "message.h"
#include "observer.h"
#include "wortliste.h"

namespace velmor {

// The values of the settings window at the click, with the window's defaults.
struct RunSettings {
  std::string Quelldatei;         // txtDatei
  std::string TempDatei;          // txtTempFile
  std::string Breite = "20";      // txtBreite
  std::string Hoehe = "20";       // txtHoehe
  std::string VersuchAnz = "10";  // txtVersuchAnz
  bool Freiraum = false;          // chkVorNachFreiEnable ticked
  bool Html = true;               // chkHtml ticked
  bool HtmlPfadAktiv = true;      // txtHTML enabled
  std::string HtmlPfad;           // txtHTML
  bool Txt = true;                // chkTxt ticked
  bool TxtPfadAktiv = true;       // txtTxt enabled
  std::string TxtPfad;            // txtTxt
  bool OptPrint = true;           // optPrint selected
  bool OptOnline = false;         // optOnline selected
};

// The box that a path check found empty (or, for the source, naming no file).
enum class MissingPath { None, Quelldatei, Html, Txt };

// A finished puzzle: the kept layout and what the outputs need of it.
struct Puzzle {
  Wortliste liste;
  Gitter gitter;
  int Breite = 0;
  int Hoehe = 0;
  int startwort = 0;
  int m = 0;
  int n = 0;
};

struct RunOutcome {
  enum class Kind { Finished, MissingPath, Refused };
  Kind kind = Kind::Refused;
  MissingPath missing = MissingPath::None;  // Kind::MissingPath: beep, focus this box
  Message message;                          // Kind::Refused: show it, nothing was written
  std::optional<Puzzle> puzzle;             // Kind::Finished
};

// Limits of the puzzle size.
inline constexpr int kMinSize = 1;
inline constexpr int kMaxSize = 100;

// The path checks in their order; MissingPath::None when all pass.
MissingPath CheckPaths(const RunSettings& s);

// Runs the checks, builds the word list through the temporary file, reads the numbers
// and runs the attempt series, reporting through `observer`.
[[nodiscard]] RunOutcome GenerateRun(const RunSettings& settings, RunObserver& observer);

}  // namespace velmor
