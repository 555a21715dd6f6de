// The outputs of a finished puzzle, as the Start command writes them: the text
// puzzle, then the page for printing or the page for solving online, each opened
// for the user afterwards; and the solution text of Save As / Print.
//
// Writers build the whole file in memory and write it in one go, so that a failure
// never leaves a half-written file that looks complete.
#pragma once

#include <string>
#include <vector>

#include "lauf.h"
#include "result.h"
#include "schritt.h"

namespace velmor::output {

// "Velmor - " + the maker's web address.
std::string FooterLine();

// Save As: every row (one character per cell) + CR LF, an empty line, the footer
// line + CR LF.
std::string SolutionText(const std::vector<std::u32string>& rows);

// Print: the lines to print (without line ends): two empty lines, the rows, an empty
// line, the footer line.
std::vector<std::string> SolutionPrintLines(const std::vector<std::u32string>& rows);

// The rows of a finished grid as DisplaySolution puts them into the solution grid.
std::vector<std::u32string> SolutionRows(const Gitter& gitter);

// The outputs of a finished run in their order: the solution text when asked for
// (velmor-cli), the TXT puzzle, then the page for printing or, when `Online`, the page
// for solving online. Templates and images come from `templateDir` and are read
// before any file is written, so a missing or broken one writes nothing. Each file
// is handed to `opener` right after it is written (the online page after its two
// images). Stops at the first failure and returns its message.
Status WriteOutputs(const Puzzle& puzzle, const OutputRequest& wanted,
                    const std::string& templateDir, Opener* opener,
                    FileSystem& fs = SystemFileSystem());

// WriteOutputs in two halves: PlanOutputs builds every file in memory (reading the
// templates and images), so that a missing or broken template ends the run before
// any file is written; WritePlan then writes and opens the steps in order.
Result<std::vector<OutputStep>> PlanOutputs(const Puzzle& puzzle, const OutputRequest& wanted,
                                            const std::string& templateDir);
Status WritePlan(const std::vector<OutputStep>& plan, Opener* opener,
                 FileSystem& fs = SystemFileSystem());

inline constexpr const char* kWhatSolution = "Die Lösung";

}  // namespace velmor::output
