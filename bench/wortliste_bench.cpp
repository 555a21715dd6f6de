// The word list window on the largest list a run takes (32767 entries): opening it
// (read, check every row, fill the model), scrolling the table through every row,
// one edit (which checks every row again), marking the rows a run left out, and saving
// it.
//
//   QT_QPA_PLATFORM=offscreen build/bin/wortliste_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <string>

#include "fileio.h"
#include "listcheck.h"
#include "wortliste.h"
#include "wortlistemodel.h"

using namespace velmor;
using namespace velmor::ui;

namespace {

// kMaxEntries lines "WORTxyz;Beschreibung Nummer n", distinct words of 7 letters.
std::string LargeList() {
  std::string text;
  for (int i = 0; i < kMaxEntries; ++i) {
    std::string word = "WORT";
    for (int n = i, k = 0; k < 3; ++k, n /= 26) word.push_back(static_cast<char>('A' + n % 26));
    text.append(word).append(";Beschreibung Nummer ").append(std::to_string(i)).append("\r\n");
  }
  return text;
}

struct Files {
  QTemporaryDir Dir;
  std::string Path = QDir(Dir.path()).filePath(QStringLiteral("gross.txt")).toStdString();
  Files() { static_cast<void>(WriteFileAtomically(Path, LargeList(), "Die Liste")); }
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_Open(benchmark::State& state) {
  for (auto _ : state) {
    WortlisteModel model;
    auto liste = LiesListe(TheFiles().Path);
    model.Laden(std::move(*liste));
    benchmark::DoNotOptimize(model.Pruefung().Eintraege);
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

// Every page of the table painted once, from the top to the bottom.
void BM_ScrollThrough(benchmark::State& state) {
  WortlisteModel model;
  model.Laden(std::move(*LiesListe(TheFiles().Path)));
  QTableView view;
  view.setModel(&model);
  view.resize(640, 560);
  view.show();
  QImage image(view.size(), QImage::Format_ARGB32);
  QScrollBar* bar = view.verticalScrollBar();
  int pages = 0;
  for (auto _ : state) {
    pages = 0;
    for (int v = 0; v <= bar->maximum(); v += std::max(bar->pageStep(), 1)) {
      bar->setValue(v);
      view.render(&image);
      ++pages;
    }
  }
  state.counters["Seiten"] =
      benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ScrollThrough)->Unit(benchmark::kMillisecond);

void BM_EditOneCell(benchmark::State& state) {
  WortlisteModel model;
  model.Laden(std::move(*LiesListe(TheFiles().Path)));
  int n = 0;
  for (auto _ : state) {
    model.setData(model.index(100, 1), QStringLiteral("Neu %1").arg(++n), Qt::EditRole);
  }
}
BENCHMARK(BM_EditOneCell)->Unit(benchmark::kMillisecond);

// After a run that left every entry out: every row marked.
void BM_MarkAllLeftOut(benchmark::State& state) {
  WortlisteModel model;
  model.Laden(std::move(*LiesListe(TheFiles().Path)));
  std::vector<WortlisteModel::Fehlend> left;
  for (const ListenZeile& z : model.Zeilen()) {
    left.push_back({z.Wort, z.Beschreibung, "keine passende Kreuzung gefunden"});
  }
  for (auto _ : state) {
    model.MarkiereFehlende(left);
    benchmark::DoNotOptimize(model.FehlendAnzahl());
  }
}
BENCHMARK(BM_MarkAllLeftOut)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
  WortlisteModel model;
  model.Laden(std::move(*LiesListe(TheFiles().Path)));
  const std::string target =
      QDir(TheFiles().Dir.path()).filePath(QStringLiteral("neu.txt")).toStdString();
  for (auto _ : state) {
    auto bytes = ListeAlsBytes(model.Datei());
    Status st = WriteFilesAtomically({{target, *bytes, "Die Wortliste"}});
    benchmark::DoNotOptimize(st);
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
