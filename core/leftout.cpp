/*
 * Finds the words of a list that appear nowhere in a finished grid, gives each a reason and
 * formats them for saving or display. A word counts as placed when a cell carries its index. The
 * reason is worked out afterwards by trying the word on a copy of the finished grid, so it needs
 * no record from the layout itself.
 */
#include "leftout.h"

#include <algorithm>

#include "layout.h"
#include "schweden.h"
#include "text.h"

namespace velmor {

namespace {

// The word as the source wrote it, or as the list holds it.
std::string SourceWord(const Wortliste& l, int i) {
  const auto k = static_cast<size_t>(i);
  return k < l.Quellwort.size() ? l.Quellwort[k] : ToUtf8(l.Wort[k]);
}

// In a Schwedenrätsel: whether word i crosses the grid somewhere as the plain rules
// allow, with no letter before or after it, though nowhere with a clue cell.
bool OnlyClueCellMissing(const Wortliste& l, const Gitter& g, int i) {
  Layout plain(l, g.Breite(), g.Hoehe(), false, nullptr);
  // The Fits methods and ClueCell read the layout's own grid, so the finished one is copied in.
  // The placed flags stay unset, which does not matter as these methods do not read them.
  plain.Grid() = g;
  Layout schweden(l, g.Breite(), g.Hoehe(), false, nullptr, std::make_shared<const WortIndex>(l),
                  true);
  schweden.Grid() = g;
  const int len = static_cast<int>(l.Wort[static_cast<size_t>(i)].size());
  for (int y = 0; y < g.Hoehe(); ++y) {
    for (int x = 0; x < g.Breite(); ++x) {
      // ClueCell also gives no result when an end cell holds a letter. With both ends tested here
      // first, an empty result can only mean that neither candidate cell could take the clue.
      if (plain.FitsHorizontal(i, x, y) && g(x - 1, y).FreiVonWorten() &&
          g(x + len, y).FreiVonWorten() && !schweden.ClueCell(i, x, y, kH)) {
        return true;
      }
      if (plain.FitsVertical(i, x, y) && g(x, y - 1).FreiVonWorten() &&
          g(x, y + len).FreiVonWorten() && !schweden.ClueCell(i, x, y, kV)) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

std::vector<LeftOutWord> LeftOutWords(const Puzzle& p) { return LeftOutWords(p.Words, p.Grid); }

std::vector<LeftOutWord> LeftOutWords(const Wortliste& l, const Gitter& g) {
  std::vector<bool> placed(static_cast<size_t>(l.size()), false);
  for (int y = 0; y < g.Hoehe(); ++y) {
    for (int x = 0; x < g.Breite(); ++x) {
      const Feld& f = g(x, y);
      // A negative index means no word in that direction.
      if (f.WortH >= 0) placed[static_cast<size_t>(f.WortH)] = true;
      if (f.WortV >= 0) placed[static_cast<size_t>(f.WortV)] = true;
    }
  }
  std::vector<LeftOutWord> left;
  const bool schweden = HatHinweisfelder(g);
  for (int i = 0; i < l.size(); ++i) {
    if (placed[static_cast<size_t>(i)]) continue;
    LeftOutReason reason = LeftOutReason::NoCrossing;
    // The grid is searched again only for puzzles with clue cells; elsewhere the reason stays
    // NoCrossing.
    if (schweden && OnlyClueCellMissing(l, g, i)) reason = LeftOutReason::NoClueCell;
    left.push_back({i, reason});
  }
  const auto sourceNumber = [&l](const LeftOutWord& w) {
    const auto k = static_cast<size_t>(w.Index);
    return k < l.Quellnummer.size() ? l.Quellnummer[k] : w.Index;
  };
  // Entries without a source number sort by their list index; the stable sort keeps list order
  // where numbers are equal.
  std::stable_sort(left.begin(), left.end(), [&](const LeftOutWord& a, const LeftOutWord& b) {
    return sourceNumber(a) < sourceNumber(b);
  });
  return left;
}

std::string LeftOutList(const Puzzle& p, const std::vector<LeftOutWord>& left) {
  std::string text;
  for (const LeftOutWord& w : left) {
    text += SourceWord(p.Words, w.Index) + ";" +
            p.Words.Beschreibung[static_cast<size_t>(w.Index)] + "\r\n";
  }
  return text;
}

std::string ReasonText(LeftOutReason reason) {
  switch (reason) {
    case LeftOutReason::NoClueCell:
      return "kein Platz für ein Hinweisfeld gefunden";
    case LeftOutReason::NoCrossing:
      break;
  }
  return "keine passende Kreuzung gefunden";
}

std::string LeftOutDetails(const Wortliste& l, const std::vector<LeftOutWord>& left) {
  std::string text = "Nicht untergebracht (" + std::to_string(left.size()) + "):\n";
  for (const LeftOutWord& w : left) {
    text += ToUtf8(l.Wort[static_cast<size_t>(w.Index)]) + " – " +
            l.Beschreibung[static_cast<size_t>(w.Index)] + ": " + ReasonText(w.Reason) + "\n";
  }
  return text;
}

}  // namespace velmor
