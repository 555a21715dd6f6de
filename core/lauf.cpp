/*
 * Carries one puzzle run from raw settings text to a finished puzzle, a missing path or a refusal
 * message. The checks go from paths to word list to numbers, and the first one that fails ends the
 * run, so its message is the one the user sees. The attempt series starts only after the checks
 * pass, and its result is moved together with the word list into the outcome.
 */
#include "lauf.h"

#include <filesystem>

#include "text.h"
#include "versuchsreihe.h"
#include "zahl.h"

namespace velmor {

namespace {

RunOutcome Refuse(Message m) {
  RunOutcome o;
  o.kind = RunOutcome::Kind::Refused;
  o.message = std::move(m);
  return o;
}

// The error_code overloads return false on a failed lookup instead of throwing, so a path that
// cannot be looked up counts as missing.
bool SourceExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec) &&
         !std::filesystem::is_directory(path, ec);
}

// Writes `out` only on success; an empty optional means the text was read. The range is left to
// CheckSize, so text that is no number and a number out of range get different messages.
std::optional<Message> ReadSize(const std::string& text, const char* name, int& out) {
  const auto v = ParseRoundedHalfEven(text);
  if (!v) {
    return ErrorMessage(std::string("Die ") + name + " \"" + text +
                        "\" ist keine gültige Zahl. Bitte eine ganze Zahl von " +
                        std::to_string(kMinSize) + " bis " + std::to_string(kMaxSize) +
                        " eingeben.");
  }
  out = *v;
  return std::nullopt;
}

std::optional<Message> CheckSize(int value, const char* name) {
  if (value < kMinSize || value > kMaxSize) {
    return ErrorMessage(std::string("Die ") + name + " muss zwischen " + std::to_string(kMinSize) +
                        " und " + std::to_string(kMaxSize) +
                        " liegen (eingegeben: " + std::to_string(value) + ").");
  }
  return std::nullopt;
}

// Smallest width at which a start word of `len` letters starts in column -1 or later.
int MinWidthFor(int len) {
  // Halving rounds down, so len 7 needs b / 2 >= 2 and gives 4; a len up to 3 already fits at
  // width 1.
  int b = 1;
  while (b / 2 - len / 2 < -1) ++b;
  return b;
}

}  // namespace

// Output paths are only tested for being empty, and only while their box is active.
MissingPath CheckPaths(const RunSettings& s) {
  if (!SourceExists(s.Quelldatei)) return MissingPath::Quelldatei;
  if (s.HtmlPfadAktiv && s.HtmlPfad.empty()) return MissingPath::Html;
  if (s.TxtPfadAktiv && s.TxtPfad.empty()) return MissingPath::Txt;
  return MissingPath::None;
}

RunOutcome GenerateRun(const RunSettings& s, RunObserver& observer) {
  if (const MissingPath missing = CheckPaths(s); missing != MissingPath::None) {
    RunOutcome o;
    o.kind = RunOutcome::Kind::MissingPath;
    o.missing = missing;
    return o;
  }

  auto liste = ReadWordList(s.Quelldatei, s.TempDatei);
  if (!liste) return Refuse(liste.error());
  const int n = liste->size();

  int breite = 0;
  int hoehe = 0;
  if (auto e = ReadSize(s.Breite, "Breite", breite)) return Refuse(*e);
  if (auto e = ReadSize(s.Hoehe, "Höhe", hoehe)) return Refuse(*e);
  const auto versuche = ParseRoundedDown(s.VersuchAnz);
  if (!versuche) {
    return Refuse(ErrorMessage("Die Anzahl an Versuchen \"" + s.VersuchAnz +
                               "\" ist keine gültige Zahl. Bitte eine ganze Zahl ab 0 eingeben."));
  }
  const int versuchAnz = *versuche;

  if (auto e = CheckSize(breite, "Breite")) return Refuse(*e);
  if (auto e = CheckSize(hoehe, "Höhe")) return Refuse(*e);
  if (versuchAnz < 0) {
    return Refuse(ErrorMessage("Die Anzahl an Versuchen darf nicht negativ sein (eingegeben: " +
                               std::to_string(versuchAnz) + ")."));
  }
  if (auto st = CheckAttempts(n, versuchAnz); !st) return Refuse(st.error());
  // Must come before the width check, whose message reads Wort[0].
  if (n == 0) {
    return Refuse(ErrorMessage("Die Quelldatei \"" + s.Quelldatei +
                               "\" enthält keine Wörter. Jede Zeile muss die Form "
                               "Wort;Beschreibung haben."));
  }
  const int longest = liste->MaxLength();
  // Same start column as in Layout::PlaceStartWord. At width 10 a word of 13 letters starts at 5 -
  // 6 = -1 and passes; 14 letters give -2, and the message asks for width 12.
  if (breite / 2 - longest / 2 < -1) {
    std::u32string wort = liste->Wort[0];
    if (wort.size() > 40) wort = wort.substr(0, 40) + U"…";
    const int minBreite = MinWidthFor(longest);
    return Refuse(
        ErrorMessage("Das längste Wort \"" + ToUtf8(wort) + "\" hat " + std::to_string(longest) +
                     " Buchstaben und passt nicht in die Breite " + std::to_string(breite) + ". " +
                     (minBreite <= kMaxSize
                          ? "Die Breite muss mindestens " + std::to_string(minBreite) + " sein."
                          : "Es ist für jede mögliche Breite (höchstens " +
                                std::to_string(kMaxSize) + ") zu lang.")));
  }

  SeriesResult series = RunAttemptSeries(*liste, breite, hoehe, versuchAnz, s.Freiraum, observer);

  Puzzle p;
  // The series takes the list as an argument, so it can be moved away only now.
  p.liste = std::move(*liste);
  p.gitter = std::move(series.gitter);
  p.Breite = breite;
  p.Hoehe = hoehe;
  p.startwort = series.startwort;
  p.m = series.m;
  p.n = series.n;
  RunOutcome o;
  o.kind = RunOutcome::Kind::Finished;
  o.puzzle = std::move(p);
  return o;
}

}  // namespace velmor
