#include "cli.h"

#include <stdlib.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <ostream>

#include "ausgabe.h"
#include "fileio.h"
#include "lauf.h"
#include "oeffner.h"

namespace velmor::cli {

namespace {

constexpr const char* kHelp =
    "Aufruf: velmor-cli [Optionen] QUELLDATEI\n"
    "\n"
    "Erstellt aus QUELLDATEI ein Kreuzworträtsel. Jede Zeile der Quelldatei hat die\n"
    "Form Wort;Beschreibung (UTF-8 oder Windows-1252).\n"
    "\n"
    "Optionen:\n"
    "  --breite N        Breite des Rätsels in Feldern, 1 bis 100 (Vorgabe 20)\n"
    "  --hoehe N         Höhe des Rätsels in Feldern, 1 bis 100 (Vorgabe 20)\n"
    "  --versuche N      Anzahl an Versuchen: so viele der längsten Wörter werden als\n"
    "                    Startwort ausprobiert (Vorgabe 10, höchstens die Zahl der Wörter)\n"
    "  --freiraum        Feld vor und nach jedem Wort frei lassen\n"
    "  --txt PFAD        Rätsel als Textdatei schreiben\n"
    "  --html PFAD       Rätsel als HTML-Seite schreiben (zum Drucken)\n"
    "  --online          mit --html: HTML-Seite zum online Lösen statt zum Drucken\n"
    "  --loesung PFAD    Lösung als Textdatei schreiben\n"
    "  --vorlagen ORDNER Ordner mit print.zrb, online.zrb, nr.zrb und nu.zrb\n"
    "                    (Vorgabe: der Programmordner)\n"
    "  --oeffnen         geschriebene Dateien anschließend öffnen\n"
    "  -h, --help        diese Hilfe anzeigen\n"
    "\n"
    "Zahlen dürfen Nachkommastellen haben (\"14,5\"); Breite und Höhe werden auf die\n"
    "nächste ganze Zahl gerundet (genau ,5 zur geraden hin: 14,5 ergibt 14, 15,5 ergibt 16),\n"
    "die Versuche abgerundet.\n"
    "\n"
    "Rückgabewert: 0 Erfolg, 1 Lauf abgelehnt (Meldung auf stderr), 2 falscher Aufruf.\n";

const std::vector<std::string> kValueOptions = {"--breite", "--hoehe",   "--versuche", "--txt",
                                                "--html",   "--loesung", "--vorlagen"};

// "--breite -1" becomes "--breite=-1", so that a value is taken as given even when
// it begins with "-". An empty value ("--txt ''" or "--txt=") is not handed to the
// parser, which would take it for a missing one: its option goes to `empties`.
std::vector<std::string> JoinValues(const std::vector<std::string>& args,
                                    std::vector<std::string>& empties) {
  std::vector<std::string> out;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string name = a.rfind("--", 0) == 0 ? a.substr(0, a.find('=')) : a;
    const bool takesValue =
        std::find(kValueOptions.begin(), kValueOptions.end(), name) != kValueOptions.end();
    if (!takesValue || (name == a && i + 1 >= args.size())) {
      out.push_back(a);  // not a value option, or its value is missing: the parser says so
      continue;
    }
    const std::string value = name == a ? args[++i] : a.substr(name.size() + 1);
    if (value.empty()) {
      empties.push_back(name);
    } else {
      out.push_back(name + "=" + value);
    }
  }
  return out;
}

std::string GermanParseError(const CLI::ParseError& e, const std::vector<std::string>& args) {
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    for (const std::string& a : args) {
      if (a.size() > 1 && a[0] == '-') {
        const std::string name = a.substr(0, a.find('='));
        const bool known =
            name == "--freiraum" || name == "--online" || name == "--oeffnen" || name == "--help" ||
            name == "-h" ||
            std::find(kValueOptions.begin(), kValueOptions.end(), name) != kValueOptions.end();
        if (!known) return "Unbekannte Option: " + name;
      }
    }
    return "Zu viele Argumente: es ist genau eine Quelldatei anzugeben.";
  }
  if (dynamic_cast<const CLI::RequiredError*>(&e)) return "Es ist keine Quelldatei angegeben.";
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    return "Einer Option fehlt ihr Wert oder sie hat einen Wert zu viel.";
  }
  return "Falscher Aufruf.";
}

// Prints what the run reports: messages on stdout, progress on stderr.
class CliObserver : public RunObserver {
 public:
  CliObserver(std::ostream& out, std::ostream& err, bool progress)
      : out_(out), err_(err), progress_(progress) {}

  void AttemptStarted(const std::string& caption) override {
    if (progress_) err_ << "\r" << caption << "\x1b[K" << std::flush;
  }
  void SeriesEnded() override {
    if (progress_) err_ << "\r\x1b[K" << std::flush;
  }
  void ShowMessage(const Message& m) override {
    std::string text = m.Text;
    for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.erase(p, 1);
    if (text.rfind('#', 0) == 0) {
      err_ << text << "\n";  // a state the placement rules exclude
    } else {
      out_ << text << "\n";
    }
  }

 private:
  std::ostream& out_;
  std::ostream& err_;
  bool progress_;
};

}  // namespace

int Run(const std::vector<std::string>& args, const std::string& programDir, std::ostream& out,
        std::ostream& err, bool progress) {
  XdgOpener opener(err);
  return Run(args, programDir, out, err, progress, opener);
}

int Run(const std::vector<std::string>& rawArgs, const std::string& programDir, std::ostream& out,
        std::ostream& err, bool progress, output::Opener& opener) {
  std::vector<std::string> empties;
  const std::vector<std::string> args = JoinValues(rawArgs, empties);

  CLI::App app{"velmor-cli"};
  app.set_help_flag();
  bool help = false;
  RunRequest s;
  s.Ausgaben.Html.reset();
  s.Ausgaben.Txt.reset();
  std::optional<std::string> txt, html, loesung, vorlagen;
  bool online = false, oeffnen = false;
  app.add_flag("-h,--help", help);
  app.add_option("--breite", s.Breite);
  app.add_option("--hoehe", s.Hoehe);
  app.add_option("--versuche", s.VersuchAnz);
  app.add_flag("--freiraum", s.Freiraum);
  app.add_option("--txt", txt);
  app.add_option("--html", html);
  app.add_flag("--online", online);
  app.add_option("--loesung", loesung);
  app.add_option("--vorlagen", vorlagen);
  app.add_flag("--oeffnen", oeffnen);
  app.add_option("QUELLDATEI", s.Quelldatei);

  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    // --help wins over every other mistake.
    if (std::find(args.begin(), args.end(), "--help") != args.end() ||
        std::find(args.begin(), args.end(), "-h") != args.end()) {
      out << kHelp;
      return kExitOk;
    }
    err << "velmor-cli: " << GermanParseError(e, args) << "\n"
        << "Mehr dazu: velmor-cli --help\n";
    return kExitUsage;
  }
  if (help) {
    out << kHelp;
    return kExitOk;
  }
  for (const std::string& name : empties) {
    if (name == "--breite") s.Breite.clear();
    if (name == "--hoehe") s.Hoehe.clear();
    if (name == "--versuche") s.VersuchAnz.clear();
    if (name == "--txt") txt = "";
    if (name == "--html") html = "";
    if (name == "--loesung") loesung = "";
    if (name == "--vorlagen") vorlagen = "";
  }
  if (app.count("QUELLDATEI") == 0) {
    err << "velmor-cli: Es ist keine Quelldatei angegeben.\nMehr dazu: velmor-cli --help\n";
    return kExitUsage;
  }
  if (online && !html) {
    err << "velmor-cli: --online gilt nur zusammen mit --html PFAD.\n"
        << "Mehr dazu: velmor-cli --help\n";
    return kExitUsage;
  }

  // Output paths: an empty one is a refused run, like an empty box in the window.
  const std::pair<const std::optional<std::string>*, const char*> outputs[] = {
      {&txt, "--txt"}, {&html, "--html"}, {&loesung, "--loesung"}, {&vorlagen, "--vorlagen"}};
  for (const auto& [value, name] : outputs) {
    if (*value && (*value)->empty()) {
      err << "Für " << name << " ist ein leerer Pfad angegeben.\n";
      return kExitRefused;
    }
  }
  s.Ausgaben.Txt = txt;
  s.Ausgaben.Html = html;
  s.Ausgaben.Online = online;
  s.Ausgaben.Loesung = loesung;
  const std::string templateDir = vorlagen ? *vorlagen : programDir;

  TempFile temp;
  if (!temp.ok()) {
    err << "Es kann keine temporäre Datei im temporären Ordner angelegt werden.\n";
    return kExitRefused;
  }
  s.TempDatei = temp.Path();

  CliObserver observer(out, err, progress);
  auto outcome = GenerateRun(s, observer);
  if (!outcome) {
    const RunStop& stop = outcome.error();
    if (stop.Missing == MissingPath::Quelldatei) {
      err << "Die Quelldatei \"" << s.Quelldatei << "\" wurde nicht gefunden.\n";
    } else if (stop.Missing != MissingPath::None) {
      err << "Für " << (stop.Missing == MissingPath::Html ? "--html" : "--txt")
          << " ist ein leerer Pfad angegeben.\n";
    } else {
      err << stop.Reason.Text << "\n";
    }
    return kExitRefused;
  }

  // The outputs in the Start command's order: the solution text when asked, then the
  // text puzzle, then the page. Every file is built (templates and images read)
  // before the first one is written.
  auto plan = output::PlanOutputs(*outcome, s.Ausgaben, templateDir);
  if (!plan) {
    err << plan.error().Text << "\n";
    return kExitRefused;
  }
  if (Status st = output::WritePlan(*plan, oeffnen ? &opener : nullptr); !st) {
    err << st.error().Text << "\n";
    return kExitRefused;
  }
  return kExitOk;
}

}  // namespace velmor::cli
