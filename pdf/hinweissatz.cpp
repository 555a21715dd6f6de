/*
 * Sets a clue into a box of fixed size by trying font sizes from large to small until the wrapped
 * text fits. ClueText first turns the stored markup into plain text with line breaks. SetClue then
 * splits that text into paragraphs and has Break wrap each one at the size being tried, measured
 * on the target device. Break asks Trennstellen where a word may be divided, and that relies on a
 * hyphenation dictionary loaded once per process and shared by later calls.
 */
#include "hinweissatz.h"

#include <hyphen.h>

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace velmor::pdf {

namespace {

constexpr const char* kPatterns = "/usr/share/hyphen/hyph_de_DE.dic";
constexpr double kStep = 0.25;  // pt

// The patterns, loaded once; null where the system has none.
HyphenDict* Patterns() {
  // Loaded on first use and kept for the life of the process; a failed load leaves null and is not
  // tried again.
  static HyphenDict* dict = nullptr;
  static std::once_flag once;
  std::call_once(once, [] { dict = hnj_hyphen_load(kPatterns); });
  return dict;
}

QFont ClueFont(double punkt) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(punkt);
  return font;
}

// Breaks the words of `absatz` into lines no wider than `breite` (device pixels); false
// when a word has no break that fits (with `ueberall`, it is then broken anywhere).
bool Break(const QString& absatz, const QFontMetricsF& fm, double breite, bool ueberall,
           QStringList& zeilen) {
  QString zeile;
  const auto passt = [&](const QString& s) { return fm.horizontalAdvance(s) <= breite; };
  for (const QString& wortIn : absatz.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    QString wort = wortIn;
    for (;;) {
      const QString mit = zeile.isEmpty() ? wort : zeile + QLatin1Char(' ') + wort;
      if (passt(mit)) {
        zeile = mit;
        break;
      }
      // The longest leading part of the word with a hyphen that still fits the line.
      const QString vor = zeile.isEmpty() ? QString() : zeile + QLatin1Char(' ');
      int teil = 0;
      // The places come in ascending order, so the last one that fits gives the longest leading
      // part.
      for (const int k : Trennstellen(wort)) {
        const bool bindestrich = wort.at(k - 1) == QLatin1Char('-');
        if (passt(vor + wort.left(k) + (bindestrich ? QString() : QStringLiteral("-")))) teil = k;
      }
      if (teil > 0) {
        const bool bindestrich = wort.at(teil - 1) == QLatin1Char('-');
        zeilen << vor + wort.left(teil) + (bindestrich ? QString() : QStringLiteral("-"));
        zeile.clear();
        wort = wort.mid(teil);
        continue;
      }
      // The word gets a second try on an empty line; as `zeile` is now empty, this branch cannot
      // repeat for the same remainder.
      if (!zeile.isEmpty()) {
        zeilen << zeile;
        zeile.clear();
        continue;
      }
      // Lines already appended stay in `zeilen`, so the caller must discard the list after a
      // false.
      if (!ueberall) return false;
      // Anywhere: as many characters as fit, at least one.
      int n = 1;
      while (n < wort.size() && passt(wort.left(n + 1))) ++n;
      zeilen << wort.left(n);
      wort = wort.mid(n);
      if (wort.isEmpty()) break;
    }
  }
  if (!zeile.isEmpty()) zeilen << zeile;
  return true;
}

}  // namespace

std::vector<int> Trennstellen(const QString& wort) {
  std::vector<int> stellen;
  // Compounds written with a hyphen break after it.
  for (int k = 1; k + 1 < wort.size(); ++k) {
    if (wort.at(k - 1) == QLatin1Char('-')) stellen.push_back(k);
  }
  HyphenDict* dict = Patterns();
  // Breaks after written hyphens remain even without patterns or for a short word.
  if (!dict || wort.size() < 4) return stellen;
  // Parts between hyphens and punctuation are hyphenated on their own.
  int anfang = 0;
  const auto teil = [&](int von, int bis) {
    const QString stueck = wort.mid(von, bis - von);
    if (stueck.size() < 4) return;
    const QString klein = stueck.toLower();
    // One Latin-1 byte per character keeps the byte index `i` below equal to the character index
    // in the part.
    for (const QChar c : klein) {
      if (c.unicode() > 0xFF || !c.isLetter()) return;  // the patterns are Latin-1 letters
    }
    const QByteArray latin = klein.toLatin1();
    // libhyphen requires a buffer five bytes longer than the word.
    std::vector<char> hyphens(static_cast<size_t>(latin.size()) + 5, 0);
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    if (hnj_hyphen_hyphenate3(dict, latin.constData(), static_cast<int>(latin.size()),
                              hyphens.data(), nullptr, &rep, &pos, &cut, 2, 2, 2, 2) == 0) {
      for (int i = 0; i + 1 < latin.size(); ++i) {
        // An odd value allows a break after character i: in "Haustier" i = 3 gives length 4. A
        // part whose breaks would change its spelling (`rep` set) gets none.
        if ((hyphens[static_cast<size_t>(i)] & 1) && !rep) stellen.push_back(von + i + 1);
      }
    }
    // libhyphen allocates these arrays and leaves freeing them to the caller.
    if (rep) {
      for (int i = 0; i < latin.size(); ++i) std::free(rep[i]);
      std::free(rep);
    }
    std::free(pos);
    std::free(cut);
  };
  // Runs one step past the end so that the last part is closed too.
  for (int k = 0; k <= wort.size(); ++k) {
    if (k == wort.size() || !wort.at(k).isLetter()) {
      teil(anfang, k);
      anfang = k + 1;
    }
  }
  // Hyphen breaks were added first: "Haustier-Haus" collects 9, then 4. Break needs them
  // ascending.
  std::sort(stellen.begin(), stellen.end());
  return stellen;
}

QString ClueText(const std::string& beschreibung) {
  QString t = QString::fromStdString(beschreibung);
  static const QRegularExpression br(QStringLiteral("<br\\s*/?>"),
                                     QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression tags(QStringLiteral("</?(b|i|u|em|strong|sub|sup)\\s*>"),
                                       QRegularExpression::CaseInsensitiveOption);
  t.replace(br, QStringLiteral("\n"));
  // Tags go before the entities are decoded, so an escaped "&lt;b&gt;" survives as the visible
  // text "<b>".
  t.replace(tags, QString());
  t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  // Last, so that "&amp;lt;" ends as "&lt;" and is not decoded twice.
  t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return t;
}

GesetzterHinweis SetClue(const QString& text, double breiteMm, double hoeheMm,
                         const QPaintDevice& device, double minPunkt, double maxPunkt) {
  const double pxPerMm = device.logicalDpiX() / 25.4;
  const double breite = breiteMm * pxPerMm;
  const double hoehe = hoeheMm * pxPerMm;
  const QStringList absaetze = text.split(QLatin1Char('\n'));
  const auto setze = [&](double punkt, bool ueberall, QStringList& zeilen) {
    const QFontMetricsF fm(ClueFont(punkt), &device);
    for (const QString& a : absaetze) {
      if (!Break(a, fm, breite, ueberall, zeilen)) return false;
    }
    return zeilen.size() * fm.lineSpacing() <= hoehe + 1e-6;
  };
  // With the defaults this tries 11, 10.75 and so on down to 5; the tolerance keeps rounding from
  // skipping the floor.
  for (double punkt = maxPunkt; punkt >= minPunkt - 1e-9; punkt -= kStep) {
    QStringList zeilen;
    if (setze(punkt, false, zeilen)) return {zeilen, punkt, true};
  }
  // At the floor, words broken anywhere; what does not fit is cut with an ellipsis.
  QStringList zeilen;
  // With `ueberall` set Break cannot fail, so a false here means too many lines for the height.
  if (setze(minPunkt, true, zeilen)) return {zeilen, minPunkt, true};
  const QFontMetricsF fm(ClueFont(minPunkt), &device);
  // At least one line is kept, even in a box lower than a line.
  const int passen = std::max(1, static_cast<int>(hoehe / fm.lineSpacing()));
  while (zeilen.size() > passen) zeilen.removeLast();
  QString& letzte = zeilen.last();
  while (!letzte.isEmpty() && fm.horizontalAdvance(letzte + QStringLiteral("…")) > breite) {
    letzte.chop(1);
  }
  letzte += QStringLiteral("…");
  return {zeilen, minPunkt, false};
}

}  // namespace velmor::pdf
