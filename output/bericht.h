// The run as a JSON report for scripts and other tools: the size, the start word, the
// counts, every placed word with its number, direction, first cell and clue, and every
// left-out word with its reason. README.md describes the fields.
#pragma once

#include <string>

#include "lauf.h"

namespace velmor::output {

// The whole file (UTF-8 JSON, lines ending in LF). Columns and rows count from 1 at
// the top left cell, as the puzzle (trimmed or not) has them.
std::string ReportText(const Puzzle& puzzle);

inline constexpr const char* kWhatReport = "Der Bericht";

}  // namespace velmor::output
