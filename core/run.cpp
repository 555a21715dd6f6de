#include "run.h"

#include <chrono>
#include <exception>
#include <new>
#include <sstream>

#include "attemptseries.h"
#include "compactlayout.h"
#include "parsenumber.h"
#include "schweden.h"
#include "text.h"
#include "titel.h"
#include "trimmed.h"

namespace velmor {

namespace {

constexpr const char* kSeriesFailed = "Das Rätsel konnte nicht erstellt werden: ";
constexpr const char* kSearchFailed = "Die passende Größe konnte nicht gesucht werden: ";

RunStop Refusal(Message m) { return RunStop{MissingPath::None, std::move(m)}; }

// Inside a catch block: what escaped the series (a worker thread's exception) as the
// refusal "<lead><reason>".
RunStop EscapedFailure(const char* lead) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return Refusal(ErrorMessage(lead + std::string("Es ist nicht genug Speicher frei.")));
  } catch (const std::exception& e) {
    return Refusal(ErrorMessage(lead + std::string(e.what())));
  } catch (...) {
    return Refusal(ErrorMessage(lead + std::string("Unbekannter Fehler.")));
  }
}

bool SourceExists(const std::string& path, FileSystem& fs) {
  const FileKind kind = fs.Stat(path).Kind;
  return !path.empty() && kind != FileKind::Missing && kind != FileKind::Directory;
}

Result<int> ReadSize(const std::string& text, const char* name) {
  const auto v = ParseRoundedHalfEven(text);
  if (!v) {
    return ErrorMessage(std::string("Die ") + name + " \"" + text +
                        "\" ist keine gültige Zahl. Bitte eine ganze Zahl von " +
                        std::to_string(kMinSize) + " bis " + std::to_string(kMaxSize) +
                        " eingeben.");
  }
  return static_cast<int>(*v);
}

Status CheckSize(int value, const char* name) {
  if (value < kMinSize || value > kMaxSize) {
    return ErrorMessage(std::string("Die ") + name + " muss zwischen " + std::to_string(kMinSize) +
                        " und " + std::to_string(kMaxSize) +
                        " liegen (eingegeben: " + std::to_string(value) + ").");
  }
  return Ok{};
}

// Seconds as a message shows them: "0,5", "-1", "nan".
std::string SecondsText(double seconds) {
  std::ostringstream os;
  os << seconds;
  std::string text = os.str();
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

// The compact search's numbers, which the front ends hand in already read.
Status CheckCompactNumbers(const RunRequest& r) {
  if (r.Variante < 1 || r.Variante > kMaxVariante) {
    return ErrorMessage("Die Variante muss zwischen 1 und " + std::to_string(kMaxVariante) +
                        " liegen (eingegeben: " + std::to_string(r.Variante) + ").");
  }
  if (r.Aufwand < 0 || r.Aufwand > kMaxAufwand) {
    return ErrorMessage("Der Aufwand muss zwischen 1 und " + std::to_string(kMaxAufwand) +
                        " Suchschritten liegen (eingegeben: " + std::to_string(r.Aufwand) + ").");
  }
  if (!(r.Zeit >= 0 && r.Zeit <= kMaxZeit)) {
    return ErrorMessage("Die Suchzeit muss über 0 und höchstens " + std::to_string(kMaxZeit) +
                        " Sekunden betragen (eingegeben: " + SecondsText(r.Zeit) + ").");
  }
  return Ok{};
}

// The numbers of a run, read and checked.
struct Numbers {
  int Breite = 0;
  int Hoehe = 0;
  int VersuchAnz = 0;
};

// Reads the three number texts, then checks them against each other and the list:
// first every text must be a number, then each must be in its range; the compact
// search's numbers come last.
Result<Numbers> ReadNumbers(const RunRequest& r, const Wortliste& liste) {
  auto breite = ReadSize(r.Breite, "Breite");
  if (!breite) return breite.error();
  auto hoehe = ReadSize(r.Hoehe, "Höhe");
  if (!hoehe) return hoehe.error();
  const auto versuche = ParseRoundedDown(r.VersuchAnz);
  if (!versuche) {
    return ErrorMessage("Die Anzahl an Versuchen \"" + r.VersuchAnz +
                        "\" ist keine gültige Zahl. Bitte eine ganze Zahl ab 0 eingeben.");
  }
  const Numbers n{*breite, *hoehe, *versuche};

  if (Status st = CheckSize(n.Breite, "Breite"); !st) return st.error();
  if (Status st = CheckSize(n.Hoehe, "Höhe"); !st) return st.error();
  if (n.VersuchAnz < 0) {
    return ErrorMessage("Die Anzahl an Versuchen darf nicht negativ sein (eingegeben: " +
                        std::to_string(n.VersuchAnz) + ").");
  }
  if (Status st = CheckAttempts(liste.size(), n.VersuchAnz); !st) return st.error();
  if (Status st = CheckCompactNumbers(r); !st) return st.error();
  return n;
}

// The list must hold a word, and its longest word must fit the width.
Status CheckList(const Wortliste& liste, const RunRequest& r, int breite) {
  if (liste.empty()) {
    return ErrorMessage("Die Quelldatei \"" + r.Quelldatei +
                        "\" enthält keine Wörter. Jede Zeile muss die Form "
                        "Wort;Beschreibung haben.");
  }
  const int longest = liste.MaxLength();
  // The start word lies in the middle row; a longer word would stick out of the puzzle
  // and lose its number and clue.
  if (longest <= breite) return Ok{};
  std::u32string wort = liste.Wort[0];
  if (wort.size() > 40) wort = wort.substr(0, 40) + U"…";
  const int minBreite = longest;
  return ErrorMessage("Das längste Wort \"" + ToUtf8(wort) + "\" hat " + std::to_string(longest) +
                      " Buchstaben und passt nicht in die Breite " + std::to_string(breite) + ". " +
                      (minBreite <= kMaxSize
                           ? "Die Breite muss mindestens " + std::to_string(minBreite) + " sein."
                           : "Es ist für jede mögliche Breite (höchstens " +
                                 std::to_string(kMaxSize) + ") zu lang."));
}

// The compact search's options; the time limit counts from `start`, the run's
// beginning, for the size search and the layout together.
CompactOptions CompactOptionsOf(const RunRequest& r, std::chrono::steady_clock::time_point start) {
  CompactOptions o;
  o.Variante = r.Variante;
  o.Aufwand = r.Aufwand;
  o.Zeit = r.Zeit;
  o.Schweden = r.Schweden;
  if (r.Zeit > 0) {
    o.Frist = start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                          std::chrono::duration<double>(r.Zeit));
  }
  return o;
}

// The word list through the run's temporary file, which is gone again afterwards.
Result<Wortliste> ReadList(const RunRequest& r, RunObserver& observer, FileSystem& fs) {
  const bool mehrwort = r.Raetsel.Schrift.Mehrwort;
  if (r.TempDatei.empty()) {
    auto temp = RunTempFile::Unnamed(fs);
    if (!temp) return temp.error();
    return ReadWordList(r.Quelldatei, *temp, fs, mehrwort);
  }
  // Checked before the file is taken, which empties it.
  if (fs.Stat(r.Quelldatei).SameFile(fs.Stat(r.TempDatei))) {
    return ReadWordList(r.Quelldatei, r.TempDatei, fs);  // refuses with its message
  }
  auto temp = RunTempFile::Acquire(r.TempDatei, fs);
  if (!temp) return temp.error();
  if (temp->Path() != r.TempDatei) observer.TempFileUsed(temp->Path());
  return ReadWordList(r.Quelldatei, *temp, fs, mehrwort);
}

// Passes every report on, but holds the messages back while `Hold` is set: a run with a
// Lösungswort can still be refused after its series, and then the series' "Fertig!"
// must not have been shown. Release shows the held ones in order, Drop forgets them.
class HeldMessages : public RunObserver {
 public:
  HeldMessages(RunObserver& inner, bool hold) : inner_(inner), hold_(hold) {}
  void SeriesStarted() override { inner_.SeriesStarted(); }
  void AttemptStarted(const std::string& caption) override { inner_.AttemptStarted(caption); }
  bool StopRequested() override { return inner_.StopRequested(); }
  void SeriesEnded() override { inner_.SeriesEnded(); }
  void SizeChosen(int breite, int hoehe, bool allPlaced) override {
    inner_.SizeChosen(breite, hoehe, allPlaced);
  }
  void SearchCutShort() override { inner_.SearchCutShort(); }
  void TempFileUsed(const std::string& path) override { inner_.TempFileUsed(path); }
  void ShowMessage(const Message& m) override {
    if (hold_) {
      held_.push_back(m);
    } else {
      inner_.ShowMessage(m);
    }
  }
  void Release() {
    for (const Message& m : held_) inner_.ShowMessage(m);
    held_.clear();
  }
  void Drop() { held_.clear(); }
  // Adds a line to the details of the held message titled `titel`.
  void AddDetails(const std::string& titel, const std::string& line) {
    for (Message& m : held_) {
      if (m.Title != titel) continue;
      if (!m.Details.empty() && m.Details.back() != '\n') m.Details += '\n';
      m.Details += line + "\n";
    }
  }

 private:
  RunObserver& inner_;
  bool hold_;
  std::vector<Message> held_;
};

// The options a Schwedenrätsel cannot honour.
Status CheckSchweden(const RunRequest& r) {
  if (r.Schweden && r.Freiraum) {
    return ErrorMessage(
        "Ein Schwedenrätsel lässt sich nicht mit Freiraum legen: Die Hinweisfelder trennen die "
        "Wörter schon. Bitte den Freiraum ausschalten.");
  }
  return Ok{};
}

// A Schwedenrätsel of a fixed size needs room for a word with its clue cell: beside it
// in its row or column, or in the row above or the column to its left.
Status CheckSchwedenSize(const Wortliste& liste, int breite, int hoehe) {
  for (const std::u32string& w : liste.Wort) {
    const int len = static_cast<int>(w.size());
    if (len == 0) continue;
    if (len + 1 <= breite || len + 1 <= hoehe || (len <= breite && hoehe >= 2) ||
        (len <= hoehe && breite >= 2)) {
      return Ok{};
    }
  }
  return ErrorMessage("Das Rätsel ist für ein Schwedenrätsel zu klein (" + std::to_string(breite) +
                      " x " + std::to_string(hoehe) +
                      "): Kein Wort findet darin mit seinem Hinweisfeld Platz.");
}

// The puzzle maker's options that can be refused before the list is read.
Status CheckOptions(const RaetselOptionen& o) {
  if (!o.Loesungswort.empty() && SpellSolutionWord(o.Loesungswort, o.Schrift).empty()) {
    return ErrorMessage("Das Lösungswort \"" + o.Loesungswort +
                        "\" enthält keinen Buchstaben. Bitte ein Wort eingeben.");
  }
  if (o.Vorgaben.Art == VorgabeArt::Prozent &&
      (o.Vorgaben.Prozent < kMinVorgabeProzent || o.Vorgaben.Prozent > kMaxVorgabeProzent)) {
    return ErrorMessage(
        "Der Anteil vorgegebener Buchstaben muss zwischen " + std::to_string(kMinVorgabeProzent) +
        " und " + std::to_string(kMaxVorgabeProzent) +
        " Prozent liegen (eingegeben: " + std::to_string(o.Vorgaben.Prozent) + ").");
  }
  return Ok{};
}

}  // namespace

Result<int> ReadCheckedSize(const std::string& text, const char* name) {
  auto value = ReadSize(text, name);
  if (!value) return value;
  if (Status st = CheckSize(*value, name); !st) return st.error();
  return value;
}

MissingPath CheckPaths(const RunRequest& r, FileSystem& fs) {
  if (!SourceExists(r.Quelldatei, fs)) return MissingPath::Quelldatei;
  if (r.Ausgaben.Html && r.Ausgaben.Html->empty()) return MissingPath::Html;
  if (r.Ausgaben.Txt && r.Ausgaben.Txt->empty()) return MissingPath::Txt;
  return MissingPath::None;
}

Result<Puzzle, RunStop> GenerateRun(const RunRequest& r, RunObserver& observer, FileSystem& fs) {
  const auto start = std::chrono::steady_clock::now();
  if (const MissingPath missing = CheckPaths(r, fs); missing != MissingPath::None) {
    return RunStop{missing, {}};
  }
  if (Status st = CheckOptions(r.Raetsel); !st) return Refusal(st.error());
  if (Status st = CheckSchweden(r); !st) return Refusal(st.error());
  auto titel = ReadTitle(r.Titel);
  if (!titel) return Refusal(titel.error());
  auto liste = ReadList(r, observer, fs);
  if (!liste) return Refusal(liste.error());
  ApplySpelling(*liste, r.Raetsel.Schrift);
  auto numbers = ReadNumbers(r, *liste);
  if (!numbers) return Refusal(numbers.error());
  // A searched size starts at the longest word's length.
  if (Status st = CheckList(*liste, r, r.Passend ? kMaxSize : numbers->Breite); !st) {
    return Refusal(st.error());
  }
  if (r.Schweden && !r.Passend) {
    if (Status st = CheckSchwedenSize(*liste, numbers->Breite, numbers->Hoehe); !st) {
      return Refusal(st.error());
    }
  }
  const bool kompakt = r.Kompakt || r.Schweden;
  // A Schwedenrätsel's result message gets the fill of the finished grid.
  HeldMessages messages(observer, !r.Raetsel.Loesungswort.empty() || r.Schweden);
  SeriesResult series;
  try {
    CompactOptions compact = CompactOptionsOf(r, start);
    FittingSize fit;
    if (r.Passend) {
      fit = kompakt ? FindCompactFittingSize(*liste, r.Freiraum, numbers->Breite, numbers->Hoehe,
                                             compact)
                    : FindFittingSize(*liste, numbers->VersuchAnz, r.Freiraum, numbers->Breite,
                                      numbers->Hoehe);
      numbers->Breite = fit.Breite;
      numbers->Hoehe = fit.Hoehe;
      // A search that the time limit ended does not know that no size holds every word;
      // the layout's SearchCutShort says what happened.
      messages.SizeChosen(fit.Breite, fit.Hoehe, fit.AllPlaced || fit.CutShort);
      // The layout never places fewer words than the size search found there.
      if (fit.Layout) compact.Bisher = &*fit.Layout;
    }
    series = kompakt ? RunCompactLayout(*liste, numbers->Breite, numbers->Hoehe, r.Freiraum,
                                        compact, messages)
                     : RunAttemptSeries(*liste, numbers->Breite, numbers->Hoehe,
                                        numbers->VersuchAnz, r.Freiraum, messages);
  } catch (...) {
    return EscapedFailure(kSeriesFailed);
  }

  if (series.Cancelled) {
    messages.Release();
    return RunStop{MissingPath::None, Message(kCancelled, "Velmor", MessageIcon::Information),
                   true};
  }

  Puzzle p;
  if (!titel->empty()) p.Titel = std::move(*titel);
  p.Quelldatei = r.Quelldatei;
  p.Words = std::move(*liste);
  p.Grid = std::move(series.Grid);
  p.Startwort = series.Startwort;
  p.Placed = series.Placed;
  p.Total = series.Total;
  if (r.Zuschneiden) p = Trimmed(p);
  if (r.Raetsel.Any()) {
    auto marks = MarkPuzzle(p.Grid, p.Words, r.Raetsel);
    if (!marks) {
      messages.Drop();
      return Refusal(marks.error());
    }
    p.Marks = std::move(*marks);
  }
  if (r.Schweden) messages.AddDetails("Fertig!", FillText(p.Grid));
  messages.Release();
  return p;
}

Result<FittingSize, RunStop> FindRunSize(const RunRequest& r, RunObserver& observer,
                                         const std::function<void(int, int)>& progress,
                                         FileSystem& fs) {
  const auto start = std::chrono::steady_clock::now();
  if (!SourceExists(r.Quelldatei, fs)) return RunStop{MissingPath::Quelldatei, {}};
  if (Status st = CheckSchweden(r); !st) return Refusal(st.error());
  auto liste = ReadList(r, observer, fs);
  if (!liste) return Refusal(liste.error());
  ApplySpelling(*liste, r.Raetsel.Schrift);
  auto numbers = ReadNumbers(r, *liste);
  if (!numbers) return Refusal(numbers.error());
  if (Status st = CheckList(*liste, r, kMaxSize); !st) return Refusal(st.error());
  try {
    if (r.Kompakt || r.Schweden) {
      return FindCompactFittingSize(*liste, r.Freiraum, numbers->Breite, numbers->Hoehe,
                                    CompactOptionsOf(r, start), progress);
    }
    return FindFittingSize(*liste, numbers->VersuchAnz, r.Freiraum, numbers->Breite, numbers->Hoehe,
                           progress);
  } catch (const SearchCancelled&) {
    return RunStop{MissingPath::None, Message(kCancelled, "Velmor", MessageIcon::Information),
                   true};
  } catch (...) {
    return EscapedFailure(kSearchFailed);
  }
}

}  // namespace velmor
