// The generation run behind the Start button: checks, word list, numbers, attempt
// series. A front end hands in a plain request (the window builds it from its
// controls, velmor-cli from its options), gets the finished puzzle back, shows the
// solution and writes the outputs the request asks for.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "filesystem.h"
#include "fittingsize.h"
#include "marken.h"
#include "message.h"
#include "observer.h"
#include "puzzle.h"
#include "result.h"

namespace velmor {

// The outputs a run is asked for, each with its path. A wanted output with an empty
// path stops the run before anything is read (MissingPath).
struct OutputRequest {
  std::optional<std::string> Txt = std::string();   // the text puzzle
  std::optional<std::string> Html = std::string();  // the page
  bool Online = false;                              // the page for solving online, not for printing
  // The page for solving online: its two images inside as data URIs, one file to share.
  bool EineDatei = false;
  // The print extras, for the page for printing and the PDF alike:
  bool MitLoesung = false;    // the answer sheet on a page of its own
  bool MitWortliste = false;  // the answers in alphabetical order
  bool Sparsam = false;       // blocked cells light grey (ink saver)
  bool Einpassen = false;     // page for printing only: fitted to one A4 page (any extra fits it)
  std::optional<std::string> Loesung;  // the solution text (velmor-cli only)
  // The left-out entries as a word list (velmor-cli --fehlende); empty when all fit.
  std::optional<std::string> Fehlende;
  std::optional<std::string> Pdf;         // puzzle and clues as a PDF, the answers with MitLoesung
  std::optional<std::string> PdfLoesung;  // the answers alone as a PDF (--pdf-loesung)
  // The grid as a picture for worksheets, SVG or PNG by the path's suffix: empty with its
  // numbers (--bild), filled with the letters (--bild-loesung).
  std::optional<std::string> Bild;
  std::optional<std::string> BildLoesung;
  std::optional<std::string> Ipuz;     // the puzzle for other crossword apps (--ipuz)
  std::optional<std::string> Bericht;  // the run as a JSON report for scripts (--bericht)
};

// Everything a run needs, with the settings window's defaults. The numbers are the
// texts as typed; the run reads and checks them.
struct RunRequest {
  std::string Quelldatei;
  std::string TempDatei;  // empty: a file without a name of the run's own (velmor-cli)
  std::string Breite = "20";
  std::string Hoehe = "20";
  std::string VersuchAnz = "10";
  bool Freiraum = false;  // a free cell before and after every word
  // Beyond the settings window's own controls, all off by default:
  bool Passend = false;      // the smallest size of the Breite : Hoehe ratio holding every word
  bool Zuschneiden = false;  // empty rows and columns at the edges cut from every output
  // The compact layout (compactlayout.h) instead of the attempt series; VersuchAnz is still
  // read and checked but plays no part. Its numbers are checked with every run too.
  bool Kompakt = false;
  int Variante = 1;       // another variant, another compact layout; 1..kMaxVariante
  long long Aufwand = 0;  // work steps of the compact search, up to kMaxAufwand; 0: kDefaultAufwand
  double Zeit = 0;        // upper limit of the compact search in seconds, up to kMaxZeit; 0: none
  // A Schwedenrätsel: the compact search (whatever Kompakt says) with a clue cell for
  // every word; refused with Freiraum.
  bool Schweden = false;
  RaetselOptionen Raetsel;  // Lösungswort, spelling of the answers, given letters
  std::string Titel;        // the puzzle's title as typed (titel.h); empty: kDefaultTitle
  OutputRequest Ausgaben;
};

// The box that a path check found empty (or, for the source, naming no file).
enum class MissingPath { None, Quelldatei, Html, Txt };

// Why a run ended without a puzzle. Nothing was written either way.
struct RunStop {
  MissingPath Missing = MissingPath::None;  // not None: beep and focus this box
  Message Reason;                           // Missing == None: show this message
  bool Cancelled = false;                   // the user stopped the series (Reason: "Abgebrochen")
};

inline constexpr const char* kCancelled = "Abgebrochen";

// A width or height box ("Breite", "Höhe" as `name`) read and checked as a run does.
Result<int> ReadCheckedSize(const std::string& text, const char* name);

// The path checks in their order; MissingPath::None when all pass.
MissingPath CheckPaths(const RunRequest& request, FileSystem& fs = SystemFileSystem());

// Runs the checks, builds the word list through the temporary file, reads the numbers
// and runs the attempt series, reporting through `observer`. A failure inside the
// series (a worker thread's exception) ends the run with a message like any refusal.
Result<Puzzle, RunStop> GenerateRun(const RunRequest& request, RunObserver& observer,
                                    FileSystem& fs = SystemFileSystem());

// Thrown by the `progress` of FindRunSize to stop the search (the user cancelled):
// FindRunSize then ends with a cancelled RunStop.
struct SearchCancelled {};

// The size search alone (the settings window's "Passende Größe suchen"): the source and
// the numbers are read and checked as GenerateRun does for a Passend run, then the
// smallest size of the Breite : Hoehe ratio holding every word is searched. The
// outputs are neither checked nor written. `progress` hears each size before it is
// tried; a failure inside the search ends it with a message like any refusal.
Result<FittingSize, RunStop> FindRunSize(
    const RunRequest& request, RunObserver& observer,
    const std::function<void(int breite, int hoehe)>& progress = {},
    FileSystem& fs = SystemFileSystem());

}  // namespace velmor
