/*
 * Builds the HTML fragments and the CSS that the print outputs add to a merged puzzle page, and
 * picks sizes meant to fit A4. FitPrintLayout estimates text heights from character counts and
 * yields a PrintLayout, which PrintStyle turns into CSS. The fragment builders and the two style
 * builders depend on each other through class names such as 'marke', 'kreis' and 'loesung', so a
 * name changed in one has to change in the other. The two Insert functions come last and put the
 * finished fragments at a placeholder line or at a fallback position.
 */
#include "printextras.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string_view>

#include "nummerierung.h"
#include "templatemerge.h"
#include "text.h"
#include "titel.h"

namespace velmor::output {

namespace {

// The printable area of an A4 page with the template's 12 mm margins.
constexpr double kPageWidthMm = 186.0;
// 297 mm less the margins at top and bottom; the width above is 210 mm less the same two.
constexpr double kPageHeightMm = 273.0;
// An inch is 25.4 mm or 72 pt, so 8 pt is about 2.82 mm.
constexpr double kMmPerPt = 25.4 / 72.0;
// Estimated heights: the header with the title, the space above a block, a block's
// heading row, and a reserve for what the estimate misses.
constexpr double kHeaderMm = 10.0;
constexpr double kGapMm = 4.0;
constexpr double kHeadingMm = 6.0;
constexpr double kReserveMm = 8.0;
// Average advance of a character in em: clue text (mixed case) and bold capitals.
constexpr double kTextEm = 0.5;
constexpr double kCapsEm = 0.72;
constexpr double kClueLineEm = 1.25;
constexpr double kBankLineEm = 1.6;
constexpr double kBankGapMm = 4.0;  // between two words of the word bank
constexpr double kColumnGapMm = 8.0;
constexpr double kMaxCellMm = 10.0;
constexpr double kBoxGapMm = 1.0;  // between two boxes of the Lösungswort

// Cell sizes are floored to steps of 0.05 mm before they come here, so two decimals show them
// unchanged.
std::string Mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2fmm", v);
  return buf;
}

std::string Pt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1fpt", v);
  return buf;
}

// The text of a page with "&", "<" and ">" as entities.
std::string Escaped(std::u32string_view text) {
  // Quotes pass through unchanged, so the result belongs between tags and not inside a quoted
  // attribute.
  std::string out;
  for (char32_t c : text) {
    if (c == U'&') {
      out += "&amp;";
    } else if (c == U'<') {
      out += "&lt;";
    } else if (c == U'>') {
      out += "&gt;";
    } else {
      out += ToUtf8(c);
    }
  }
  return out;
}

// The cells of the answer sheet: as large as its page allows.
double SheetCellMm(const Gitter& gitter) {
  // With 15 x 15 cells the cap decides: min(10, 184 / 15 = 12.27, 257 / 15 = 17.13) is 10 mm. With
  // 25 x 25 the width does: 184 / 25 = 7.36 mm.
  return std::min({kMaxCellMm, (kPageWidthMm - 2.0) / gitter.Breite(),
                   (kPageHeightMm - 16.0) / gitter.Hoehe()});
}

// The words of `text` between blanks.
std::vector<std::u32string> SplitWords(const std::u32string& text) {
  std::vector<std::u32string> words;
  std::u32string word;
  for (char32_t c : text) {
    if (c == U' ') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is emptied before the next word is
      // collected. Runs of blanks add no empty words.
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// Lines that `text` takes in a column `widthMm` wide at `fontPt`, broken at blanks.
int WrappedLines(const std::string& text, double fontPt, double widthMm) {
  // At 8 pt a character counts 0.5 * 8 * 0.353 = 1.41 mm, so a column of 89 mm holds about 63 of
  // them.
  const double charMm = kTextEm * fontPt * kMmPerPt;
  // An empty text still takes one line.
  int lines = 1;
  double used = 0.0;
  for (const std::u32string& word : SplitWords(FromUtf8(text))) {
    const double w = static_cast<double>(word.size()) * charMm;
    // A word that is not the first on its line also pays for the blank before it.
    const double needed = used == 0.0 ? w : used + charMm + w;
    if (needed <= widthMm || used == 0.0) {
      used = needed;
    } else {
      ++lines;
      used = w;
    }
    // Needs a positive widthMm to end. What is left in `used` is the filled part of the last line:
    // 200 mm in a column of 89 mm adds two lines and leaves 22 mm for the next word to continue
    // from.
    while (used > widthMm) {  // a word longer than the column breaks anywhere
      ++lines;
      used -= widthMm;
    }
  }
  return lines;
}

double ClueColumnMm(const std::vector<std::string>& clues, double fontPt) {
  // The two clue lists stand side by side and share what the gap leaves: (186 - 8) / 2 = 89 mm
  // each.
  const double width = (kPageWidthMm - kColumnGapMm) / 2.0;
  int lines = 0;
  for (const std::string& c : clues) lines += WrappedLines(c, fontPt, width);
  return lines * kClueLineEm * fontPt * kMmPerPt;
}

double WordBankMm(const std::vector<std::u32string>& words, double fontPt) {
  // Without words the heading and the gap above the block cost no height either.
  if (words.empty()) return 0.0;
  int lines = 1;
  double used = 0.0;
  for (const std::u32string& w : words) {
    // The gap is charged to every word, the last on a line included, as the margin-right of the
    // word bank's spans does in PrintStyle.
    const double width = static_cast<double>(w.size()) * kCapsEm * fontPt * kMmPerPt + kBankGapMm;
    if (used > 0.0 && used + width > kPageWidthMm) {
      ++lines;
      used = 0.0;
    }
    used += width;
  }
  return kGapMm + kHeadingMm + lines * kBankLineEm * fontPt * kMmPerPt;
}

}  // namespace

// Tries clue fonts from 10 pt down to 7 pt. For each one the estimated text heights are taken off
// the page height, and the grid's rows divide the rest; the best balanced pair of cell and font
// wins. Clues too long for a font leave a tiny or even negative cell, which drops that font out.
PrintLayout FitPrintLayout(const Gitter& gitter, const std::vector<std::string>& horizontal,
                           const std::vector<std::string>& vertikal,
                           const std::vector<std::u32string>& words, int loesungsLaenge) {
  const int hoehe = gitter.Hoehe();
  const double widest = std::min(kMaxCellMm, (kPageWidthMm - 2.0) / gitter.Breite());
  // The Lösungswort's boxes are as large as a cell: their rows count like grid rows,
  // the rows as many as boxes of the widest cell need (smaller ones need no more).
  int boxRows = 0;
  double boxFixedMm = 0.0;
  if (loesungsLaenge > 0) {
    // A row of n boxes has n - 1 gaps, so one gap is added to the width before dividing: boxes of
    // 10 mm give 187 / 11 = 17 per row.
    const int perRow =
        std::max(1, static_cast<int>((kPageWidthMm + kBoxGapMm) / (widest + kBoxGapMm)));
    // Rounds up: 20 letters at 17 per row need (20 + 16) / 17 = 2 rows.
    boxRows = (loesungsLaenge + perRow - 1) / perRow;
    // Only the height that does not grow with the cell; the boxes' own edges are counted as extra
    // rows in cellFor.
    boxFixedMm = kGapMm + kHeadingMm + boxRows * kBoxGapMm;
  }
  const auto cellFor = [&](double fontPt) {
    const double clues = kGapMm + kHeadingMm +
                         std::max(ClueColumnMm(horizontal, fontPt), ClueColumnMm(vertikal, fontPt));
    const double rest =
        kPageHeightMm - kHeaderMm - kReserveMm - clues - WordBankMm(words, fontPt) - boxFixedMm;
    // Grid rows and box rows share the rest evenly: 150 mm for 15 grid rows and 1 box row give
    // 9.375 mm, unless the width allows less.
    return std::min(widest, rest / (hoehe + boxRows));
  };
  PrintLayout layout;
  bool found = false;
  // Cell and clue font balanced: the pair whose smaller share of a comfortable size
  // (7 mm cells, 8.5 pt text) is largest, the larger cell on a tie. Cells below 4.5 mm
  // (or below what the width allows) put the clues on the next page instead.
  double best = 0.0;
  for (double fontPt : {10.0, 9.5, 9.0, 8.5, 8.0, 7.5, 7.0}) {
    const double cell = cellFor(fontPt);
    // From 41 columns on the width allows less than 4.5 mm (184 / 41 = 4.49), and that smaller
    // size becomes the limit. The tolerance lets a cell exactly at the limit pass despite
    // rounding.
    if (cell < std::min(4.5, widest) - 1e-9) continue;
    // A 6.3 mm cell with 10 pt text scores min(0.9, 1.18) = 0.9; a 7 mm cell with 8.5 pt text
    // scores 1 and beats it.
    const double score = std::min(cell / 7.0, fontPt / 8.5);
    // Scores within 1e-9 count as equal. If the cells are equal too, the earlier and so larger
    // font stays.
    if (score > best + 1e-9 || (std::abs(score - best) <= 1e-9 && cell > layout.ZelleMm)) {
      best = score;
      layout.ZelleMm = cell;
      layout.HinweisPt = fontPt;
      found = true;
    }
  }
  if (!found) {
    // The grid alone on the first page, as large as it fits there; the clues follow.
    layout.EineSeite = false;
    layout.HinweisPt = 8.0;
    // Only the clues and the word bank drop out of the sum; the Lösungswort's boxes stay under the
    // grid and still share its height.
    layout.ZelleMm =
        std::min(widest, (kPageHeightMm - kHeaderMm - kReserveMm - boxFixedMm) / (hoehe + boxRows));
  }
  // Down to a step of 0.05 mm, not to the nearest one, so that rounding cannot push the grid over
  // the estimated height: 7.38 becomes 7.35.
  layout.ZelleMm = std::floor(layout.ZelleMm * 20.0) / 20.0;
  // A 7.35 mm cell gives about 6.2 pt. The limits take effect for cells below about 4.1 mm and
  // above about 8.2 mm.
  layout.ZifferPt = std::clamp(layout.ZelleMm * 0.85, 3.5, 7.0);
  return layout;
}

std::vector<std::u32string> PlacedWordsSorted(const Puzzle& puzzle) {
  const Gitter& gitter = puzzle.Grid;
  const Wortliste& liste = puzzle.Words;
  std::vector<std::u32string> words;
  // Walks the grid and not the word list, so words of the list that found no place do not appear.
  for (int y = 0; y < gitter.Hoehe(); ++y) {
    for (int x = 0; x < gitter.Breite(); ++x) {
      const Feld& f = gitter(x, y);
      // A word counts at its first cell, so each placement once.
      const bool startsH = f.WortH >= 0 && (x == 0 || gitter(x - 1, y).WortH != f.WortH);
      // A negative index means no word in that direction. One cell can begin a horizontal and a
      // vertical word, so both tests run for it.
      const bool startsV = f.WortV >= 0 && (y == 0 || gitter(x, y - 1).WortV != f.WortV);
      if (startsH) words.push_back(liste.Wort[static_cast<size_t>(f.WortH)]);
      if (startsV) words.push_back(liste.Wort[static_cast<size_t>(f.WortV)]);
    }
  }
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu::Locale::getGermany(), status));
  // Without a collator the words are sorted by code point, which puts "Ä" after "Z", but the
  // output still succeeds.
  if (U_FAILURE(status) || !collator) {
    std::sort(words.begin(), words.end());
    return words;
  }
  const auto unicode = [](const std::u32string& w) {
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(w.data()),
                                         static_cast<int32_t>(w.size()));
  };
  // Stable, so words that the collator holds equal stay in the order of the grid and the same
  // puzzle gives the same list.
  std::stable_sort(words.begin(), words.end(),
                   [&](const std::u32string& a, const std::u32string& b) {
                     // ICU functions return at once when the code passed in already holds an
                     // error, so each comparison starts with a fresh one.
                     UErrorCode s = U_ZERO_ERROR;
                     return collator->compare(unicode(a), unicode(b), s) == UCOL_LESS;
                   });
  return words;
}

std::string AnswerSheet(const Puzzle& puzzle) {
  const Gitter& gitter = puzzle.Grid;
  std::string out = "<section class='loesungsblatt'>\r\n<h2>";
  out.append(HtmlClue(AnswerHeading(puzzle))).append("</h2>\r\n");
  out += "<table class='loesung' aria-label='Lösungsgitter'>\r\n";
  for (int y = 0; y < gitter.Hoehe(); ++y) {
    out += "<tr>";
    for (int x = 0; x < gitter.Breite(); ++x) {
      const Feld& f = gitter(x, y);
      if (f.FreiVonWorten()) {
        out += "<td class='X'></td>";
      } else {
        const std::string letter = Escaped(std::u32string_view(&f.Buchstabe, 1));
        // The solved letter is already the cell's text; `given` is false so that a given letter is
        // not drawn a second time over it. Circle and bars still appear.
        out += MarkedCell(puzzle, x, y, {}, letter, f.Buchstabe, false);
      }
    }
    out += "</tr>\r\n";
  }
  out += "</table>\r\n" + SolutionWordBoxes(puzzle, true) + "</section>\r\n";
  return out;
}

std::string MarkedCell(const Puzzle& puzzle, int x, int y, const std::string& style,
                       const std::string& text, char32_t letter, bool given) {
  const Marken& marken = puzzle.Marks;
  if (marken.Empty()) return "<td" + style + ">" + text + "</td>";
  std::string bars;
  // The bars are bit flags, so a cell can get both.
  if (marken.BalkenAn(x, y) & kBalkenRechts) bars += "border-right-width:3px;";
  if (marken.BalkenAn(x, y) & kBalkenUnten) bars += "border-bottom-width:3px;";
  std::string attributes = style;
  if (!bars.empty()) {
    // BoundaryStyle's attribute ends in its closing quote; the bars join its declarations.
    if (attributes.empty()) {
      attributes = " style='" + bars + "'";
    } else {
      // Inserting before the last character relies on `style` holding just the one attribute and
      // on its declarations ending in a semicolon.
      attributes.insert(attributes.size() - 1, bars);
    }
  }
  std::string inside;
  const int n = marken.KreisNummer(x, y);
  if (given && marken.IstGegeben(x, y)) {
    // Beside a circle the letter moves left of it.
    inside += std::string(n > 0 ? "<span class='vorgabe links'>" : "<span class='vorgabe'>") +
              Escaped(std::u32string_view(&letter, 1)) + "</span>";
  }
  if (n > 0) inside += "<span class='kreis'>" + std::to_string(n) + "</span>";
  // Class 'marke' makes the cell the reference for its absolutely placed circle and letter
  // (position: relative in MarksStyle). A cell with bars alone does not need it.
  if (!inside.empty()) attributes = " class='marke'" + attributes;
  return "<td" + attributes + ">" + text + inside + "</td>";
}

std::string SolutionWordBoxes(const Puzzle& puzzle, bool filled) {
  const Marken& marken = puzzle.Marks;
  if (marken.Loesungsfelder.empty()) return {};
  std::string out =
      "<section class='loesungswort'>\r\n<h2>Lösungswort</h2>\r\n"
      "<div class='kaesten'>\r\n";
  for (size_t i = 0; i < marken.Loesungsfelder.size(); ++i) {
    out += "<span class='kasten'><span class='nr'>" + std::to_string(i + 1) + "</span>";
    // Loesungsfelder sets the number of boxes and Loesungswort only fills them, so a shorter word
    // leaves its last boxes with the number alone.
    if (filled && i < marken.Loesungswort.size()) {
      out += Escaped(std::u32string_view(marken.Loesungswort).substr(i, 1));
    }
    out += "</span>\r\n";
  }
  out += "</div>\r\n</section>\r\n";
  return out;
}

std::string MarksStyle(double zelleMm, const Gitter& gitter, bool answerSheet) {
  // Circles and boxes are sized in mm from the cell (in em they come out oval in
  // Chromium's print): on screen the template's 8 mm, on paper its --zelle or the
  // fitted cell, on the answer sheet its cells. Letters and numbers are sized in em of
  // the cell's number, which the templates and the fitted layout tie to the cell.
  const auto times = [zelleMm](double f) {
    // std::to_string writes six decimals, "0.360000"; the first four characters, "0.36", are
    // enough for factors below 10 with two decimals.
    return zelleMm > 0 ? Mm(zelleMm * f)
                       : "calc(var(--zelle, 7.5mm) * " + std::to_string(f).substr(0, 4) + ")";
  };
  // Floored exactly as in PrintStyle, so that boxes and circles match the cells that it sets for
  // the answer sheet.
  const double sheetCell = std::floor(SheetCellMm(gitter) * 20.0) / 20.0;
  // Floored to a tenth of a point: a 10 mm cell gets 16 pt, one of 7.35 mm gets 11.7 pt.
  const std::string sheetLetter = Pt(std::floor(sheetCell * 1.6 * 10.0) / 10.0);
  // A line height equal to the height centres the one-line number vertically.
  const auto circle = [](const std::string& d) {
    return "width: " + d + "; height: " + d + "; line-height: " + d + ";";
  };
  const auto box = [](const std::string& side, const std::string& font) {
    return "width: " + side + "; height: " + side + "; font-size: " + font + ";";
  };
  // The cascade decides which size applies. The print block follows the plain circle and box rules
  // with equal specificity and so replaces them on paper. The selectors with 'table.loesung' and
  // 'html body .loesungsblatt' are more specific, so the answer sheet keeps its own sizes even in
  // print. Its optional padding is the circle's width plus its distance from the edge: 2.8 + 0.15
  // = 2.95 mm for a 10 mm cell.
  return "<style>\r\n"
         "  /* The puzzle maker's marks: the Lösungswort's circled numbers bottom right,\r\n"
         "     given letters in the middle of their cells, the Lösungswort's boxes. */\r\n"
         "  td.marke { position: relative; }\r\n"
         "  td.marke .kreis {\r\n"
         "    position: absolute; right: 0.25mm; bottom: 0.25mm; " +
         circle(Mm(8.0 * 0.36)) +
         "\r\n"
         "    border: 0.75px solid #000; border-radius: 50%; background: #fff;\r\n"
         "    text-align: center; font-size: 0.75em; font-weight: normal;\r\n"
         "  }\r\n"
         "  table.loesung td.marke .kreis { " +
         circle(Mm(sheetCell * 0.28)) +
         " right: 0.15mm; bottom: 0.15mm;\r\n"
         "    font-size: 0.3em; background: none;\r\n"
         "  }\r\n"
         "  td.marke .vorgabe {\r\n"
         "    position: absolute; left: 0; top: 18%; right: 0; bottom: 0;\r\n"
         "    display: flex; align-items: center; justify-content: center;\r\n"
         "    font-size: 1.9em; font-weight: normal; line-height: 1;\r\n"
         "  }\r\n"
         "  td.marke .vorgabe.links { right: 38%; }\r\n"
         "  section.loesungswort {\r\n"
         "    margin-top: 5mm; text-align: center;\r\n"
         "    break-inside: avoid; page-break-inside: avoid;\r\n"
         "  }\r\n"
         "  section.loesungswort h2 { font-size: 11pt; margin: 0 0 2mm 0; }\r\n"
         "  .loesungswort .kaesten {\r\n"
         "    display: flex; flex-wrap: wrap; justify-content: center; gap: 1mm;\r\n"
         "  }\r\n"
         "  .loesungswort .kasten {\r\n"
         "    position: relative; display: flex; align-items: center; justify-content: center;\r\n"
         "    box-sizing: border-box; border: 1.5px solid #000; " +
         box("8mm", "13pt") +
         "\r\n"
         "    font-weight: bold; line-height: 1; background: #fff;\r\n"
         "  }\r\n"
         "  .loesungswort .nr {\r\n"
         "    position: absolute; right: 0.4mm; bottom: 0.3mm; font-size: 5.5pt;\r\n"
         "    font-weight: normal;\r\n"
         "  }\r\n"
         "  @media print {\r\n"
         "    td.marke .kreis { " +
         circle(times(0.36)) +
         " }\r\n"
         "    .loesungswort .kasten { " +
         box(zelleMm > 0 ? Mm(zelleMm) : "var(--zelle, 7.5mm)", times(0.55)) +
         " }\r\n"
         "  }\r\n"
         "  html body .loesungsblatt .loesungswort .kasten { " +
         box(Mm(sheetCell), sheetLetter) + " }\r\n" +
         // On the answer sheet a circled cell's letter stands left of its circle.
         (answerSheet ? std::string("  table.loesung td.marke { padding-right: ")
                            .append(Mm(sheetCell * 0.28 + 0.15))
                            .append("; }\r\n")
                      : std::string()) +
         "</style>\r\n";
}

std::string WordBank(const std::vector<std::u32string>& words) {
  std::string out = "<section class='wortbank'>\r\n<h2>Wortliste</h2>\r\n<p>";
  for (size_t i = 0; i < words.size(); ++i) {
    out += "<span>" + Escaped(words[i]) + "</span>";
    // The blank keeps the words apart where the style's margin does not count, as in copied text.
    if (i + 1 < words.size()) out += " ";
  }
  out += "</p>\r\n</section>\r\n";
  return out;
}

// `heading` goes in unescaped, so it has to be valid HTML already.
std::string ClueTable(const std::string& heading, const std::vector<ClueEntry>& entries) {
  // The heading row and a row of space below its rule, both repeated on every page the
  // list runs over, so that the rule never touches a page's first clue.
  std::string out = "<table class='hinweisliste'>\r\n<thead><tr><th>" + heading +
                    "</th></tr><tr class='abstand'><td></td></tr></thead>\r\n<tbody>\r\n";
  for (const ClueEntry& e : entries) out += "<tr><td>" + HtmlEntryText(e) + "</td></tr>\r\n";
  out += "</tbody>\r\n</table>\r\n";
  return out;
}

std::string PrintStyle(const PrintOptions& options, const PrintLayout& layout,
                       const Gitter& gitter) {
  const double sheetCell = SheetCellMm(gitter);
  const std::string cell = Mm(layout.ZelleMm);
  // 25 columns give 7.36 mm, floored to 7.35. The letter size further down is taken from the
  // unfloored cell.
  const std::string sheet = Mm(std::floor(sheetCell * 20.0) / 20.0);
  // The headings outside the tables are hidden because ClueTable brings its own in a thead, the
  // part that is repeated after a page break; otherwise each heading would show twice.
  std::string css =
      "<style>\r\n"
      "  /* The clue lists as tables: their heading rows repeat on a following page. */\r\n"
      "  .hinweise section > h2 { display: none; }\r\n"
      "  table.hinweisliste { width: 100%; border-collapse: collapse; }\r\n"
      "  table.hinweisliste th {\r\n"
      "    text-align: left; font-size: 1.25em; padding: 0 0 0.8mm 0;\r\n"
      "    border-bottom: 1px solid #000;\r\n"
      "  }\r\n"
      "  table.hinweisliste thead tr:first-child { height: 1.8em; vertical-align: top; }\r\n"
      "  table.hinweisliste td { padding: 0; vertical-align: top; }\r\n"
      "  table.hinweisliste thead tr.abstand td { height: 1mm; }\r\n"
      "  table.hinweisliste tr { break-inside: avoid; page-break-inside: avoid; }\r\n"
      "  .wortbank { margin-top: 4mm; font-size: 9pt; break-inside: avoid; }\r\n"
      "  .wortbank h2 {\r\n"
      "    font-size: 11pt; margin: 0 0 1.5mm 0; padding-bottom: 0.8mm;\r\n"
      "    border-bottom: 1px solid #000;\r\n"
      "  }\r\n"
      "  .wortbank p { margin: 0; line-height: 1.6; }\r\n"
      "  .wortbank span { display: inline-block; margin-right: 4mm; font-weight: bold; }\r\n"
      "  .loesungsblatt { margin-top: 10mm; break-before: page; page-break-before: always; }\r\n"
      "  .loesungsblatt h2 { font-size: 14pt; margin: 0 0 4mm 0; }\r\n"
      "  table.loesung {\r\n"
      "    border-collapse: collapse; table-layout: fixed; margin: 0 auto;\r\n"
      "    border: 2px solid #000; break-inside: avoid; page-break-inside: avoid;\r\n"
      "  }\r\n"
      "  table.loesung td {\r\n"
      "    width: " +
      sheet + "; height: " + sheet + "; min-width: " + sheet + "; max-width: " + sheet +
      ";\r\n"
      "    box-sizing: border-box; padding: 0; border: 1px solid #000;\r\n"
      "    text-align: center; vertical-align: middle; overflow: hidden;\r\n"
      "    font-size: " +
      Pt(std::floor(sheetCell * 1.6 * 10.0) / 10.0) +
      "; line-height: 1; font-weight: bold; background: #fff;\r\n"
      "  }\r\n"
      "  table.loesung td.X { background: #222; }\r\n";
  // The leading 'html body' makes these selectors more specific than the 'table.loesung td.X' rule
  // above, so the light grey replaces its dark fill.
  if (options.Sparsam) {
    css +=
        "  /* Ink saver: blocked cells light grey with a thin outline. */\r\n"
        "  html body table.gitter td.X, html body table.loesung td.X {\r\n"
        "    background: #ececec; border: 0.5pt solid #999;\r\n"
        "  }\r\n";
  }
  // Has to come last: its .wortbank and .loesungsblatt rules are no more specific than those above
  // and win on paper only by their order. The word bank is thus 9 pt on screen and has the fitted
  // size in print, and the answer sheet, which starts a new page there, loses its top margin.
  css +=
      "  /* Sizes chosen for this puzzle so that it fills one A4 page where it can. */\r\n"
      "  @media print {\r\n"
      "    html body table.gitter td {\r\n"
      "      width: " +
      cell + "; height: " + cell + "; min-width: " + cell + "; max-width: " + cell +
      ";\r\n"
      "      font-size: " +
      Pt(layout.ZifferPt) +
      ";\r\n"
      "    }\r\n"
      "    html body .hinweise { font-size: " +
      Pt(layout.HinweisPt) +
      "; line-height: 1.25; }\r\n"
      "    .wortbank { font-size: " +
      Pt(layout.HinweisPt) +
      "; }\r\n"
      "    .loesungsblatt { margin-top: 0; }\r\n"
      "  }\r\n"
      "</style>\r\n";
  return css;
}

namespace {

// Position of the line that is exactly `placeholder` (start of the line), or npos.
size_t PlaceholderLine(const std::string& page, const std::string& placeholder) {
  // The line end belongs to the search text, so a placeholder followed by a bare LF or by other
  // text on its line is not found.
  const std::string line = placeholder + "\r\n";
  // The page's first line has no line feed before it and needs a test of its own; rfind from
  // position 0 looks only at the start of the page.
  if (page.rfind(line, 0) == 0) return 0;
  const size_t at = page.find("\n" + line);
  // Steps over the line feed that was matched too: in "a\r\n##Loesung##\r\n" the match is at 2 and
  // the line starts at 3.
  return at == std::string::npos ? at : at + 1;
}

}  // namespace

std::string InsertPrintExtras(std::string page, const std::string& style,
                              const std::string& wordBank, const std::string& answerSheet) {
  struct Extra {
    const char* Placeholder;
    // A reference to the caller's string, which outlives this local array, so the fragment is not
    // copied.
    const std::string& Fragment;
    bool Placed = false;
  };
  // The code after the loop picks entries by index, so their order here must stay: style, word
  // bank, answer sheet.
  Extra extras[] = {
      {"##Druckstil##", style}, {"##Wortliste##", wordBank}, {"##Loesung##", answerSheet}};
  for (Extra& e : extras) {
    const size_t at = PlaceholderLine(page, e.Placeholder);
    if (at == std::string::npos) continue;
    // The 2 takes the line's CR LF along, so an empty fragment removes the line without leaving a
    // blank one. Only the first such line is replaced.
    page.replace(at, std::string_view(e.Placeholder).size() + 2, e.Fragment);
    e.Placed = true;
  }
  // Collects what found no placeholder, the word bank first so that it stays with the clues ahead
  // of the answer sheet's page break. Empty fragments add nothing.
  std::string atBody;
  if (!extras[1].Placed) atBody += wordBank;
  if (!extras[2].Placed) atBody += answerSheet;
  return AddToPage(std::move(page), extras[0].Placed ? std::string() : style, atBody);
}

std::string InsertSolutionWord(std::string page, const std::string& tabelle,
                               const std::string& boxes) {
  const std::string placeholder = "##Loesungswort##";
  if (const size_t line = PlaceholderLine(page, placeholder); line != std::string::npos) {
    page.replace(line, placeholder.size() + 2, boxes);
    return page;
  }
  // Comes after the placeholder search, so that the placeholder line disappears even when there
  // are no boxes.
  if (boxes.empty()) return page;
  size_t at = std::string::npos;
  // An empty `tabelle` would be found at position 0 and make the page's first table count as the
  // grid, so it goes to the fallback instead.
  if (const size_t rows = tabelle.empty() ? std::string::npos : page.find(tabelle);
      rows != std::string::npos) {
    const std::string_view end = "</table>";
    // Searching from behind the rows skips the end tags of tables that stand before the grid.
    if (const size_t close = FindTag(page, end, false, rows + tabelle.size());
        close != std::string::npos) {
      at = close + end.size();
      // Places the boxes on a line of their own after the tag's line end. At the very end of the
      // page the comparison just fails and `at` stays.
      if (page.compare(at, 2, "\r\n") == 0) at += 2;
    }
  }
  // Reached when the rows or their end tag are not in the page; a page without a body end tag gets
  // the boxes appended.
  if (at == std::string::npos) at = FindTag(page, "</body>", true);
  if (at == std::string::npos) return page + boxes;
  page.insert(at, boxes);
  return page;
}

}  // namespace velmor::output
