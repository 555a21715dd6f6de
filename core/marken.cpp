/*
 * Respells answers before the layout and picks the marked cells after it. ApplySpelling rewrites
 * the word list and stores the word breaks in it, and WordBreakBars later turns these breaks into
 * bars on the finished grid. MarkPuzzle runs the choosing functions in an order that depends on
 * the kind of given letters, because one choice is passed to the next as cells to avoid.
 * Marken::Finish then sorts the results in reading order, which the binary searches of the lookups
 * rely on.
 */
#include "marken.h"

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

#include "text.h"

namespace velmor {

namespace {

// Word breaks of multi-word answers: any Unicode space (no-break and thin ones too) and
// the hyphens, en dash included.
bool IsBlank(char32_t c) { return c == U'\t' || IsSpace(c); }
// Kept apart from IsBlank because a gap with a hyphen in it is shown as "-" in the clue, while a
// gap of blanks alone is shown as ", ".
bool IsHyphen(char32_t c) {
  return c == U'-' || c == U'\u2010' || c == U'\u2011' || c == U'\u2013';
}

// Umlauts and ß as two letters; every other character as it is.
void AppendSpelled(std::u32string& out, char32_t c, bool umlauteErsetzen) {
  // Both cases map to upper-case pairs, so the result fits the upper-cased answers. One character
  // can become two, which is why SpellAnswer counts letters in the output and not in the input.
  static constexpr std::pair<char32_t, const char32_t*> kZweiBuchstaben[] = {
      {U'Ä', U"AE"}, {U'ä', U"AE"}, {U'Ö', U"OE"}, {U'ö', U"OE"},
      {U'Ü', U"UE"}, {U'ü', U"UE"}, {U'ß', U"SS"}, {U'ẞ', U"SS"}};
  if (umlauteErsetzen) {
    for (const auto& [umlaut, zwei] : kZweiBuchstaben) {
      if (c == umlaut) {
        out += zwei;
        return;
      }
    }
  }
  out += c;
}

// The one ordering behind the sorts in Finish and the searches in the lookups. If one side used
// another order, the binary searches would miss cells that are there.
bool ReadingOrder(const Zelle& a, const Zelle& b) {
  return std::tie(a.Y, a.X) < std::tie(b.Y, b.X);
}

// Puzzle cells in reading order that hold a letter of a placed word.
std::vector<Zelle> LetterCells(const Gitter& gitter) {
  // The row-by-row order matters to the callers: they replace a candidate only when another is
  // strictly better, so a tie goes to the first cell in reading order.
  std::vector<Zelle> cells;
  for (int y = 0; y < gitter.Hoehe(); ++y) {
    for (int x = 0; x < gitter.Breite(); ++x) {
      if (!gitter(x, y).FreiVonWorten()) cells.push_back({x, y});
    }
  }
  return cells;
}

// The squared distance is enough for comparing and stays in whole numbers: (0, 0) and (3, 4) give
// 25.
long long Dist2(const Zelle& a, const Zelle& b) {
  const long long dx = a.X - b.X;
  const long long dy = a.Y - b.Y;
  return dx * dx + dy * dy;
}

// One flag per grid cell at index Y * breite + X, so (3, 2) in a grid 10 wide is flag 23. Cells
// outside the grid are skipped, as their index would hit another cell or leave the vector.
std::vector<bool> CellSet(const std::vector<Zelle>& cells, int breite, int hoehe) {
  std::vector<bool> set(static_cast<size_t>(breite) * static_cast<size_t>(hoehe), false);
  for (const Zelle& z : cells) {
    if (z.X >= 0 && z.Y >= 0 && z.X < breite && z.Y < hoehe) {
      set[static_cast<size_t>(z.Y) * static_cast<size_t>(breite) + static_cast<size_t>(z.X)] = true;
    }
  }
  return set;
}

// Cuts by code points before the conversion to UTF-8, so a long word is never split inside a
// character.
std::string Quoted(std::u32string_view wort) {
  std::u32string shown(wort.substr(0, 40));
  if (wort.size() > 40) shown += U"…";
  std::string quoted = "\"";
  quoted += ToUtf8(shown);
  return quoted + "\"";
}

// "Q, 2 × N": each letter of `wort` the grid has too few of, in the word's order.
std::string MissingLetters(std::u32string_view wort, const std::map<char32_t, int>& have) {
  // Counts the whole word first, so that repeats matter: for ANNA and a grid with one N and no A
  // the result is "2 × A, N". `said` keeps a repeated letter from being listed twice.
  std::map<char32_t, int> need;
  for (char32_t c : wort) ++need[c];
  std::string list;
  std::map<char32_t, bool> said;
  for (char32_t c : wort) {
    if (said[c]) continue;
    said[c] = true;
    const auto found = have.find(c);
    const int missing = need[c] - (found == have.end() ? 0 : found->second);
    if (missing <= 0) continue;
    if (!list.empty()) list += ", ";
    if (missing > 1) list += std::to_string(missing) + " × ";
    list += ToUtf8(c);
  }
  return list;
}

}  // namespace

// The number is attached to each cell before sorting, because the position in the word is lost
// afterwards: cells (5, 2), (1, 0) become (1, 0) with 2, then (5, 2) with 1. Loesungsfelder keeps
// the word's order and Vorgaben is copied, but Balken is sorted in place.
void Marken::Finish() {
  kreis_.clear();
  for (size_t i = 0; i < Loesungsfelder.size(); ++i) {
    kreis_.emplace_back(Loesungsfelder[i], static_cast<int>(i) + 1);
  }
  std::stable_sort(kreis_.begin(), kreis_.end(),
                   [](const auto& a, const auto& b) { return ReadingOrder(a.first, b.first); });
  gegeben_ = Vorgaben;
  std::sort(gegeben_.begin(), gegeben_.end(), ReadingOrder);
  std::stable_sort(Balken.begin(), Balken.end(), [](const Wortgrenze& a, const Wortgrenze& b) {
    return ReadingOrder(a.Ort, b.Ort);
  });
}

int Marken::KreisNummer(int x, int y) const {
  const Zelle z{x, y};
  // lower_bound yields the first cell not before z, which may be a later one, hence the comparison
  // for equality before its number is used.
  const auto it = std::lower_bound(
      kreis_.begin(), kreis_.end(), z,
      [](const std::pair<Zelle, int>& a, const Zelle& b) { return ReadingOrder(a.first, b); });
  return it != kreis_.end() && it->first == z ? it->second : 0;
}

bool Marken::IstGegeben(int x, int y) const {
  return std::binary_search(gegeben_.begin(), gegeben_.end(), Zelle{x, y}, ReadingOrder);
}

// Searches the public Balken directly, not a private copy, so a change to that list after Finish
// needs another Finish.
uint8_t Marken::BalkenAn(int x, int y) const {
  const Zelle z{x, y};
  const auto it =
      std::lower_bound(Balken.begin(), Balken.end(), z,
                       [](const Wortgrenze& a, const Zelle& b) { return ReadingOrder(a.Ort, b); });
  return it != Balken.end() && it->Ort == z ? it->Seiten : 0;
}

std::u32string SpellAnswer(std::u32string_view wort, const Schreibweise& schrift,
                           std::vector<int>* grenzen, std::string* angabe) {
  std::u32string out;
  out.reserve(wort.size());
  // Without Mehrwort blanks and hyphens stay in the answer, and `grenzen` and `angabe` are left as
  // the caller passed them.
  if (!schrift.Mehrwort) {
    for (char32_t c : wort) AppendSpelled(out, c, schrift.UmlauteErsetzen);
    return out;
  }
  // Parts and the separator before each part after the first (',' or '-').
  std::vector<int> lengths;
  std::vector<char> separators;
  // A gap is only remembered here and becomes a separator when the next letter arrives. So
  // trailing blanks leave no trace, leading ones add no separator, and a mixed run counts once:
  // "ROT - BLAU" gives ROTBLAU with "(3-4)".
  bool inGap = false;
  bool gapHasHyphen = false;
  for (char32_t c : wort) {
    if (IsBlank(c) || IsHyphen(c)) {
      inGap = true;
      gapHasHyphen = gapHasHyphen || IsHyphen(c);
      continue;
    }
    if (lengths.empty() || inGap) {
      if (!lengths.empty()) separators.push_back(gapHasHyphen ? '-' : ',');
      lengths.push_back(0);
      inGap = false;
      gapHasHyphen = false;
    }
    // Measures what was appended, so that a replaced umlaut counts as two: "ÄRA NEU" becomes
    // AERANEU with the lengths 4 and 3 and a break at 4.
    const size_t before = out.size();
    AppendSpelled(out, c, schrift.UmlauteErsetzen);
    lengths.back() += static_cast<int>(out.size() - before);
  }
  if (grenzen) grenzen->clear();
  if (angabe) angabe->clear();
  if (lengths.size() < 2) return out;
  // Each break is the sum of the parts before it, pushed before the part's own length is added.
  // Lengths 5, 3, 4 give the breaks 5 and 8 and the text "(5, 3, 4)"; the end of the answer is no
  // break.
  int sum = 0;
  std::string text = "(";
  for (size_t i = 0; i < lengths.size(); ++i) {
    if (i > 0) {
      if (grenzen) grenzen->push_back(sum);
      text += separators[i - 1] == '-' ? "-" : ", ";
    }
    sum += lengths[i];
    text += std::to_string(lengths[i]);
  }
  if (angabe) *angabe = text + ")";
  return out;
}

void ApplySpelling(Wortliste& liste, const Schreibweise& schrift) {
  if (!schrift.UmlauteErsetzen && !schrift.Mehrwort) return;
  const size_t n = liste.Wort.size();
  std::vector<std::vector<int>> grenzen(n);
  std::vector<std::string> angabe(n);
  for (size_t i = 0; i < n; ++i) {
    liste.Wort[i] = SpellAnswer(liste.Wort[i], schrift, &grenzen[i], &angabe[i]);
  }
  // The new order: longest first, equal lengths in source order; empty answers dropped.
  const auto source = [&liste](size_t i) {
    // Falls back on the current index for entries without a source number, which keeps their
    // present order.
    return i < liste.Quellnummer.size() ? liste.Quellnummer[i] : static_cast<int>(i);
  };
  // Indices are sorted instead of the words, so that the clue, source and break columns can follow
  // their word. The entries are moved out only after the sort, since its comparison still reads
  // the words.
  std::vector<size_t> order;
  for (size_t i = 0; i < n; ++i) {
    if (!liste.Wort[i].empty()) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (liste.Wort[a].size() != liste.Wort[b].size()) {
      return liste.Wort[a].size() > liste.Wort[b].size();
    }
    return source(a) < source(b);
  });
  Wortliste sorted;
  // The source columns are carried over only when both cover every entry; a partial one would no
  // longer line up with the words.
  const bool quelle = liste.Quellwort.size() == n && liste.Quellnummer.size() == n;
  for (size_t i : order) {
    sorted.Add(std::move(liste.Wort[i]), std::move(liste.Beschreibung[i]));
    if (quelle) {
      sorted.Quellwort.push_back(std::move(liste.Quellwort[i]));
      sorted.Quellnummer.push_back(liste.Quellnummer[i]);
    }
    // Pushed for one-word answers too, with empty values, because WordBreakBars looks up Grenzen
    // by word number.
    if (schrift.Mehrwort) {
      sorted.Grenzen.push_back(std::move(grenzen[i]));
      sorted.Angabe.push_back(std::move(angabe[i]));
    }
  }
  liste = std::move(sorted);
}

std::u32string SpellSolutionWord(std::string_view utf8, const Schreibweise& schrift) {
  std::u32string out;
  // Composing to NFC turns a letter with a separate combining diaeresis into the single umlaut
  // that AppendSpelled knows. Blanks and hyphens go even when Mehrwort is off.
  for (char32_t c : ToUpper(ToNfc(FromUtf8(utf8)))) {
    if (IsBlank(c) || IsHyphen(c)) continue;
    AppendSpelled(out, c, schrift.UmlauteErsetzen);
  }
  return out;
}

Result<std::vector<Zelle>> ChooseSolutionCells(const Gitter& gitter, std::u32string_view wort,
                                               const std::vector<Zelle>& avoid) {
  if (wort.empty()) return ErrorMessage("Das Lösungswort enthält keinen Buchstaben.");
  const std::vector<Zelle> cells = LetterCells(gitter);
  if (wort.size() > cells.size()) {
    return ErrorMessage("Das Lösungswort " + Quoted(wort) + " hat " + std::to_string(wort.size()) +
                        " Buchstaben, das Rätsel aber nur " + std::to_string(cells.size()) +
                        " Buchstabenfelder. Bitte ein kürzeres Lösungswort wählen oder das Rätsel "
                        "größer machen.");
  }
  // Counts every letter cell, those in `avoid` included, since these may still be used when no
  // other cell has the letter.
  std::map<char32_t, int> have;
  for (const Zelle& z : cells) ++have[gitter(z.X, z.Y).Buchstabe];
  if (const std::string missing = MissingLetters(wort, have); !missing.empty()) {
    return ErrorMessage(
        "Das Lösungswort " + Quoted(wort) +
        " lässt sich aus den Buchstaben dieses Rätsels nicht bilden. Es fehlen: " + missing +
        ". Bitte ein anderes Lösungswort wählen oder das Rätsel mit einer anderen "
        "Größe oder mehr Versuchen neu erstellen.");
  }

  const int breite = gitter.Breite();
  const std::vector<bool> avoided = CellSet(avoid, breite, gitter.Hoehe());
  const auto avoidedAt = [&](const Zelle& z) {
    return avoided[static_cast<size_t>(z.Y) * static_cast<size_t>(breite) +
                   static_cast<size_t>(z.X)];
  };
  std::vector<bool> taken(cells.size(), false);
  // Starting at the maximum makes all cells equal in distance for the first letter, so that pick
  // falls to the first suitable cell in reading order.
  std::vector<long long> nearest(cells.size(), std::numeric_limits<long long>::max());
  std::vector<bool> wordUsed;
  const auto usesWord = [&](int16_t w) {
    return w >= 0 && static_cast<size_t>(w) < wordUsed.size() && wordUsed[static_cast<size_t>(w)];
  };
  // The table grows to the highest word number met. A negative number stands for no word in that
  // direction and is ignored here and in usesWord.
  const auto markWord = [&](int16_t w) {
    if (w < 0) return;
    if (static_cast<size_t>(w) >= wordUsed.size()) wordUsed.resize(static_cast<size_t>(w) + 1);
    wordUsed[static_cast<size_t>(w)] = true;
  };

  std::vector<Zelle> chosen;
  for (char32_t c : wort) {
    size_t best = cells.size();
    auto bestKey = std::make_tuple(true, true, 0LL);
    for (size_t i = 0; i < cells.size(); ++i) {
      const Feld& f = gitter(cells[i].X, cells[i].Y);
      if (taken[i] || f.Buchstabe != c) continue;
      // The smallest key wins and false sorts before true: first cells not to be avoided, then
      // cells of unused words, then the greatest distance. The distance is negated for this, so 25
      // (as -25) beats 9 (as -9).
      const auto key =
          std::make_tuple(avoidedAt(cells[i]), usesWord(f.WortH) || usesWord(f.WortV), -nearest[i]);
      if (best == cells.size() || key < bestKey) {
        best = i;
        bestKey = key;
      }
    }
    // Present by the count check above.
    taken[best] = true;
    chosen.push_back(cells[best]);
    const Feld& f = gitter(cells[best].X, cells[best].Y);
    markWord(f.WortH);
    markWord(f.WortV);
    // Only the newly chosen cell can shorten a distance, so one comparison per cell keeps
    // `nearest` current.
    for (size_t i = 0; i < cells.size(); ++i) {
      nearest[i] = std::min(nearest[i], Dist2(cells[i], cells[best]));
    }
  }
  return chosen;
}

std::vector<Zelle> ChooseGivenCells(const Gitter& gitter, const Vorgabe& vorgabe,
                                    const std::vector<Zelle>& avoid) {
  const int breite = gitter.Breite();
  const int hoehe = gitter.Hoehe();
  std::vector<Zelle> given;
  if (vorgabe.Art == VorgabeArt::Keine) return given;
  const std::vector<Zelle> cells = LetterCells(gitter);
  // `avoid` plays no part for first letters; each start cell is given.
  if (vorgabe.Art == VorgabeArt::Anfang) {
    for (const Zelle& z : cells) {
      if (gitter(z.X, z.Y).Anfang != 0) given.push_back(z);
    }
    return given;
  }
  // Must come before the clamp below, whose lower bound 1 would exceed an upper bound of 0.
  if (cells.empty()) return given;
  const int prozent = std::clamp(vorgabe.Prozent, kMinVorgabeProzent, kMaxVorgabeProzent);
  // Adding 50 rounds to the nearest whole number: 10 % of 45 cells is (450 + 50) / 100 = 5. For 1
  // % of 3 cells the division gives 0, which is raised to 1.
  const size_t count = std::clamp<size_t>(
      static_cast<size_t>((static_cast<long long>(cells.size()) * prozent + 50) / 100), 1,
      cells.size());
  if (count == cells.size()) return cells;

  const std::vector<bool> avoided = CellSet(avoid, breite, hoehe);
  std::vector<bool> taken(cells.size(), false);
  // Before the first pick: the distance to the centre, doubled to stay whole, as a
  // negative "nearest" so that the cell nearest the centre wins.
  std::vector<long long> nearest(cells.size());
  // In a grid 10 wide the centre lies at 4.5; columns 4 and 5 give -1 and 1 and so count as
  // equally near.
  for (size_t i = 0; i < cells.size(); ++i) {
    const long long dx = 2LL * cells[i].X - (breite - 1);
    const long long dy = 2LL * cells[i].Y - (hoehe - 1);
    nearest[i] = -(dx * dx + dy * dy);
  }
  for (size_t picked = 0; picked < count; ++picked) {
    size_t best = cells.size();
    for (size_t i = 0; i < cells.size(); ++i) {
      if (taken[i]) continue;
      if (best == cells.size()) {
        best = i;
        continue;
      }
      const auto avoidedAt = [&](size_t k) {
        return avoided[static_cast<size_t>(cells[k].Y) * static_cast<size_t>(breite) +
                       static_cast<size_t>(cells[k].X)];
      };
      const auto key = std::make_pair(avoidedAt(i), -nearest[i]);
      const auto bestKey = std::make_pair(avoidedAt(best), -nearest[best]);
      // Strictly smaller, so an equal cell further on does not displace the earlier one. As
      // `count` is below the number of cells here, a free cell is left in every round.
      if (key < bestKey) best = i;
    }
    taken[best] = true;
    for (size_t i = 0; i < cells.size(); ++i) {
      const long long d = Dist2(cells[i], cells[best]);
      // The first pick overwrites the centre values. They are zero or negative, so a minimum would
      // keep them and the spreading would never start.
      nearest[i] = picked == 0 ? d : std::min(nearest[i], d);
    }
  }
  // Collected from the flags and not in the order of picking, which returns the cells in reading
  // order.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (taken[i]) given.push_back(cells[i]);
  }
  return given;
}

std::vector<Wortgrenze> WordBreakBars(const Gitter& gitter, const Wortliste& liste) {
  const int breite = gitter.Breite();
  const int hoehe = gitter.Hoehe();
  // Null for no word, a word number beyond the list, or an answer without breaks, so the callers
  // need a single test.
  const auto breaksOf = [&liste](int16_t w) -> const std::vector<int>* {
    if (w < 0 || static_cast<size_t>(w) >= liste.Grenzen.size()) return nullptr;
    const std::vector<int>& g = liste.Grenzen[static_cast<size_t>(w)];
    return g.empty() ? nullptr : &g;
  };
  std::vector<uint8_t> bars(static_cast<size_t>(breite) * static_cast<size_t>(hoehe), 0);
  bool any = false;
  // The bits are combined with OR because a cell can end a part of both an across and a down
  // answer.
  const auto mark = [&](int x, int y, uint8_t bit) {
    if (x < 0 || y < 0 || x >= breite || y >= hoehe) return;
    bars[static_cast<size_t>(y) * static_cast<size_t>(breite) + static_cast<size_t>(x)] |= bit;
    any = true;
  };
  for (int y = 0; y < hoehe; ++y) {
    for (int x = 0; x < breite; ++x) {
      const Feld& f = gitter(x, y);
      // Bit 1 of Anfang goes with WortH and bit 2 with WortV, so each answer is handled once, at
      // its first cell. A break after k letters belongs to the k-th letter: a start at x = 2 with
      // a break at 5 marks the right edge of column 6.
      if ((f.Anfang & 1) != 0) {
        if (const std::vector<int>* g = breaksOf(f.WortH)) {
          for (int k : *g) mark(x + k - 1, y, kBalkenRechts);
        }
      }
      if ((f.Anfang & 2) != 0) {
        if (const std::vector<int>* g = breaksOf(f.WortV)) {
          for (int k : *g) mark(x, y + k - 1, kBalkenUnten);
        }
      }
    }
  }
  std::vector<Wortgrenze> grenzen;
  if (!any) return grenzen;
  // A second pass over the grid yields one entry per cell in reading order, whatever order the
  // bars were set in.
  for (int y = 0; y < hoehe; ++y) {
    for (int x = 0; x < breite; ++x) {
      const uint8_t b =
          bars[static_cast<size_t>(y) * static_cast<size_t>(breite) + static_cast<size_t>(x)];
      if (b != 0) grenzen.push_back({{x, y}, b});
    }
  }
  return grenzen;
}

Result<Marken> MarkPuzzle(const Gitter& gitter, const Wortliste& liste,
                          const RaetselOptionen& optionen) {
  Marken m;
  if (optionen.Schrift.Mehrwort) m.Balken = WordBreakBars(gitter, liste);
  // First letters are given by rule, so the Lösungswort keeps out of them; a share of
  // given letters keeps out of the Lösungswort instead.
  if (optionen.Vorgaben.Art == VorgabeArt::Anfang) {
    m.Vorgaben = ChooseGivenCells(gitter, optionen.Vorgaben);
  }
  // Tests the text as typed. Input of only blanks or hyphens passes here, is spelled as an empty
  // word and is then refused by ChooseSolutionCells.
  if (!optionen.Loesungswort.empty()) {
    m.Loesungswort = SpellSolutionWord(optionen.Loesungswort, optionen.Schrift);
    auto cells = ChooseSolutionCells(gitter, m.Loesungswort, m.Vorgaben);
    if (!cells) return cells.error();
    m.Loesungsfelder = std::move(*cells);
  }
  if (optionen.Vorgaben.Art == VorgabeArt::Prozent) {
    m.Vorgaben = ChooseGivenCells(gitter, optionen.Vorgaben, m.Loesungsfelder);
  }
  // Has to follow the last change to the lists, as the lookups for circles and given letters use
  // copies made here.
  m.Finish();
  return m;
}

}  // namespace velmor
