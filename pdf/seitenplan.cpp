#include "seitenplan.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <functional>

#include "footerline.h"
#include "titel.h"

namespace velmor::pdf {

namespace {

using output::ClueEntry;
using output::Zellklasse;

constexpr double kMargin = 15.0;  // left, right and top
constexpr double kContentWidth = kPageWidth - 2 * kMargin;
constexpr double kContentBottom = kPageHeight - 17.0;  // the footer lies below
constexpr double kHeaderHeight = 12.0;                 // the title line
constexpr double kGridTop = kMargin + kHeaderHeight;
constexpr double kCoordinateRoom = 4.0;  // above and left of a grid part with coordinates
constexpr double kGapBelowGrid = 7.0;
constexpr double kColumnGap = 8.0;
constexpr double kColumnWidth = (kContentWidth - kColumnGap) / 2;
constexpr double kGapBeforeHeading = 3.5;
constexpr double kEntryGap = 0.5;
constexpr double kNumberGap = 1.5;  // between a clue's number and its text
constexpr double kHeadingPoints = 11.0;
constexpr double kTitlePoints = 16.0;
constexpr double kMinTitlePoints = 9.0;  // a long title's heading down to this
constexpr double kFooterPoints = 7.5;
constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr double kFitShrink = 0.75;     // cells may shrink this far to fit grid and clues
constexpr double kBoxGap = 1.5;         // between two boxes of the Lösungswort
constexpr double kGapAboveBoxes = 5.0;  // between the grid and the Lösungswort
constexpr double kMarkPoints = 5.0;     // the smallest circled or boxed number
const char* const kFamily = "Liberation Sans";

// The font at `punkt` on a device of `dpi`: in whole device pixels, rounded up, so
// that no text comes out smaller than its size (a point size is rounded to the
// nearest pixel, 5 pt at 1200 dpi to 4.98 pt).
QFont Schrift(double punkt, bool fett, int dpi) {
  QFont font(kFamily);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(std::max(1, static_cast<int>(std::ceil(punkt * dpi / 72.0 - 1e-6))));
  font.setBold(fett);
  return font;
}

// Text sizes in mm on the device the pages are for.
class Masse {
 public:
  explicit Masse(const QPaintDevice& device)
      : device_(device), pxPerMm_(device.logicalDpiX() / 25.4) {}

  QFont Font(double punkt, bool fett) const { return Schrift(punkt, fett, device_.logicalDpiY()); }

  double Width(const QString& text, const QFont& font) const {
    return QFontMetricsF(font, &device_).horizontalAdvance(text) / pxPerMm_;
  }
  double LineHeight(const QFont& font) const {
    return QFontMetricsF(font, &device_).lineSpacing() / pxPerMm_;
  }
  // Qt::TextWordWrap, or Qt::TextWrapAnywhere when a word alone is wider than `width`.
  int Wrap(const QString& text, const QFont& font, double width) const {
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (Width(word, font) > width) return Qt::TextWrapAnywhere;
    }
    return Qt::TextWordWrap;
  }
  // The text cut with "…" to `width` where it is wider.
  QString Elided(const QString& text, const QFont& font, double width) const {
    return QFontMetricsF(font, &device_).elidedText(text, Qt::ElideRight, width * pxPerMm_);
  }
  double WrappedHeight(const QString& text, const QFont& font, double width, int wrap) const {
    const QRectF box(0, 0, width * pxPerMm_, 1e9);
    const QRectF used = QFontMetricsF(font, &device_).boundingRect(box, wrap | Qt::AlignLeft, text);
    return std::max(used.height() / pxPerMm_, LineHeight(font));
  }

 private:
  const QPaintDevice& device_;
  double pxPerMm_;
};

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

// The numbers' size in a cell of `zelle` mm: about two fifths of the cell, 6 to 8 pt.
double NumberPoints(double zelle) {
  return std::clamp(zelle / kMmPerPoint * 0.42, kMinNumberPoints, 8.0);
}

// The solution letters' size in a cell (or box) of `zelle` mm.
double LetterPoints(double zelle) { return std::clamp(zelle / kMmPerPoint * 0.55, 7.0, 18.0); }

// The circle of a Lösungswort cell: its diameter and its number's size.
double CircleSize(double zelle) { return std::clamp(zelle * 0.36, 2.6, 4.0); }
double CirclePoints(double zelle) {
  return std::max(kMarkPoints, CircleSize(zelle) / kMmPerPoint * 0.5);
}

// The Lösungswort's boxes: "Lösungswort:" and beside it rows of boxes as large as the
// grid's cells, centred under the grid.
class Loesungsreihe {
 public:
  Loesungsreihe(const Masse& m, const velmor::Marken& marks, double zelle)
      : marks_(marks), kasten_(zelle) {
    if (Empty()) return;  // nothing measured: the fonts of a PDF without marks stay as they were
    label_ = m.Width(kLabel, m.Font(kLabelPoints, true));
    const int k = static_cast<int>(marks.Loesungsfelder.size());
    const double room = kContentWidth - label_ - kLabelGap;
    proZeile_ =
        std::clamp(static_cast<int>((room + kBoxGap) / (kasten_ + kBoxGap)), 1, std::max(1, k));
    zeilen_ = (k + proZeile_ - 1) / proZeile_;
  }

  bool Empty() const { return marks_.Loesungsfelder.empty(); }
  double Hoehe() const { return Empty() ? 0 : zeilen_ * kasten_ + (zeilen_ - 1) * kBoxGap; }

  // Places label and boxes from `top` on, with the letters when `filled`; the bottom.
  double Place(Seite& s, double top, bool filled) const {
    const int k = static_cast<int>(marks_.Loesungsfelder.size());
    const double reihe = proZeile_ * kasten_ + (proZeile_ - 1) * kBoxGap;
    const double links = kMargin + (kContentWidth - label_ - kLabelGap - reihe) / 2;
    s.Texte.push_back({kLabel, QRectF(links, top, label_ + 0.5, kasten_), kLabelPoints, true, false,
                       Qt::AlignLeft | Qt::AlignVCenter, 0});
    const double erste = links + label_ + kLabelGap;
    const double inset = std::min(0.5, kasten_ * 0.08);
    for (int i = 0; i < k; ++i) {
      const QRectF box(erste + (i % proZeile_) * (kasten_ + kBoxGap),
                       top + (i / proZeile_) * (kasten_ + kBoxGap), kasten_, kasten_);
      s.Kaesten.push_back(box);
      s.Texte.push_back({QString::number(i + 1), box.adjusted(0, 0, -inset, -inset * 0.5),
                         kMarkPoints, false, false, Qt::AlignRight | Qt::AlignBottom, 0});
      if (filled && static_cast<size_t>(i) < marks_.Loesungswort.size()) {
        const char32_t letter = marks_.Loesungswort[static_cast<size_t>(i)];
        s.Texte.push_back({QString::fromUcs4(&letter, 1), box, LetterPoints(kasten_), true, false,
                           Qt::AlignCenter, 0});
      }
    }
    return top + Hoehe();
  }

 private:
  static constexpr const char* kLabel = "Lösungswort:";
  static constexpr double kLabelPoints = 10.0;
  static constexpr double kLabelGap = 3.0;

  const velmor::Marken& marks_;
  double kasten_;
  double label_ = 0;
  int proZeile_ = 1;
  int zeilen_ = 0;
};

// How the grid is cut: Quer x Hoch parts (1 x 1 for a grid on one page).
struct Aufteilung {
  int Quer = 1;  // parts side by side
  int Hoch = 1;  // parts one above the other
  double ZelleMm = 0;
};

constexpr double kPartLabelRoom = 5.0;  // the line naming a part, above its column numbers
constexpr double kPartLabelPoints = 9.0;
constexpr double kPartGap = 6.0;  // between two parts on a page

// The first cell and the count of part `i` of `n` over `total` cells, as even as can be.
std::pair<int, int> Slice(int total, int n, int i) {
  const int base = total / n;
  const int extra = total % n;
  const int first = i * base + std::min(i, extra);
  return {first, base + (i < extra ? 1 : 0)};
}

Aufteilung Divide(int breite, int hoehe, double minCell, double maxCell = kMaxCell) {
  const double whole =
      std::min({maxCell, kContentWidth / breite, (kContentBottom - kGridTop) / hoehe});
  if (whole >= minCell) return {1, 1, whole};
  Aufteilung best{0, 0, 0};
  for (int quer = 1; quer <= breite; ++quer) {
    for (int hoch = 1; hoch <= hoehe; ++hoch) {
      const int spalten = (breite + quer - 1) / quer;
      const int zeilen = (hoehe + hoch - 1) / hoch;
      const double zelle =
          std::min({maxCell, (kContentWidth - kCoordinateRoom) / spalten,
                    (kContentBottom - kGridTop - kPartLabelRoom - kCoordinateRoom) / zeilen});
      if (zelle < minCell) continue;
      const int teile = quer * hoch;
      const int bestTeile = best.Quer * best.Hoch;
      if (best.Quer == 0 || teile < bestTeile || (teile == bestTeile && zelle > best.ZelleMm)) {
        best = {quer, hoch, zelle};
      }
      break;  // more parts upwards only add pages
    }
  }
  return best;
}

// One clue entry or a heading, measured at the clue size.
struct Eintrag {
  bool Ueberschrift = false;
  QString Nummer;  // "7."
  QString Inhalt;  // the clue, or the heading's text
  double Hoehe = 0;
  int Umbruch = 0;  // as Textblock::Umbruch
};

// Where placed texts end: the page and the bottom of what stands on it.
struct Ende {
  size_t Seite = 0;
  double Unten = 0;
};

// A heading across `breite` mm with a rule below it; the position below both.
double Heading(Seite& s, const Masse& m, double links, double breite, double y,
               const QString& text) {
  const double zeile = m.LineHeight(m.Font(kHeadingPoints, true));
  s.Texte.push_back({text, QRectF(links, y, breite, zeile), kHeadingPoints, true, false,
                     Qt::AlignLeft | Qt::AlignTop, 0});
  s.Striche.push_back({QLineF(links, y + zeile + 0.3, links + breite, y + zeile + 0.3), 0.25});
  return y + zeile + 2.0;
}

class Hinweise {
 public:
  Hinweise(const Masse& m, const output::Nummerierung& num, double punkt) : m_(m), punkt_(punkt) {
    const QFont clue = m.Font(punkt, false);
    int widest = 0;
    for (const auto* list : {&num.Horizontal, &num.Vertikal}) {
      for (const ClueEntry& e : *list) widest = std::max(widest, e.Nummer);
    }
    QString digits = QString::number(widest);
    digits.fill(QLatin1Char('8'));
    nummerBreite_ = m.Width(digits + ".", clue);
    textBreite_ = kColumnWidth - nummerBreite_ - kNumberGap;
    ueberschriftHoehe_ = m.LineHeight(m.Font(kHeadingPoints, true)) + 2.0;
    Add("Waagerecht", num.Horizontal);
    Add("Senkrecht", num.Vertikal);
  }

  const std::vector<Eintrag>& Eintraege() const { return eintraege_; }

  // Places the entries from `top` of page `first` on: each list in a column of its own
  // where both fit, as the page for printing has them; else flowing through two columns
  // and on through added pages (whose columns start at the top margin). Where they end.
  Ende Flow(std::vector<Seite>& seiten, size_t first, double top) const {
    if (const auto unten = SideBySide(seiten[first], top)) return {first, *unten};
    size_t seite = first;
    int spalte = 0;
    double y = top;
    double spaltenOben = top;
    double unten = top;  // the lowest column of the page
    QString liste;       // the heading of the list being placed
    for (size_t i = 0; i < eintraege_.size(); ++i) {
      const Eintrag& e = eintraege_[i];
      const bool atTop = y == spaltenOben;
      double need = e.Hoehe;
      if (e.Ueberschrift) {
        if (!atTop) need += kGapBeforeHeading;
        if (i + 1 < eintraege_.size()) need += eintraege_[i + 1].Hoehe;
      }
      if (!atTop && y + need > kContentBottom) {
        if (spalte == 0) {
          spalte = 1;
        } else {
          spalte = 0;
          spaltenOben = kMargin;
          unten = kMargin;
          if (++seite == seiten.size()) seiten.emplace_back();
        }
        y = spaltenOben;
        if (!e.Ueberschrift) y = PlaceHeading(seiten[seite], spalte, y, liste + " (Fortsetzung)");
      }
      if (e.Ueberschrift) {
        if (y != spaltenOben) y += kGapBeforeHeading;
        liste = e.Inhalt;
        y = PlaceHeading(seiten[seite], spalte, y, e.Inhalt);
      } else {
        y = PlaceEntry(seiten[seite], spalte, y, e);
      }
      unten = std::max(unten, y);
    }
    return {seite, unten};
  }

 private:
  // Both lists side by side from `top`, when each fits its column; the bottom of the
  // longer one.
  std::optional<double> SideBySide(Seite& s, double top) const {
    size_t second = 1;
    while (second < eintraege_.size() && !eintraege_[second].Ueberschrift) ++second;
    if (second == eintraege_.size()) return std::nullopt;  // one list only
    auto height = [this](size_t from, size_t to) {
      double h = 0;
      for (size_t i = from; i < to; ++i) h += eintraege_[i].Hoehe + kEntryGap;
      return h;
    };
    if (top + height(0, second) > kContentBottom ||
        top + height(second, eintraege_.size()) > kContentBottom) {
      return std::nullopt;
    }
    double y = top;
    double unten = top;
    for (size_t i = 0; i < eintraege_.size(); ++i) {
      const Eintrag& e = eintraege_[i];
      const int spalte = i < second ? 0 : 1;
      if (i == second) y = top;
      y = e.Ueberschrift ? PlaceHeading(s, spalte, y, e.Inhalt) : PlaceEntry(s, spalte, y, e);
      unten = std::max(unten, y);
    }
    return unten;
  }

  double PlaceEntry(Seite& s, int spalte, double y, const Eintrag& e) const {
    const double links = kMargin + spalte * (kColumnWidth + kColumnGap);
    s.Texte.push_back({e.Nummer, QRectF(links, y, nummerBreite_, e.Hoehe), punkt_, false, false,
                       Qt::AlignRight | Qt::AlignTop, 0});
    s.Texte.push_back({e.Inhalt,
                       QRectF(links + nummerBreite_ + kNumberGap, y, textBreite_, e.Hoehe), punkt_,
                       false, false, Qt::AlignLeft | Qt::AlignTop, e.Umbruch});
    s.Inhalt |= kSeiteFragen;
    return y + e.Hoehe + kEntryGap;
  }

  void Add(const char* heading, const std::vector<ClueEntry>& entries) {
    if (entries.empty()) return;
    eintraege_.push_back({true, {}, heading, ueberschriftHoehe_});
    const QFont clue = m_.Font(punkt_, false);
    for (const ClueEntry& e : entries) {
      const QString text = Q(e.Beschreibung);
      const int wrap = m_.Wrap(text, clue, textBreite_);
      eintraege_.push_back({false, QString::number(e.Nummer) + ".", text,
                            m_.WrappedHeight(text, clue, textBreite_, wrap), wrap});
    }
  }

  double PlaceHeading(Seite& s, int spalte, double y, const QString& text) const {
    const double links = kMargin + spalte * (kColumnWidth + kColumnGap);
    s.Inhalt |= kSeiteFragen;
    return Heading(s, m_, links, kColumnWidth, y, text);
  }

  const Masse& m_;
  double punkt_;
  double nummerBreite_ = 0;
  double textBreite_ = 0;
  double ueberschriftHoehe_ = 0;
  std::vector<Eintrag> eintraege_;
};

// The word bank after the clues, as the page for printing has it: the heading
// "Wortliste" and the answers in German order, bold at the clues' size, in lines across
// the page; on a further page under "Wortliste (Fortsetzung)".
class Wortbank {
 public:
  Wortbank(const Masse& m, const std::vector<std::u32string>& words, double punkt)
      : m_(m), punkt_(punkt) {
    if (words.empty()) return;  // nothing measured: the fonts of a PDF without it stay
    const QFont font = m.Font(punkt, true);
    zeile_ = m.LineHeight(font) * 1.3;
    for (const std::u32string& w : words) {
      Wort wort{QString::fromStdU32String(w), m.Width(QString::fromStdU32String(w), font), zeile_,
                0};
      if (wort.Breite > kContentWidth) {  // longer than a line: broken anywhere
        wort.Umbruch = Qt::TextWrapAnywhere;
        wort.Breite = kContentWidth;
        wort.Hoehe = m.WrappedHeight(wort.Text, font, kContentWidth, wort.Umbruch) * 1.3;
      }
      woerter_.push_back(std::move(wort));
    }
    ueberschrift_ = m.LineHeight(m.Font(kHeadingPoints, true)) + 2.0;
  }

  bool Empty() const { return woerter_.empty(); }

  // Places the bank below `ende` (a gap first unless it is the page's top), on a new
  // page where its heading and first line do not fit there.
  void Place(std::vector<Seite>& seiten, Ende ende) const {
    if (Empty()) return;
    size_t seite = ende.Seite;
    double y = ende.Unten;
    const auto nextPage = [&] {
      if (++seite == seiten.size()) seiten.emplace_back();
      y = kMargin;
    };
    if (y > kMargin) y += kGapBeforeHeading;
    if (y + ueberschrift_ + woerter_.front().Hoehe > kContentBottom) nextPage();
    y = PlaceHeading(seiten[seite], y, "Wortliste");
    for (size_t i = 0; i < woerter_.size();) {
      size_t end = i;
      double breite = 0;
      double hoehe = 0;
      for (; end < woerter_.size(); ++end) {
        const double b = breite + (end > i ? kBankGap : 0) + woerter_[end].Breite;
        if (end > i && b > kContentWidth) break;
        breite = b;
        hoehe = std::max(hoehe, woerter_[end].Hoehe);
      }
      if (y + hoehe > kContentBottom) {
        nextPage();
        y = PlaceHeading(seiten[seite], y, "Wortliste (Fortsetzung)");
      }
      double x = kMargin;
      for (; i < end; ++i) {
        const Wort& w = woerter_[i];
        seiten[seite].Texte.push_back({w.Text, QRectF(x, y, w.Breite + 0.5, w.Hoehe), punkt_, true,
                                       false, Qt::AlignLeft | Qt::AlignTop, w.Umbruch});
        x += w.Breite + kBankGap;
      }
      y += hoehe;
    }
  }

 private:
  static constexpr double kBankGap = 4.0;  // between two words, as on the page for printing

  struct Wort {
    QString Text;
    double Breite;
    double Hoehe;
    int Umbruch;
  };

  double PlaceHeading(Seite& s, double y, const QString& text) const {
    s.Inhalt |= kSeiteWortliste;
    return Heading(s, m_, kMargin, kContentWidth, y, text);
  }

  const Masse& m_;
  double punkt_;
  double zeile_ = 0;
  double ueberschrift_ = 0;
  std::vector<Wort> woerter_;
};

// The title line: the title at the left; at the right the name line or a label.
void Header(Seite& s, const QString& title, const QString& label, bool name) {
  s.Texte.push_back({title, QRectF(kMargin, kMargin, 100, 8), kTitlePoints, true, false,
                     Qt::AlignLeft | Qt::AlignBottom, 0});
  const double right = kPageWidth - kMargin;
  if (name) {
    s.Texte.push_back({"Name:", QRectF(right - 75, kMargin, 18, 7), 10, false, false,
                       Qt::AlignRight | Qt::AlignBottom, 0});
    s.Striche.push_back({QLineF(right - 55, kMargin + 7, right, kMargin + 7), 0.25});
  }
  if (!label.isEmpty()) {
    s.Texte.push_back({label, QRectF(right - 100, kMargin + (name ? 8 : 0), 100, 5), 9, false,
                       false, Qt::AlignRight | Qt::AlignBottom, 0});
  }
}

// Whether a cell of part `t` holds a letter.
bool HasLetter(const Seitenplan& plan, const GitterTeil& t) {
  for (int y = t.Zeile; y < t.Zeile + t.Zeilen; ++y) {
    for (int x = t.Spalte; x < t.Spalte + t.Spalten; ++x) {
      if (plan.Buchstaben[static_cast<size_t>(y) * static_cast<size_t>(plan.Num.Breite) +
                          static_cast<size_t>(x)] != U' ') {
        return true;
      }
    }
  }
  return false;
}

// The grid of the puzzle or the solution under `heading` (the name line on the first
// page with `name`): whole on a page of its own, or cut into parts, as many on a page
// as fit there, side by side and one below the other in reading order, each with the
// line that names it above its column numbers. Parts without a letter are left out
// (unless no part has one).
void GridPages(std::vector<Seite>& seiten, const Seitenplan& plan, const Masse& m,
               const Aufteilung& a, bool loesung, const QString& heading, bool name) {
  const int breite = plan.Num.Breite;
  const int hoehe = plan.Num.Hoehe;
  const double c = a.ZelleMm;
  const unsigned inhalt = loesung ? kSeiteLoesung : kSeiteRaetsel;
  if (a.Quer * a.Hoch == 1) {
    Seite s;
    Header(s, heading, {}, name);
    s.Teile.push_back(
        {0, 0, breite, hoehe, kMargin + (kContentWidth - breite * c) / 2, kGridTop, c, loesung});
    s.Inhalt = inhalt;
    seiten.push_back(std::move(s));
    return;
  }
  std::vector<GitterTeil> alle;
  for (int j = 0; j < a.Hoch; ++j) {
    for (int i = 0; i < a.Quer; ++i) {
      const auto [spalte, spalten] = Slice(breite, a.Quer, i);
      const auto [zeile, zeilen] = Slice(hoehe, a.Hoch, j);
      alle.push_back({spalte, zeile, spalten, zeilen, 0, 0, c, loesung, true});
    }
  }
  std::vector<GitterTeil> teile;
  std::copy_if(alle.begin(), alle.end(), std::back_inserter(teile),
               [&plan](const GitterTeil& t) { return HasLetter(plan, t); });
  if (teile.empty()) teile = alle;

  // Each part's room: its label line and column numbers above the cells, its row
  // numbers left of them, at least as wide as the label.
  struct Platz {
    QString Label;
    double Breite;
    double Hoehe;
  };
  std::vector<Platz> plaetze;
  const QFont labelFont = m.Font(kPartLabelPoints, false);
  for (size_t k = 0; k < teile.size(); ++k) {
    const GitterTeil& t = teile[k];
    const QString label = QString("Teil %1 von %2 · Spalten %3–%4, Zeilen %5–%6")
                              .arg(k + 1)
                              .arg(teile.size())
                              .arg(t.Spalte + 1)
                              .arg(t.Spalte + t.Spalten)
                              .arg(t.Zeile + 1)
                              .arg(t.Zeile + t.Zeilen);
    plaetze.push_back({label,
                       std::max(kCoordinateRoom + t.Spalten * c, m.Width(label, labelFont) + 0.5),
                       kPartLabelRoom + kCoordinateRoom + t.Zeilen * c});
  }
  for (size_t k = 0; k < teile.size();) {
    Seite s;
    Header(s, heading, {}, name && seiten.empty());
    s.Inhalt = inhalt;
    double top = kGridTop;  // of the next row of parts
    while (k < teile.size()) {
      size_t end = k;
      double reihe = 0;
      double hoch = 0;
      for (; end < teile.size(); ++end) {
        const double b = reihe + (end > k ? kPartGap : 0) + plaetze[end].Breite;
        if (end > k && b > kContentWidth) break;
        reihe = b;
        hoch = std::max(hoch, plaetze[end].Hoehe);
      }
      if (!s.Teile.empty() && top + hoch > kContentBottom) break;
      double x = kMargin + (kContentWidth - reihe) / 2;
      for (; k < end; ++k) {
        GitterTeil t = teile[k];
        t.Links = x + kCoordinateRoom;
        t.Oben = top + kPartLabelRoom + kCoordinateRoom;
        s.Texte.push_back({plaetze[k].Label, QRectF(x, top, plaetze[k].Breite, kPartLabelRoom - 1),
                           kPartLabelPoints, false, false, Qt::AlignLeft | Qt::AlignBottom, 0});
        s.Teile.push_back(t);
        x += plaetze[k].Breite + kPartGap;
      }
      top += hoch + kPartGap;
    }
    seiten.push_back(std::move(s));
  }
}

// The bottom of the lowest grid part on page `s` (its top margin without one).
double GridBottom(const Seite& s) {
  double bottom = kMargin;
  for (const GitterTeil& t : s.Teile) bottom = std::max(bottom, t.Oben + t.Zeilen * t.ZelleMm);
  return bottom;
}

// The Lösungswort's boxes below the last grid part, or at the top of a page of their
// own where they do not fit there; the position below them.
// `heading` heads a page of their own on the answer sheets (`filled`).
double SolutionWordPlaced(std::vector<Seite>& seiten, const Loesungsreihe& reihe, bool filled,
                          const QString& heading = {}) {
  if (reihe.Empty()) return GridBottom(seiten.back()) + kGapBelowGrid;
  double top = GridBottom(seiten.back()) + kGapAboveBoxes;
  if (top + reihe.Hoehe() > kContentBottom) {
    seiten.emplace_back();
    if (filled) Header(seiten.back(), heading, {}, false);
    seiten.back().Inhalt = filled ? kSeiteLoesung : kSeiteRaetsel;
    top = filled ? kGridTop : kMargin;
  }
  return reihe.Place(seiten.back(), top, filled) + kGapBelowGrid;
}

std::vector<Seite> PuzzlePages(const QString& titel, const Seitenplan& plan, const Masse& m,
                               const Aufteilung& a, const Hinweise& h, const Wortbank& bank,
                               const Loesungsreihe& reihe) {
  std::vector<Seite> seiten;
  GridPages(seiten, plan, m, a, false, titel, true);
  double top = SolutionWordPlaced(seiten, reihe, false);
  Ende ende{seiten.size() - 1, top};
  if (!h.Eintraege().empty()) {
    // The clues start below the last part (or the boxes) when a heading and two entries
    // fit there.
    double need = 0;
    for (size_t i = 0; i < std::min<size_t>(3, h.Eintraege().size()); ++i) {
      need += h.Eintraege()[i].Hoehe;
    }
    if (top + need > kContentBottom) {
      seiten.emplace_back();
      top = kMargin;
    }
    ende = h.Flow(seiten, seiten.size() - 1, top);
  }
  bank.Place(seiten, ende);
  return seiten;
}

// A heading wider than its box (a long title of the puzzle's own) is set smaller, down to
// kMinTitlePoints, then cut with "…", so that it never runs into the name line.
void FitHeadings(std::vector<Seite>& seiten, const Masse& m) {
  for (Seite& s : seiten) {
    for (Textblock& t : s.Texte) {
      if (t.Punkt != kTitlePoints || !t.Fett) continue;
      const double width = t.Rahmen.width();
      while (t.Punkt > kMinTitlePoints && m.Width(t.Inhalt, m.Font(t.Punkt, true)) > width) {
        t.Punkt -= 1.0;
      }
      t.Inhalt = m.Elided(t.Inhalt, m.Font(t.Punkt, true), width);
    }
  }
}

void Footers(std::vector<Seite>& seiten) {
  const double top = kPageHeight - 12.0;
  for (size_t i = 0; i < seiten.size(); ++i) {
    Seite& s = seiten[i];
    s.Texte.push_back({Q(output::FooterLine()), QRectF(kMargin, top, 120, 4), kFooterPoints, false,
                       true, Qt::AlignLeft | Qt::AlignTop, 0});
    s.Texte.push_back({QString("Seite %1 von %2").arg(i + 1).arg(seiten.size()),
                       QRectF(kPageWidth - kMargin - 60, top, 60, 4), kFooterPoints, false, true,
                       Qt::AlignRight | Qt::AlignTop, 0});
  }
}

}  // namespace

Seitenplan PlanGrid(const Puzzle& p, double zelleMm) {
  Seitenplan plan;
  plan.Num = output::NumberClues(p.Grid, p.Words);
  plan.Marks = p.Marks;
  for (int y = 0; y < p.Grid.Hoehe(); ++y) {
    for (int x = 0; x < p.Grid.Breite(); ++x) {
      const Feld& f = p.Grid(x, y);
      plan.Buchstaben.push_back(f.FreiVonWorten() ? U' ' : f.Buchstabe);
      // The lines of the pages' BoundaryStyle: a thick edge towards a neighbour with a
      // letter of another word in that direction.
      unsigned char trenn = 0;
      if (!f.FreiVonWorten()) {
        const Feld& links = p.Grid(x - 1, y);
        const Feld& oben = p.Grid(x, y - 1);
        if (!links.FreiVonWorten() && f.WortH != links.WortH) trenn |= kTrennLinks;
        if (!oben.FreiVonWorten() && f.WortV != oben.WortV) trenn |= kTrennOben;
      }
      plan.Trennlinien.push_back(trenn);
    }
  }
  plan.ZelleMm = zelleMm;
  plan.ZifferPunkt = NumberPoints(zelleMm);
  for (int y = 0; y < p.Grid.Hoehe() && !plan.Schweden; ++y) {
    for (int x = 0; x < p.Grid.Breite(); ++x) plan.Schweden |= p.Grid(x, y).IstHinweisfeld();
  }
  if (plan.Schweden) {
    for (int y = 0; y < p.Grid.Hoehe(); ++y) {
      for (int x = 0; x < p.Grid.Breite(); ++x) {
        const Feld& f = p.Grid(x, y);
        Hinweiszelle h;
        h.Anzahl = f.HinweisAnzahl();
        for (int k = 0; k < h.Anzahl; ++k) {
          h.Art[k] = f.PfeilVon(k);
          h.Text[k] = ClueText(p.Words.Hinweis(f.Hinweis[k]));
        }
        plan.Hinweisfelder.push_back(std::move(h));
      }
    }
  }
  return plan;
}

namespace {

// The box of a clue in its cell of `zelle` mm, a little inside the cell's lines.
QRectF ClueBox(const QRectF& cell, int anzahl, int haelfte) {
  const double inset = std::min(0.5, cell.width() * 0.04);
  const double h = cell.height() / anzahl;
  return QRectF(cell.left() + inset, cell.top() + haelfte * h + inset * 0.5,
                cell.width() - 2 * inset, h - inset);
}

}  // namespace

void SetClues(Seitenplan& plan, double zelle, const QPaintDevice& device) {
  plan.ZuLang.clear();
  for (Hinweiszelle& h : plan.Hinweisfelder) {
    for (int k = 0; k < h.Anzahl; ++k) {
      const QRectF box = ClueBox(QRectF(0, 0, zelle, zelle), h.Anzahl, k);
      h.Satz[k] = SetClue(h.Text[k], box.width(), box.height(), device);
      if (!h.Satz[k].Passt) plan.ZuLang << h.Text[k];
    }
  }
}

double SmallestCell(const Seitenplan& plan, const QPaintDevice& device) {
  int widest = 1;
  for (int n : plan.Num.Nummern) widest = std::max(widest, n);
  const QString digits = QString::number(widest);
  const Masse m(device);
  return std::max(kMinCell, m.Width(digits, m.Font(kMinNumberPoints, true)) + 1.2);
}

Seitenplan PlanPages(const Puzzle& p, const QPaintDevice& device,
                     const output::PrintOptions& extras, output::PdfInhalt inhalt) {
  Seitenplan plan = PlanGrid(p, 0);
  plan.Sparsam = extras.Sparsam;
  const output::Nummerierung& num = plan.Num;
  const QString titel = Q(p.Titel);
  const Masse m(device);
  const double minCell = plan.Schweden ? kMinClueCell : SmallestCell(plan, device);
  Aufteilung a = plan.Schweden ? Divide(p.Grid.Breite(), p.Grid.Hoehe(), minCell, kMaxClueCell)
                               : Divide(p.Grid.Breite(), p.Grid.Hoehe(), minCell);
  // A Schwedenrätsel's clues stand in the grid, not in lists below it.
  const output::Nummerierung ohneListen;
  const output::Nummerierung& listen = plan.Schweden ? ohneListen : num;

  std::vector<Seite> seiten;
  const QString loesung = Q(AnswerHeading(p));
  if (inhalt == output::PdfInhalt::Loesung) {
    GridPages(seiten, plan, m, a, true, loesung, false);
    SolutionWordPlaced(seiten, Loesungsreihe(m, plan.Marks, a.ZelleMm), true, loesung);
  } else {
    std::vector<std::u32string> words;
    if (extras.MitWortliste) words = output::PlacedWordsSorted(p);
    double punkt = 9.0;
    bool fitted = false;
    if (a.Quer * a.Hoch == 1) {
      // Grid, clues and word bank on one page, with cells down to kFitShrink of the
      // largest and the clues down to 8 pt, where that is enough.
      const double smallest = std::max(minCell, a.ZelleMm * kFitShrink);
      for (double pt : {9.0, 8.0}) {
        const Hinweise h(m, listen, pt);
        const Wortbank bank(m, words, pt);
        for (double zelle = a.ZelleMm; zelle >= smallest - 1e-9 && !fitted; zelle -= 0.25) {
          std::vector<Seite> versuch = PuzzlePages(titel, plan, m, {1, 1, zelle}, h, bank,
                                                   Loesungsreihe(m, plan.Marks, zelle));
          if (versuch.size() == 1) {
            seiten = std::move(versuch);
            a.ZelleMm = zelle;
            punkt = pt;
            fitted = true;
          }
        }
        if (fitted) break;
      }
    }
    const Loesungsreihe reihe(m, plan.Marks, a.ZelleMm);
    if (!fitted) {
      seiten = PuzzlePages(titel, plan, m, a, Hinweise(m, listen, punkt), Wortbank(m, words, punkt),
                           reihe);
    }
    if (extras.MitLoesung) {
      GridPages(seiten, plan, m, a, true, loesung, false);
      SolutionWordPlaced(seiten, reihe, true, loesung);
    }
  }
  FitHeadings(seiten, m);
  Footers(seiten);
  plan.ZelleMm = a.ZelleMm;
  plan.ZifferPunkt = NumberPoints(a.ZelleMm);
  plan.Seiten = std::move(seiten);
  if (plan.Schweden) SetClues(plan, a.ZelleMm, device);
  return plan;
}

QRectF CircleIn(const QRectF& zelle) {
  const double c = zelle.width();
  const double circle = CircleSize(c);
  const double inset = std::min(0.3, c * 0.04);
  return QRectF(zelle.right() - inset - circle, zelle.bottom() - inset - circle, circle, circle);
}

std::string PageContents(const Seitenplan& plan) {
  const auto names = [](unsigned inhalt) {
    std::vector<std::string> parts;
    if (inhalt & kSeiteRaetsel) parts.push_back("Rätsel");
    if (inhalt & kSeiteFragen) parts.push_back("Fragen");
    if (inhalt & kSeiteWortliste) parts.push_back("Wortliste");
    if (inhalt & kSeiteLoesung) parts.push_back("Lösung");
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) text += i + 1 == parts.size() ? " und " : ", ";
      text += parts[i];
    }
    return text;
  };
  const std::vector<Seite>& seiten = plan.Seiten;
  std::string text;
  for (size_t i = 0; i < seiten.size();) {
    size_t last = i;
    while (last + 1 < seiten.size() && seiten[last + 1].Inhalt == seiten[i].Inhalt) ++last;
    if (!text.empty()) text += "; ";
    if (last == i) {
      text.append("Seite ").append(std::to_string(i + 1));
    } else {
      text.append("Seiten ").append(std::to_string(i + 1)).append("–");
      text.append(std::to_string(last + 1));
    }
    text.append(" ").append(names(seiten[i].Inhalt));
    i = last + 1;
  }
  return text;
}

namespace {

// Draws in mm on a device of any resolution.
class Zeichner {
 public:
  explicit Zeichner(QPainter& painter) : p_(painter), k_(painter.device()->logicalDpiX() / 25.4) {}

  QRectF Px(const QRectF& mm) const {
    return QRectF(mm.x() * k_, mm.y() * k_, mm.width() * k_, mm.height() * k_);
  }
  QLineF Px(const QLineF& mm) const { return QLineF(mm.p1() * k_, mm.p2() * k_); }

  // A square cap closes the corner where two thick edges meet; thin lines end flat.
  void Line(const QLineF& mm, double staerke, Qt::PenCapStyle cap = Qt::FlatCap) {
    QPen pen(Qt::black);
    pen.setWidthF(staerke * k_);
    pen.setCapStyle(cap);
    p_.setPen(pen);
    p_.drawLine(Px(mm));
  }

  void Frame(const QRectF& mm, double staerke) {
    QPen pen(Qt::black);
    pen.setWidthF(staerke * k_);
    pen.setJoinStyle(Qt::MiterJoin);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    p_.drawRect(Px(mm));
  }

  void Draw(const Textblock& t) {
    p_.setFont(Schrift(t.Punkt, t.Fett, p_.device()->logicalDpiY()));
    p_.setPen(t.Grau ? QColor(0x55, 0x55, 0x55) : QColor(Qt::black));
    int flags = static_cast<int>(t.Ausrichtung);
    flags |= t.Umbruch;
    p_.drawText(Px(t.Rahmen), flags, t.Inhalt);
  }

  void Fill(const QRectF& mm, const QColor& color) { p_.fillRect(Px(mm), color); }

  // An arrow along the points (mm), its head a filled triangle at the last one.
  void Arrow(const std::vector<QPointF>& mm, double staerke, double spitze) {
    QPen pen(Qt::black);
    pen.setWidthF(staerke * k_);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    QPolygonF line;
    for (const QPointF& q : mm) line << q * k_;
    const QPointF ende = mm.back();
    const QPointF vor = mm[mm.size() - 2];
    const QLineF richtung(vor, ende);
    const QPointF d = (ende - vor) / std::max(1e-9, richtung.length());
    const QPointF n(-d.y(), d.x());
    // The line stops where the head begins.
    line.back() = (ende - d * spitze) * k_;
    p_.drawPolyline(line);
    p_.setPen(Qt::NoPen);
    p_.setBrush(Qt::black);
    p_.drawPolygon(QPolygonF{ende * k_, (ende - d * spitze + n * spitze * 0.6) * k_,
                             (ende - d * spitze - n * spitze * 0.6) * k_});
  }

  // The advance of `text` in mm at the size the drawing gives it.
  double Width(const QString& text, double punkt, bool fett) const {
    return QFontMetricsF(Schrift(punkt, fett, p_.device()->logicalDpiY()), p_.device())
               .horizontalAdvance(text) /
           k_;
  }

  void Circle(const QRectF& mm, double staerke) {
    QPen pen(Qt::black);
    pen.setWidthF(staerke * k_);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    p_.drawEllipse(Px(mm));
  }

 private:
  QPainter& p_;
  double k_;
};

// Blocked cells plainly filled, in a grey that spares ink; light grey, as on the page
// for printing, where the ink saver is asked for.
const QColor kBlockedFill(0x80, 0x80, 0x80);
const QColor kBlockedFillSparsam(0xec, 0xec, 0xec);
// A Schwedenrätsel's clue cells, light enough for their text.
const QColor kClueFill(0xE4, 0xE4, 0xE4);

// The clue cells of a Schwedenrätsel in the part: their text, the line between two
// clues, and each clue's arrow in the first cell of its answer where that is in the part.
void DrawClueCells(Zeichner& z, const Seitenplan& plan, const GitterTeil& t,
                   const std::function<QRectF(int, int)>& cell) {
  const double c = t.ZelleMm;
  const auto inTeil = [&t](int x, int y) {
    return x >= t.Spalte && x < t.Spalte + t.Spalten && y >= t.Zeile && y < t.Zeile + t.Zeilen;
  };
  const int breite = plan.Num.Breite;
  for (int y = t.Zeile; y < t.Zeile + t.Zeilen; ++y) {
    for (int x = t.Spalte; x < t.Spalte + t.Spalten; ++x) {
      const Hinweiszelle& h =
          plan.Hinweisfelder[static_cast<size_t>(y) * static_cast<size_t>(breite) +
                             static_cast<size_t>(x)];
      if (h.Anzahl == 0) continue;
      const QRectF r = cell(x, y);
      if (h.Anzahl == 2) {
        z.Line(QLineF(r.left(), r.center().y(), r.right(), r.center().y()), 0.2);
      }
      for (int k = 0; k < h.Anzahl; ++k) {
        const GesetzterHinweis& satz = h.Satz[k];
        z.Draw({satz.Zeilen.join(QLatin1Char('\n')), ClueBox(r, h.Anzahl, k), satz.Punkt, false,
                false, Qt::AlignCenter, 0});
        // The arrow at the height (or place) of its half, in the answer's first cell.
        const double mitte = r.top() + (k + 0.5) * c / h.Anzahl;
        const double lang = c * 0.2;
        const double spitze = c * 0.07;
        const double staerke = 0.25;
        switch (h.Art[k]) {
          case Pfeil::Rechts:
            if (inTeil(x + 1, y)) {
              const double l = cell(x + 1, y).left();
              z.Arrow({{l, mitte}, {l + lang, mitte}}, staerke, spitze);
            }
            break;
          case Pfeil::Runter:
            if (inTeil(x, y + 1)) {
              const QRectF s = cell(x, y + 1);
              z.Arrow({{s.center().x(), s.top()}, {s.center().x(), s.top() + lang}}, staerke,
                      spitze);
            }
            break;
          case Pfeil::RunterRechts:
            if (inTeil(x, y + 1)) {
              const QRectF s = cell(x, y + 1);
              const double links = s.left() + c * 0.12;
              z.Arrow({{links, s.top()},
                       {links, s.top() + c * 0.18},
                       {links + lang, s.top() + c * 0.18}},
                      staerke, spitze);
            }
            break;
          case Pfeil::RechtsRunter:
            if (inTeil(x + 1, y)) {
              const QRectF s = cell(x + 1, y);
              const double oben = std::max(s.top() + c * 0.12, mitte);
              z.Arrow({{s.left(), oben},
                       {s.left() + c * 0.18, oben},
                       {s.left() + c * 0.18, oben + lang}},
                      staerke, spitze);
            }
            break;
          case Pfeil::Keiner:
            break;
        }
      }
    }
  }
}

void DrawGrid(Zeichner& z, const Seitenplan& plan, const GitterTeil& t) {
  const output::Nummerierung& num = plan.Num;
  const double c = t.ZelleMm;
  auto cell = [&t, c](int x, int y) {
    return QRectF(t.Links + (x - t.Spalte) * c, t.Oben + (y - t.Zeile) * c, c, c);
  };
  const auto hinweisfeld = [&plan, &num](int x, int y) {
    return plan.Schweden &&
           plan.Hinweisfelder[static_cast<size_t>(y) * static_cast<size_t>(num.Breite) +
                              static_cast<size_t>(x)]
                   .Anzahl > 0;
  };
  for (int y = t.Zeile; y < t.Zeile + t.Zeilen; ++y) {
    for (int x = t.Spalte; x < t.Spalte + t.Spalten; ++x) {
      if (hinweisfeld(x, y)) {
        z.Fill(cell(x, y), kClueFill);
      } else if (num.Klasse(x, y) == Zellklasse::Blocked) {
        z.Fill(cell(x, y), plan.Sparsam ? kBlockedFillSparsam : kBlockedFill);
      }
    }
  }
  const double right = t.Links + t.Spalten * c;
  const double bottom = t.Oben + t.Zeilen * c;
  for (int i = 1; i < t.Spalten; ++i) {
    z.Line(QLineF(t.Links + i * c, t.Oben, t.Links + i * c, bottom), 0.2);
  }
  for (int j = 1; j < t.Zeilen; ++j) {
    z.Line(QLineF(t.Links, t.Oben + j * c, right, t.Oben + j * c), 0.2);
  }
  // The thick edges between two words and at the word breaks; at the part's own edges
  // the border stands.
  const velmor::Marken& marks = plan.Marks;
  for (int y = t.Zeile; y < t.Zeile + t.Zeilen; ++y) {
    for (int x = t.Spalte; x < t.Spalte + t.Spalten; ++x) {
      const unsigned char trenn =
          plan.Trennlinien[static_cast<size_t>(y) * static_cast<size_t>(num.Breite) +
                           static_cast<size_t>(x)];
      const QRectF r = cell(x, y);
      if ((trenn & kTrennLinks) && x > t.Spalte) {
        z.Line(QLineF(r.topLeft(), r.bottomLeft()), 0.6, Qt::SquareCap);
      }
      if ((trenn & kTrennOben) && y > t.Zeile) {
        z.Line(QLineF(r.topLeft(), r.topRight()), 0.6, Qt::SquareCap);
      }
      const uint8_t balken = marks.BalkenAn(x, y);
      if ((balken & kBalkenRechts) && x + 1 < t.Spalte + t.Spalten) {
        z.Line(QLineF(r.topRight(), r.bottomRight()), 0.6, Qt::SquareCap);
      }
      if ((balken & kBalkenUnten) && y + 1 < t.Zeile + t.Zeilen) {
        z.Line(QLineF(r.bottomLeft(), r.bottomRight()), 0.6, Qt::SquareCap);
      }
    }
  }
  z.Frame(QRectF(t.Links, t.Oben, t.Spalten * c, t.Zeilen * c), 0.5);

  const double pad = std::min(0.5, c * 0.08);
  const double letterPoints = LetterPoints(c);
  // Given letters a little smaller than the solution's and below the number's line.
  const double givenPoints = std::clamp(c / kMmPerPoint * 0.48, 7.0, 16.0);
  const double circle = CircleSize(c);
  const double circleInset = std::min(0.3, c * 0.04);
  // Beside a circle a letter stands in the cell's width left of it, smaller where the
  // widest capitals would reach the circle there.
  const double besideCircle = c - circle - circleInset;
  const auto fitted = [&](double punkt, bool fett) {
    const double widest = std::max(z.Width("W", punkt, fett), z.Width("M", punkt, fett));
    const double room = besideCircle - 2 * circleInset;
    return widest <= room ? punkt : std::max(kMarkPoints, punkt * room / widest);
  };
  const double circledLetterPoints = fitted(letterPoints, true);
  const double circledGivenPoints = fitted(givenPoints, false);
  for (int y = t.Zeile; y < t.Zeile + t.Zeilen; ++y) {
    for (int x = t.Spalte; x < t.Spalte + t.Spalten; ++x) {
      const QRectF r = cell(x, y);
      const char32_t letter =
          plan.Buchstaben[static_cast<size_t>(y) * static_cast<size_t>(num.Breite) +
                          static_cast<size_t>(x)];
      const bool circled = marks.KreisNummer(x, y) > 0;
      if (t.Loesung) {
        if (letter != U' ') {
          z.Draw({QString::fromUcs4(&letter, 1),
                  circled ? r.adjusted(0, 0, -(c - besideCircle), 0) : r,
                  circled ? circledLetterPoints : letterPoints, true, false, Qt::AlignCenter, 0});
        }
      } else {
        if (num.Klasse(x, y) == Zellklasse::Numbered && !plan.Schweden) {
          z.Draw({QString::number(num.Nummer(x, y)), r.adjusted(pad, pad * 0.5, 0, 0),
                  plan.ZifferPunkt, true, false, Qt::AlignLeft | Qt::AlignTop, 0});
        }
        if (letter != U' ' && marks.IstGegeben(x, y)) {
          z.Draw({QString::fromUcs4(&letter, 1),
                  r.adjusted(0, c * 0.28, circled ? -(c - besideCircle) : 0, 0),
                  circled ? circledGivenPoints : givenPoints, false, false, Qt::AlignCenter, 0});
        }
      }
      if (const int n = marks.KreisNummer(x, y); n > 0) {
        const QRectF ring = CircleIn(r);
        z.Circle(ring, 0.2);
        z.Draw({QString::number(n), ring, CirclePoints(c), false, false, Qt::AlignCenter, 0});
      }
    }
  }
  if (plan.Schweden) DrawClueCells(z, plan, t, cell);
  if (!t.Koordinaten) return;
  for (int x = t.Spalte; x < t.Spalte + t.Spalten; ++x) {
    const QRectF r = cell(x, t.Zeile);
    z.Draw({QString::number(x + 1),
            QRectF(r.left(), r.top() - kCoordinateRoom, c, kCoordinateRoom - 0.6), kMinNumberPoints,
            false, true, Qt::AlignHCenter | Qt::AlignBottom, 0});
  }
  for (int y = t.Zeile; y < t.Zeile + t.Zeilen; ++y) {
    const QRectF r = cell(t.Spalte, y);
    z.Draw({QString::number(y + 1),
            QRectF(r.left() - kCoordinateRoom, r.top(), kCoordinateRoom - 0.6, c), kMinNumberPoints,
            false, true, Qt::AlignRight | Qt::AlignVCenter, 0});
  }
}

}  // namespace

void DrawGrid(QPainter& painter, const Seitenplan& plan, const GitterTeil& teil) {
  Zeichner z(painter);
  DrawGrid(z, plan, teil);
}

void DrawPage(QPainter& painter, const Seitenplan& plan, size_t index) {
  const Seite& s = plan.Seiten[index];
  Zeichner z(painter);
  for (const GitterTeil& t : s.Teile) DrawGrid(z, plan, t);
  for (const Strich& l : s.Striche) z.Line(l.Strecke, l.Staerke);
  for (const QRectF& k : s.Kaesten) z.Frame(k, 0.35);
  for (const Textblock& t : s.Texte) z.Draw(t);
}

}  // namespace velmor::pdf
