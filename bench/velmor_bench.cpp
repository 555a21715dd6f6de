// Layout benchmark on real German words: the straightforward scan against the
// indexed engine on one thread, on two and on all of the machine's threads.
//
// Cases: S data/tiere.txt 20 x 20, 10 attempts; M 150 words 30 x 30, 50 attempts;
// L 2000 words of 3 to 15 letters 60 x 60, 200 attempts; XL 10000 words of 3 to 12
// letters 90 x 90, 200 attempts; L-3000 as L in about 3000 distinct letters. The lists
// are drawn with fixed seeds from the word list in $VELMOR_WORTLISTE (default
// /usr/share/dict/ngerman) and get generated clues. After the usual output a table sums the cases
// up.
//
// The scan is timed once per case and left out where it takes longer than a minute
// (XL); VELMOR_BENCH_REFERENZ=alle times it on XL too.
//
// The compact layout (Kompakt/...) against the series on data/tiere.txt (S),
// data/woerter.txt (W), the 150 words of M and 150 words of 3 to 8 letters (K, drawn
// like M), on two threads: the smallest size that
// holds every word (the series with every word as start word), and fixed sizes, at
// three amounts of search (about 0.5 s, 2 s and 10 s on two cores). A second table
// sums them up with area, fill ratio (letter cells / cells), crossings per word and
// words placed, then the goals.
//
// The Schwedenrätsel (Schweden/...) on data/tiere.txt and data/woerter.txt on two
// threads at the default amount of search: at the smallest size that holds every word,
// and at 20 x 20 (the default size) for the time; a table with size, fill (letter and
// clue cells / cells) and time, then its goals.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "attemptseries.h"
#include "compactlayout.h"
#include "fittingsize.h"
#include "referenz.h"
#include "schweden.h"
#include "text.h"
#include "threadpool.h"
#include "wortliste.h"

// Heap in use and its high-water mark, counted by the replaced operator new.
namespace {
std::atomic<size_t> gInUse{0};
std::atomic<size_t> gPeak{0};

void* Allocate(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  const size_t now = gInUse.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  size_t peak = gPeak.load(std::memory_order_relaxed);
  while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return p;
}

void Release(void* p) {
  if (!p) return;
  gInUse.fetch_sub(malloc_usable_size(p));
  std::free(p);
}
}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace velmor {
namespace {

// Reports nothing; the benchmark only wants the result.
class StillerBeobachter : public RunObserver {
 public:
  void ShowMessage(const Message&) override {}
};

struct Fall {
  std::string name;
  Wortliste Words;
  int breite = 0;
  int hoehe = 0;
  int versuchAnz = 0;
};

std::string WortlistenPfad() {
  const char* p = std::getenv("VELMOR_WORTLISTE");
  return p && *p ? p : "/usr/share/dict/ngerman";
}

// The dictionary's words made only of letters, upper-cased, without repeats.
std::vector<std::u32string> LadeWoerter() {
  std::ifstream in(WortlistenPfad(), std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "Wortliste %s nicht lesbar (Paket wngerman)\n", WortlistenPfad().c_str());
    std::exit(1);
  }
  std::vector<std::u32string> woerter;
  std::string zeile;
  while (std::getline(in, zeile)) {
    const std::u32string w = FromUtf8(zeile);
    const bool nurBuchstaben = !w.empty() && std::all_of(w.begin(), w.end(), [](char32_t c) {
      return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'ä' || c == U'ö' ||
             c == U'ü' || c == U'Ä' || c == U'Ö' || c == U'Ü' || c == U'ß';
    });
    if (nurBuchstaben) woerter.push_back(ToUpper(w));
  }
  std::sort(woerter.begin(), woerter.end());
  woerter.erase(std::unique(woerter.begin(), woerter.end()), woerter.end());
  return woerter;
}

// `anzahl` words of `minLen` to `maxLen` letters, drawn with `seed`, longest first
// and equal lengths in drawing order, as the word list of a run is sorted.
Wortliste Ziehe(const std::vector<std::u32string>& alle, int anzahl, int minLen, int maxLen,
                unsigned seed) {
  std::vector<std::u32string> passend;
  for (const auto& w : alle) {
    const int len = static_cast<int>(w.size());
    if (len >= minLen && len <= maxLen) passend.push_back(w);
  }
  std::mt19937 rng(seed);
  std::shuffle(passend.begin(), passend.end(), rng);
  passend.resize(std::min(passend.size(), static_cast<size_t>(anzahl)));
  std::stable_sort(passend.begin(), passend.end(),
                   [](const auto& a, const auto& b) { return a.size() > b.size(); });
  Wortliste liste;
  for (size_t i = 0; i < passend.size(); ++i) {
    liste.Add(passend[i], "Hinweis " + std::to_string(i + 1));
  }
  return liste;
}

// The list in 100 alphabets of its own: word i's letters in alphabet i % 100, so that
// about 3000 distinct letters stand in the list and words still cross within one.
Wortliste VieleBuchstaben(Wortliste liste) {
  static const std::u32string kAlphabet = U"ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜß";
  for (size_t i = 0; i < liste.Wort.size(); ++i) {
    for (char32_t& c : liste.Wort[i]) {
      const size_t k = kAlphabet.find(c);
      c = static_cast<char32_t>(0x10000 + (i % 100) * kAlphabet.size() +
                                (k == std::u32string::npos ? 0 : k));
    }
  }
  return liste;
}

std::vector<Fall> BaueFaelle() {
  std::vector<Fall> faelle;
  const std::string tempPfad = "/tmp/velmor-bench-" + std::to_string(getpid()) + ".tmp";
  auto tiere = ReadWordList(std::string(VELMOR_DATA_DIR) + "/tiere.txt", tempPfad);
  if (!tiere) {
    std::fprintf(stderr, "%s\n", tiere.error().Text.c_str());
    std::exit(1);
  }
  faelle.push_back({"S", std::move(*tiere), 20, 20, 10});
  const auto woerter = LadeWoerter();
  faelle.push_back({"M", Ziehe(woerter, 150, 3, 12, 150), 30, 30, 50});
  faelle.push_back({"L", Ziehe(woerter, 2000, 3, 15, 2000), 60, 60, 200});
  faelle.push_back({"XL", Ziehe(woerter, 10000, 3, 12, 10000), 90, 90, 200});
  // As L, with about 3000 distinct letters: the index shares its letter slots.
  faelle.push_back({"L-3000", VieleBuchstaben(Ziehe(woerter, 2000, 3, 15, 2000)), 60, 60, 200});
  return faelle;
}

// threads 0: the straightforward scan; otherwise the engine on that many threads.
void Reihe(benchmark::State& state, const Fall* fall, int threads) {
  SeriesResult r;
  size_t spitze = 0;
  for (auto _ : state) {
    StillerBeobachter beobachter;
    const size_t vorher = gInUse.load();
    gPeak.store(vorher);
    r = threads == 0 ? referenz::RunAttemptSeries(fall->Words, fall->breite, fall->hoehe,
                                                  fall->versuchAnz, false, beobachter)
                     : RunAttemptSeries(fall->Words, fall->breite, fall->hoehe, fall->versuchAnz,
                                        false, beobachter, threads);
    spitze = std::max(spitze, gPeak.load() - vorher);
    benchmark::DoNotOptimize(r);
  }
  state.counters["platziert"] = r.Placed;
  state.counters["woerter"] = r.Total;
  state.counters["spitze_kB"] = static_cast<double>(spitze) / 1024.0;
}

// The search for the smallest size that holds every word.
void Passend(benchmark::State& state, const Fall* fall, int threads) {
  FittingSize r;
  for (auto _ : state) {
    r = FindFittingSize(fall->Words, fall->versuchAnz, false, 1, 1, {}, threads);
    benchmark::DoNotOptimize(r);
  }
  state.counters["platziert"] = r.Placed;
  state.counters["woerter"] = fall->Words.size();
  state.counters["spitze_kB"] = 0;
  state.counters["breite"] = r.Breite;
}

// A case of the compact layout: a list at a fixed size, or (breite 0) at the smallest
// size holding every word.
struct KompaktFall {
  std::string name;
  const Wortliste* Words = nullptr;
  int breite = 0;
  int hoehe = 0;
  bool freiraum = false;
};

// The amounts of search of the table, with the time they take on two cores.
struct Aufwand {
  const char* name;
  long long schritte;  // 0: the series
};
constexpr Aufwand kAufwaende[] = {{"Reihe", 0},
                                  {"0,5 s", kDefaultAufwand / 4},
                                  {"2 s", kDefaultAufwand},
                                  {"10 s", kDefaultAufwand * 5}};

// The series (aufwand 0, every word as start word) or the compact layout on two
// threads; counters: size, words placed, letter cells, crossings.
void Kompakt(benchmark::State& state, const KompaktFall* f, long long aufwand) {
  const Wortliste& l = *f->Words;
  Gitter g;
  int breite = f->breite, hoehe = f->hoehe, platziert = 0;
  for (auto _ : state) {
    CompactOptions o;
    o.Aufwand = aufwand;
    o.Threads = 2;
    if (f->breite == 0) {
      const FittingSize fit = aufwand == 0 ? FindFittingSize(l, l.size(), f->freiraum, 1, 1, {}, 2)
                                           : FindCompactFittingSize(l, f->freiraum, 1, 1, o);
      breite = fit.Breite;
      hoehe = fit.Hoehe;
    }
    if (aufwand == 0) {
      StillerBeobachter beobachter;
      SeriesResult r = RunAttemptSeries(l, breite, hoehe, l.size(), f->freiraum, beobachter, 2);
      g = std::move(r.Grid);
      platziert = r.Placed;
    } else {
      CompactResult r = RunCompactSearch(l, breite, hoehe, f->freiraum, o);
      g = std::move(r.Grid);
      platziert = r.Placed;
    }
    benchmark::DoNotOptimize(g);
  }
  int zellen = 0, kreuzungen = 0;
  for (int y = 0; y < hoehe; ++y) {
    for (int x = 0; x < breite; ++x) {
      zellen += g(x, y).FreiVonWorten() ? 0 : 1;
      kreuzungen += g(x, y).Richtung == 3 ? 1 : 0;
    }
  }
  state.counters["platziert"] = platziert;
  state.counters["woerter"] = l.size();
  state.counters["spitze_kB"] = 0;
  state.counters["breite"] = breite;
  state.counters["hoehe"] = hoehe;
  state.counters["zellen"] = zellen;
  state.counters["kreuzungen"] = kreuzungen;
}

// The Schwedenrätsel on two threads at the default amount of search: at the smallest
// size holding every word (breite 0) or at the case's size; counters as for Kompakt,
// with the fill in thousandths.
void Schweden(benchmark::State& state, const KompaktFall* f) {
  const Wortliste& l = *f->Words;
  Gitter g;
  int breite = f->breite, hoehe = f->hoehe, platziert = 0;
  for (auto _ : state) {
    CompactOptions o;
    o.Threads = 2;
    o.Schweden = true;
    if (f->breite == 0) {
      const FittingSize fit = FindCompactFittingSize(l, false, 1, 1, o);
      breite = fit.Breite;
      hoehe = fit.Hoehe;
    }
    CompactResult r = RunCompactSearch(l, breite, hoehe, false, o);
    g = std::move(r.Grid);
    platziert = r.Placed;
    benchmark::DoNotOptimize(g);
  }
  state.counters["platziert"] = platziert;
  state.counters["woerter"] = l.size();
  state.counters["spitze_kB"] = 0;
  state.counters["breite"] = breite;
  state.counters["hoehe"] = hoehe;
  state.counters["fuellung"] = std::round(Fuellgrad(g).Anteil() * 1000);
}

// Collects the runs for the table while the console shows them as usual.
class TabellenReporter : public benchmark::ConsoleReporter {
 public:
  TabellenReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
  struct Zeile {
    double sekunden = -1;
    double kb = 0;
    int platziert = 0;
    int woerter = 0;
    int breite = 0;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the median stands for the case; it comes after the single runs.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      const std::string name = run.run_name.function_name;  // "L/threads:1"
      const auto schraeg = name.find('/');
      Zeile& z = zeilen[name.substr(0, schraeg)][name.substr(schraeg + 1)];
      z.sekunden = run.GetAdjustedRealTime() / 1e3;  // reported in milliseconds
      z.kb = run.counters.at("spitze_kB");
      z.platziert = static_cast<int>(run.counters.at("platziert"));
      z.woerter = static_cast<int>(run.counters.at("woerter"));
      if (run.counters.count("breite")) z.breite = static_cast<int>(run.counters.at("breite"));
      zaehler[name] = run.counters;
    }
  }
  std::map<std::string, std::map<std::string, Zeile>> zeilen;
  std::map<std::string, benchmark::UserCounters> zaehler;  // by the run's full name
};

std::string Zeit(double s) {
  if (s < 0) return "—";
  char buf[32];
  std::snprintf(buf, sizeof buf, s < 1 ? "%.4f s" : "%.2f s", s);
  return buf;
}

std::string Faktor(double a, double b) {
  if (a < 0 || b <= 0) return "—";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f×", a / b);
  return buf;
}

std::string Faktor2(double a, double b) {
  if (a < 0 || b <= 0) return "—";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f×", a / b);
  return buf;
}

}  // namespace
}  // namespace velmor

int main(int argc, char** argv) {
  using namespace velmor;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  static const std::vector<Fall> faelle = BaueFaelle();
  const int alle = MachineThreads();
  const char* ref = std::getenv("VELMOR_BENCH_REFERENZ");
  const bool refAuchXL = ref && std::string(ref) == "alle";
  for (const Fall& f : faelle) {
    if (f.name != "XL" || refAuchXL) {
      benchmark::RegisterBenchmark((f.name + "/referenz").c_str(), Reihe, &f, 0)
          ->Iterations(1)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
    std::vector<int> anzahlen{1};
    if (alle >= 2) anzahlen.push_back(2);
    if (alle > 2) anzahlen.push_back(alle);
    for (const int threads : anzahlen) {
      const std::string name = f.name + "/threads:" + std::to_string(threads);
      benchmark::RegisterBenchmark(name.c_str(), Reihe, &f, threads)
          ->MinTime(f.name == "XL" ? 2.0 : 0.5)
          ->Repetitions(3)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  // The fitting size of data/woerter.txt with every word as start word, and of 1000
  // words from wngerman with the default attempts.
  static std::vector<Fall> passend;
  {
    const std::string tempPfad = "/tmp/velmor-bench-" + std::to_string(getpid()) + ".tmp";
    auto woerter = ReadWordList(std::string(VELMOR_DATA_DIR) + "/woerter.txt", tempPfad);
    if (woerter) passend.push_back({"Passend-woerter", std::move(*woerter), 0, 0, 157});
    passend.push_back({"Passend-1000", Ziehe(LadeWoerter(), 1000, 3, 12, 1000), 0, 0, 10});
  }
  for (const Fall& f : passend) {
    for (const int threads : {1, 2}) {
      const std::string name = f.name + "/threads:" + std::to_string(threads);
      benchmark::RegisterBenchmark(name.c_str(), Passend, &f, threads)
          ->Iterations(1)
          ->Repetitions(3)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  // The compact layout against the series.
  static Wortliste woerterListe;
  {
    const std::string tempPfad = "/tmp/velmor-bench-" + std::to_string(getpid()) + ".tmp";
    auto w = ReadWordList(std::string(VELMOR_DATA_DIR) + "/woerter.txt", tempPfad);
    if (w) woerterListe = std::move(*w);
  }
  static const Wortliste kurz = Ziehe(LadeWoerter(), 150, 3, 8, 150);
  static const std::vector<KompaktFall> kompakt = {
      {"S-passend", &faelle[0].Words, 0, 0, false},
      {"W-passend", &woerterListe, 0, 0, false},
      {"M-passend", &faelle[1].Words, 0, 0, false},
      {"S-16", &faelle[0].Words, 16, 16, false},
      {"W-33", &woerterListe, 33, 33, false},
      {"M-36", &faelle[1].Words, 36, 36, false},
      {"M-30", &faelle[1].Words, 30, 30, false},
      {"M-30-frei", &faelle[1].Words, 30, 30, true},
      {"K-passend", &kurz, 0, 0, false},
      {"K-36", &kurz, 36, 36, false},
      {"K-30", &kurz, 30, 30, false},
      {"K-30-frei", &kurz, 30, 30, true},
  };
  for (const KompaktFall& f : kompakt) {
    if (f.Words->empty()) continue;
    for (const Aufwand& a : kAufwaende) {
      benchmark::RegisterBenchmark(("Kompakt/" + f.name + "/" + a.name).c_str(), Kompakt, &f,
                                   a.schritte)
          ->Iterations(1)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond);
    }
  }

  static const std::vector<KompaktFall> schweden = {
      {"S-passend", &faelle[0].Words, 0, 0, false},
      {"W-passend", &woerterListe, 0, 0, false},
      {"S-20", &faelle[0].Words, 20, 20, false},
      {"W-20", &woerterListe, 20, 20, false},
  };
  for (const KompaktFall& f : schweden) {
    if (f.Words->empty()) continue;
    benchmark::RegisterBenchmark(("Schweden/" + f.name).c_str(), Schweden, &f)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }

  TabellenReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const std::string t1 = "threads:1";
  const std::string t2 = "threads:2";
  const std::string tn = "threads:" + std::to_string(alle);
  std::printf("\n%d Threads auf dieser Maschine.\n\n", alle);
  std::printf(
      "| Fall | Rätsel, Versuche | platziert | Referenz | 1 Thread | Referenz / 1 Thread | "
      "2 Threads | 1 / 2 Threads | %d Threads | 1 / %d Threads | Speicher 1 / %d Threads |\n",
      alle, alle, alle);
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (const Fall& f : faelle) {
    auto& z = reporter.zeilen[f.name];
    if (z.empty()) continue;
    const auto get = [&z](const std::string& k) {
      auto it = z.find(k);
      return it == z.end() ? TabellenReporter::Zeile{} : it->second;
    };
    const auto r = get("referenz"), a = get(t1), b = get(t2), c = get(tn);
    const auto& beliebig = a.sekunden >= 0 ? a : r;
    std::printf(
        "| %s | %d × %d, %d | %d / %d | %s | %s | %s | %s | %s | %s | %s | %.0f kB / %.0f kB |\n",
        f.name.c_str(), f.breite, f.hoehe, f.versuchAnz, beliebig.platziert, beliebig.woerter,
        Zeit(r.sekunden).c_str(), Zeit(a.sekunden).c_str(), Faktor(r.sekunden, a.sekunden).c_str(),
        Zeit(b.sekunden).c_str(), Faktor2(a.sekunden, b.sekunden).c_str(), Zeit(c.sekunden).c_str(),
        Faktor2(a.sekunden, c.sekunden).c_str(), a.kb, c.kb);
  }
  std::printf(
      "\n| Passende Größe | Wörter, Versuche | Größe | platziert | 1 Thread | 2 Threads |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const Fall& f : passend) {
    auto& z = reporter.zeilen[f.name];
    if (z.empty()) continue;
    const auto a = z[t1], b = z[t2];
    std::printf("| %s | %d, %d | %d × %d | %d / %d | %s | %s |\n", f.name.c_str(), f.Words.size(),
                f.versuchAnz, a.breite, a.breite, a.platziert, a.woerter, Zeit(a.sekunden).c_str(),
                Zeit(b.sekunden).c_str());
  }
  std::printf(
      "\nZeiten: Median aus drei Wiederholungen (die Referenz einmal). Speicher: höchster "
      "Heap-Zuwachs während einer Reihe.\n");

  // The compact layout: one line per case and amount of search.
  std::printf(
      "\n| Kompakt | Verfahren | Größe | Fläche | Füllung | Kreuzungen je Wort | platziert | "
      "Zeit |\n|---|---|---|---|---|---|---|---|\n");
  std::map<std::string, int> flaeche;  // "S-passend/2 s" -> area
  for (const KompaktFall& f : kompakt) {
    for (const Aufwand& a : kAufwaende) {
      const std::string name = "Kompakt/" + f.name + "/" + a.name;
      const auto it = reporter.zaehler.find(name);
      if (it == reporter.zaehler.end()) continue;
      const auto wert = [&](const char* k) { return static_cast<int>(it->second.at(k)); };
      const int b = wert("breite"), h = wert("hoehe"), m = wert("platziert");
      flaeche[f.name + "/" + a.name] = m == wert("woerter") ? b * h : -1;
      flaeche[f.name + "/" + a.name + "/platziert"] = m;
      const auto sek = reporter.zeilen["Kompakt"][f.name + "/" + a.name].sekunden;
      std::printf("| %s | %s | %d × %d | %d | %.2f | %.2f | %d / %d | %s |\n", f.name.c_str(),
                  a.schritte == 0 ? "Reihe" : ("kompakt, " + std::string(a.name)).c_str(), b, h,
                  b * h, static_cast<double>(wert("zellen")) / (b * h),
                  m > 0 ? static_cast<double>(wert("kreuzungen")) / m : 0.0, m, wert("woerter"),
                  Zeit(sek).c_str());
    }
  }
  // The goals at the default amount of search.
  std::printf("\nZiele (kompakt, 2 s):\n");
  for (const auto& [fall, ziel] : {std::pair{"S-passend", 16}, std::pair{"W-passend", 33},
                                   std::pair{"M-passend", 36}, std::pair{"K-passend", 36}}) {
    const std::string k = std::string(fall) + "/2 s";
    if (!flaeche.count(k) || !flaeche.count(std::string(fall) + "/Reihe")) continue;
    const int reihe = flaeche[std::string(fall) + "/Reihe"], kompaktF = flaeche[k];
    if (kompaktF < 0 || reihe < 0) {
      std::printf("- %s: keine Größe bis 100 × 100 mit allen Wörtern\n", fall);
      continue;
    }
    std::printf(
        "- %s: alle Wörter auf %d Feldern (Reihe %d, %.0f %% weniger; Ziel höchstens %d × %d "
        "und 25 %% weniger)\n",
        fall, kompaktF, reihe, reihe > 0 ? 100.0 * (reihe - kompaktF) / reihe : 0.0, ziel, ziel);
  }
  for (const auto& [fall, ziel] : {std::pair{"M-30", 106}, std::pair{"M-30-frei", 90},
                                   std::pair{"K-30", 106}, std::pair{"K-30-frei", 90}}) {
    const std::string k = std::string(fall) + "/2 s/platziert";
    if (!flaeche.count(k)) continue;
    const int reihe = flaeche[std::string(fall) + "/Reihe/platziert"];
    std::printf(
        "- %s: %d Wörter platziert (Reihe %d, %+.0f %%; Ziel mindestens %d und 20 %% mehr)\n", fall,
        flaeche[k], reihe, reihe > 0 ? 100.0 * (flaeche[k] - reihe) / reihe : 0.0, ziel);
  }
  // The Schwedenrätsel: one line per case, then its goals.
  std::printf(
      "\n| Schwedenrätsel | Größe | Fläche | Füllgrad | platziert | Zeit |\n"
      "|---|---|---|---|---|---|\n");
  std::map<std::string, benchmark::UserCounters> sw;
  for (const KompaktFall& f : schweden) {
    const auto it = reporter.zaehler.find("Schweden/" + f.name);
    if (it == reporter.zaehler.end()) continue;
    sw[f.name] = it->second;
    const auto wert = [&](const char* k) { return static_cast<int>(it->second.at(k)); };
    const int b = wert("breite"), h = wert("hoehe");
    std::printf("| %s | %d × %d | %d | %.3f | %d / %d | %s |\n", f.name.c_str(), b, h, b * h,
                wert("fuellung") / 1000.0, wert("platziert"), wert("woerter"),
                Zeit(reporter.zeilen["Schweden"][f.name].sekunden).c_str());
  }
  std::printf("\nZiele (Schwedenrätsel, 2 Kerne):\n");
  if (sw.count("S-passend")) {
    auto& c = sw["S-passend"];
    std::printf(
        "- S-passend: %d / %d Wörter in %d × %d, Füllgrad %.3f (Ziel alle in höchstens "
        "17 × 17, Füllgrad mindestens 0,65)\n",
        static_cast<int>(c.at("platziert")), static_cast<int>(c.at("woerter")),
        static_cast<int>(c.at("breite")), static_cast<int>(c.at("hoehe")),
        c.at("fuellung") / 1000.0);
  }
  if (sw.count("W-passend") && flaeche.count("W-passend/2 s")) {
    auto& c = sw["W-passend"];
    const int a = static_cast<int>(c.at("breite")) * static_cast<int>(c.at("hoehe"));
    std::printf(
        "- W-passend: %d / %d Wörter auf %d Feldern, %.2f × die kompakte Fläche %d, "
        "Füllgrad %.3f (Ziel alle, höchstens 1,2 ×, Füllgrad mindestens 0,60)\n",
        static_cast<int>(c.at("platziert")), static_cast<int>(c.at("woerter")), a,
        flaeche["W-passend/2 s"] > 0 ? static_cast<double>(a) / flaeche["W-passend/2 s"] : 0.0,
        flaeche["W-passend/2 s"], c.at("fuellung") / 1000.0);
  }
  for (const char* fall : {"S-20", "W-20"}) {
    if (!sw.count(fall)) continue;
    std::printf("- %s: Suche mit dem Standardaufwand in %s (Ziel höchstens 3 s)\n", fall,
                Zeit(reporter.zeilen["Schweden"][fall].sekunden).c_str());
  }
  benchmark::Shutdown();
  return 0;
}
