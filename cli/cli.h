// velmor-cli: the generation run from the command line.
//
//   velmor-cli [Optionen] QUELLDATEI
//
// The options, with their help texts, are the table kOptions in cli.cpp; --help is
// made from it.
//
// The outputs are written in the Start command's order: the solution text, the
// left-out entries, the text puzzle, the page (for printing, or with --online for
// solving online), then the PDF, the ipuz file and the report, all of them or none. Templates and
// images come from --vorlagen or the program folder and are read before any file is written; no
// output may be the source, another output or a template, image or help page of either folder.
//
// Exit codes: 0 success, 1 refused run or failed output (message on stderr; stdout is an
// output too: its lines are flushed before any file is written), 2 usage.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "result.h"
#include "run.h"

namespace velmor::output {
class Opener;
}

namespace velmor::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// A call of velmor-cli as its options describe it.
struct Invocation {
  Invocation() {  // no output is asked for unless an option does
    Request.Ausgaben.Txt.reset();
    Request.Ausgaben.Html.reset();
  }

  RunRequest Request;
  std::optional<std::string> Vorlagen;  // the template folder; the program folder when not given
  bool Oeffnen = false;                 // open the written files
  bool Help = false;                    // print the help and nothing else
  bool Version = false;                 // print the version and nothing else (help wins)
  std::optional<std::string> Pruefen;   // check this word list and write nothing
  // --variante, --aufwand and --zeit as typed; read into Request when the call is checked.
  std::optional<std::string> Variante, Aufwand, Zeit;
  // --loesungswort, --umlaute and --vorgabe as typed; read into Request.Raetsel likewise.
  std::optional<std::string> Loesungswort, Umlaute, Vorgaben;
  std::optional<std::string> Titel;  // --titel as typed, read into Request.Titel likewise
};

// Why a call is not run: the message for stderr and the exit code, kExitUsage for a
// wrong call (the message then points to --help) or kExitRefused for an empty path.
struct UsageError {
  std::string Text;
  int ExitCode = kExitUsage;
};

// Reads `args` (without the program name) into an invocation. Help, asked for
// anywhere, wins over every mistake in the call and over --version, which wins too.
Result<Invocation, UsageError> ParseInvocation(const std::vector<std::string>& args);

// Runs velmor-cli with `args` (without the program name). `programDir` is the
// default template folder. Progress lines go to `err` when `progress` is set.
// Written files are opened (with --oeffnen) through xdg-open.
int Run(const std::vector<std::string>& args, const std::string& programDir, std::ostream& out,
        std::ostream& err, bool progress);

// The same with the opener for --oeffnen supplied (tests pass a recording one).
int Run(const std::vector<std::string>& args, const std::string& programDir, std::ostream& out,
        std::ostream& err, bool progress, output::Opener& opener);

// The manual page of velmor-cli in roff (man(7)), made from the same option table and
// notes as --help.
std::string ManPage();

// The message for a failed write of stdout (an errno value, 0 when unknown).
std::string StdoutFailure(int errnoValue);

}  // namespace velmor::cli
