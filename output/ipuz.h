// The puzzle in the ipuz crossword format (version 2), for other crossword apps: the
// grid with the clue numbers (0 for the other letter cells, "#" for blocked ones), the
// solution letters, the clues under "Across" and "Down" as [number, clue] pairs with
// the numbers every other output shows, a title and the letters the grid may hold.
// A letter cell whose neighbour above or to the left holds a letter of another word
// carries a bar on that side ({"cell": 16, "style": {"barred": "L"}}), where the pages
// draw a thick line, so that a solving app ends the word there.
//
// The puzzle maker's marks (marken.h), only where they are: a Lösungswort cell gets a
// circle ({"shapebg": "circle"}), a given letter stands as the cell's "value", a word
// break joins the cell's bars as "R" or "B" (the bars then read T, R, B, L). With a
// Lösungswort, "notes" names its length and its cells in the word's order (rows and
// columns from 1) and "explanation", which apps show after solving, the word itself;
// with word breaks "notes" says what their bars mean.
//
// Web players show the texts as HTML, so every text of the file (title, origin, notes,
// explanation, clues) follows the pages' clue-markup rule (HtmlClue): the harmless
// inline tags pass, every other "<" and ">" is escaped. The grid's letters stay as
// they are.
#pragma once

#include <string>

#include "puzzle.h"
#include "result.h"

namespace velmor::output {

// The letters every ipuz file names as its charset; further letters of the grid
// follow them.
inline constexpr const char32_t* kIpuzLetters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜß";

// The whole file (UTF-8 JSON, lines ending in LF); its title is the puzzle's.
// REQUIRES: as NumberClues.
std::string IpuzText(const Puzzle& puzzle);

// Refuses a puzzle whose answers hold a blank (words with spaces read without
// Mehrwort): players take no blank as a letter. The message names the first such
// answer and points to --mehrwort.
Status CheckIpuzAnswers(const Puzzle& puzzle);

// Whether the grid holds Ä, Ö, Ü or ß (ẞ), which some web players refuse or
// mishandle; spelt as two letters (--umlaute ersetzen) every player opens the file.
bool HasUmlauts(const Puzzle& puzzle);
inline constexpr const char* kIpuzUmlautHint =
    "Die ipuz-Datei enthält Ä, Ö, Ü oder ß, die manche Programme zum Lösen im Browser nicht "
    "annehmen oder falsch behandeln; mit --umlaute ersetzen entsteht eine Datei, die jedes "
    "Programm öffnet.";

inline constexpr const char* kWhatIpuz = "Die ipuz-Ausgabe";

}  // namespace velmor::output
