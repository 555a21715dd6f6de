#include "suchindex.h"

#include <algorithm>
#include <cassert>

namespace velmor {

WortIndex::WortIndex(const Wortliste& liste) {
  for (const auto& w : liste.Wort) letters_.insert(letters_.end(), w.begin(), w.end());
  std::sort(letters_.begin(), letters_.end());
  letters_.erase(std::unique(letters_.begin(), letters_.end()), letters_.end());

  const int n = liste.size();
  begin_.reserve(static_cast<size_t>(n) + 1);
  blank_.reserve(static_cast<size_t>(n));
  std::vector<std::pair<int, int>> paare;  // (letter, offset) of one word
  std::vector<std::pair<int, int>> grenzen;  // (first offset index, letter) per group
  std::vector<int> wortGruppen{0};
  for (const auto& w : liste.Wort) {
    begin_.push_back(static_cast<int>(ids_.size()));
    paare.clear();
    for (size_t k = 0; k < w.size(); ++k) {
      const int id = LetterId(w[k]);
      ids_.push_back(id);
      paare.emplace_back(id, static_cast<int>(k));
    }
    blank_.push_back(w.find(U' ') != std::u32string::npos);
    std::sort(paare.begin(), paare.end());
    for (size_t j = 0; j < paare.size(); ++j) {
      if (j == 0 || paare[j].first != paare[j - 1].first) {
        grenzen.emplace_back(static_cast<int>(offsets_.size()), paare[j].first);
      }
      offsets_.push_back(paare[j].second);
    }
    wortGruppen.push_back(static_cast<int>(grenzen.size()));
  }
  begin_.push_back(static_cast<int>(ids_.size()));

  // The offsets are complete now, so the groups can point into them.
  gruppen_.reserve(grenzen.size());
  for (size_t g = 0; g < grenzen.size(); ++g) {
    const int von = grenzen[g].first;
    const int bis = g + 1 < grenzen.size() ? grenzen[g + 1].first : static_cast<int>(offsets_.size());
    gruppen_.push_back(Gruppe{grenzen[g].second,
                              std::span<const int>(offsets_.data() + von, static_cast<size_t>(bis - von))});
  }
  gruppenBegin_ = std::move(wortGruppen);
}

int WortIndex::LetterId(char32_t c) const {
  const auto it = std::lower_bound(letters_.begin(), letters_.end(), c);
  if (it == letters_.end() || *it != c) return -1;
  return static_cast<int>(it - letters_.begin());
}

namespace {

// Whether a cell can take no letter but a blank of a horizontal word.
bool GesperrtH(const Gitter& g, int x, int y) {
  const Feld& c = g(x, y);
  if (!c.Erlaubt || c.Richtung == 1 || c.Richtung == 3) return true;
  if (c.Buchstabe != U' ') return false;  // a letter that a word may cross
  return !(c.FreiVonWorten() && g(x, y - 1).FreiVonWorten() && g(x, y + 1).FreiVonWorten());
}

bool GesperrtV(const Gitter& g, int x, int y) {
  const Feld& c = g(x, y);
  if (!c.Erlaubt || c.Richtung == 2 || c.Richtung == 3) return true;
  if (c.Buchstabe != U' ') return false;
  return !(c.FreiVonWorten() && g(x - 1, y).FreiVonWorten() && g(x + 1, y).FreiVonWorten());
}

}  // namespace

void Suchindex::Rebuild(const Gitter& g, const WortIndex& w) {
  breite_ = g.Breite();
  hoehe_ = g.Hoehe();
  proZeile_ = (breite_ + 63) / 64;
  proSpalte_ = (hoehe_ + 63) / 64;
  sperrH_.assign(static_cast<size_t>(hoehe_) * static_cast<size_t>(proZeile_), 0);
  sperrV_.assign(static_cast<size_t>(breite_) * static_cast<size_t>(proSpalte_), 0);
  Update(g, 0, 0, breite_ - 1, hoehe_ - 1);

  anker_.resize(static_cast<size_t>(w.LetterCount()));
  for (auto& a : anker_) a.clear();
  seq_ = 0;
  for (int y = g.MinY(); y <= g.MaxY(); ++y) {
    for (int x = g.MinX(); x <= g.MaxX(); ++x) {
      const Feld& c = g(x, y);
      if (c.FreiVonWorten()) continue;
      const int id = w.LetterId(c.Buchstabe);
      if (id >= 0) AddAnker(id, x, y);
    }
  }
}

void Suchindex::Update(const Gitter& g, int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, breite_ - 1);
  y1 = std::min(y1, hoehe_ - 1);
  for (int y = y0; y <= y1; ++y) {
    uint64_t* zeile = &sperrH_[static_cast<size_t>(y) * static_cast<size_t>(proZeile_)];
    for (int x = x0; x <= x1; ++x) {
      SetBit(zeile, x, GesperrtH(g, x, y));
      SetBit(&sperrV_[static_cast<size_t>(x) * static_cast<size_t>(proSpalte_)], y,
             GesperrtV(g, x, y));
    }
  }
}

std::span<const Suchindex::Anker> Suchindex::AnkerSeit(int letter, int32_t seit) const {
  const auto& log = anker_[static_cast<size_t>(letter)];
  const auto it = std::lower_bound(log.begin(), log.end(), seit,
                                   [](const Anker& a, int32_t s) { return a.seq < s; });
  return {log.data() + (it - log.begin()), static_cast<size_t>(log.end() - it)};
}

bool Suchindex::RangeClear(const uint64_t* bits, int from, int len) {
  assert(from >= 0 && len >= 0);
  const int end = from + len;
  for (int b = from; b < end;) {
    const int bit = b & 63;
    const int count = std::min(64 - bit, end - b);
    const uint64_t mask = (count == 64 ? ~uint64_t{0} : ((uint64_t{1} << count) - 1)) << bit;
    if (bits[b >> 6] & mask) return false;
    b += count;
  }
  return true;
}

}  // namespace velmor
