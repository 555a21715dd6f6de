// Clue text set in a clue cell (or half of one): German hyphenation from the system's
// patterns (libhyphen, hyph_de_DE.dic), and the largest font size at which the text
// fits its box, never below a floor. A text that does not fit at the floor shows as
// much as fits, ending in an ellipsis, and says so.
#pragma once

#include <QPaintDevice>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace velmor::pdf {

inline constexpr double kClueMaxPoints = 11.0;
inline constexpr double kClueMinPoints = 5.0;

// The places where `wort` may be broken, as the lengths of its leading parts
// ("Haustier" gives {4}); none without patterns or for a word they cannot read.
std::vector<int> Trennstellen(const QString& wort);

// The clue's text without markup: the harmless tags (b, i, u, em, strong, sub, sup)
// dropped, <br> as a line break, entities as their characters.
QString ClueText(const std::string& beschreibung);

struct GesetzterHinweis {
  QStringList Zeilen;  // the lines, hyphenated where a word is broken
  double Punkt = kClueMinPoints;
  bool Passt = true;  // false: cut at the floor, the last line ends in "…"
};

// `text` in a box of `breiteMm` x `hoeheMm` on `device`, in Liberation Sans.
GesetzterHinweis SetClue(const QString& text, double breiteMm, double hoeheMm,
                         const QPaintDevice& device, double minPunkt = kClueMinPoints,
                         double maxPunkt = kClueMaxPoints);

}  // namespace velmor::pdf
