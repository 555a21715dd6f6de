// The puzzle's PDF, built in memory so that it is written like every other output:
// the pages of seitenplan.h drawn with Qt's PDF writer, vector graphics with the fonts
// embedded, A4 portrait.
#pragma once

#include <string>
#include <vector>

#include "outputs.h"
#include "printextras.h"
#include "puzzle.h"
#include "result.h"

namespace velmor::pdf {

// The whole file with the print extras `extras` (seitenplan.h), and what its pages hold.
// Needs a QGuiApplication (EnsureGuiApplication) on this thread; without one, or when
// the writer fails, the message says that the PDF could not be made.
Result<output::PdfFile> PuzzlePdf(const Puzzle& puzzle, const output::PrintOptions& extras = {},
                                  output::PdfInhalt inhalt = output::PdfInhalt::Raetsel);

// A Schwedenrätsel's clues that do not fit their cells in the PDF even at the smallest
// size, as the list has them (without markup); empty for any other puzzle.
std::vector<std::string> ClueOverflow(const Puzzle& puzzle);

// The lines that ask the user to shorten those clues (a heading, then each clue
// indented), as velmor-cli prints them and the result's Details show them; empty when
// every clue fits.
std::vector<std::string> ClueOverflowLines(const Puzzle& puzzle);

// Drawing text needs a QGuiApplication: creates one when the process has none, kept
// until the process ends. Qt's notes and warnings stay off stderr from then on (they
// would mix with a command line's own lines); critical messages still show. Call on
// the thread that draws. Set QT_QPA_PLATFORM=offscreen before, for a process without
// a display.
void EnsureGuiApplication();

}  // namespace velmor::pdf
