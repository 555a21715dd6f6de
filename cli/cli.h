// velmor-cli: the generation run from the command line.
//
//   velmor-cli [--breite N] [--hoehe N] [--versuche N] [--freiraum]
//              [--txt PFAD] [--html PFAD] [--online] [--loesung PFAD] [--vorlagen ORDNER]
//              [--oeffnen] QUELLDATEI
//
// The outputs are written in the Start command's order: the solution text, the text
// puzzle, the page (for printing, or with --online for solving online). Templates
// and images come from --vorlagen or the program folder and are read before any
// file is written.
//
// Exit codes: 0 success, 1 refused run or failed output (message on stderr), 2 usage.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace velmor::output {
class Opener;
}

namespace velmor::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// Runs velmor-cli with `args` (without the program name). `programDir` is the
// default template folder. Progress lines go to `err` when `progress` is set.
// Written files are opened (with --oeffnen) through xdg-open.
int Run(const std::vector<std::string>& args, const std::string& programDir, std::ostream& out,
        std::ostream& err, bool progress);

// The same with the opener for --oeffnen supplied (tests pass a recording one).
int Run(const std::vector<std::string>& args, const std::string& programDir, std::ostream& out,
        std::ostream& err, bool progress, output::Opener& opener);

}  // namespace velmor::cli
