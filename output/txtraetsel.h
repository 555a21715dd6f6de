// The text puzzle: the empty grid drawn with ASCII characters (clue numbers in the
// cells where words start, blocked cells filled with X), the horizontal and the
// vertical clues, the footer line. It never shows a solution letter.
#pragma once

#include <string>

#include "gitter.h"
#include "marken.h"
#include "result.h"
#include "wortliste.h"

namespace velmor::output {

// The whole file (UTF-8, every line ending in CR LF).
// REQUIRES: as NumberClues.
std::string TxtPuzzleText(const Gitter& gitter, int breite, int hoehe, const Wortliste& liste,
                          const Marken& marken = {});

// Writes TxtPuzzleText to `path` atomically; an existing file is replaced.
Status WriteTxtPuzzle(const Gitter& gitter, int breite, int hoehe, const Wortliste& liste,
                      const std::string& path);

inline constexpr const char* kWhatTxt = "Die TXT-Ausgabe";

}  // namespace velmor::output
