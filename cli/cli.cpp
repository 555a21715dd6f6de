#include "cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <new>
#include <ostream>
#include <span>
#include <string_view>

#include "buildinfo.h"
#include "compactlayout.h"
#include "fileio.h"
#include "gitterbild.h"
#include "ipuz.h"
#include "leftout.h"
#include "listcheck.h"
#include "outputs.h"
#include "puzzlepdf.h"
#include "run.h"
#include "schweden.h"
#include "titel.h"
#include "xdgopener.h"

namespace velmor::cli {

namespace {

// Limits as the help and the usage messages name them: "1 bis 100".
std::string FromTo(long long min, long long max) {
  return std::to_string(min) + " bis " + std::to_string(max);
}

// A call without options, whose numbers the help names as the defaults.
const RunRequest kPlain;

// One option: its names as CLI11 takes them, its entry in the help and where it puts
// what it reads. Exactly one target is set; a number, a path or a text takes a value
// (called `Value` in the help), a flag takes none.
struct OptionSpec {
  const char* Name;
  const char* Value = nullptr;
  std::string Help;  // what it does, broken into the help's lines with "\n"
  std::string& (*Number)(Invocation&) = nullptr;               // the text as typed
  std::optional<std::string>& (*Path)(Invocation&) = nullptr;  // an empty one is refused
  bool& (*Flag)(Invocation&) = nullptr;
  std::optional<std::string>& (*Text)(Invocation&) = nullptr;  // read once the call is checked

  bool TakesValue() const { return Flag == nullptr; }
};

// Every option of velmor-cli. CLI11 converts them in this order, so the first of
// several faulty options is the one reported; empty paths are refused in this order.
// The help lists them in this order too, except -h, --help and --version, which come
// last.
const OptionSpec kOptions[] = {
    {.Name = "-h,--help",
     .Help = "diese Hilfe anzeigen",
     .Flag = [](Invocation& i) -> bool& { return i.Help; }},
    {.Name = "--version",
     .Help = "die Version von velmor-cli anzeigen",
     .Flag = [](Invocation& i) -> bool& { return i.Version; }},
    {.Name = "--breite",
     .Value = "N",
     .Help = "Breite des Rätsels in Feldern, " + FromTo(kMinSize, kMaxSize) +
             " (Standard: " + kPlain.Breite + ")",
     .Number = [](Invocation& i) -> std::string& { return i.Request.Breite; }},
    {.Name = "--hoehe",
     .Value = "N",
     .Help = "Höhe des Rätsels in Feldern, " + FromTo(kMinSize, kMaxSize) +
             " (Standard: " + kPlain.Hoehe + ")",
     .Number = [](Invocation& i) -> std::string& { return i.Request.Hoehe; }},
    {.Name = "--versuche",
     .Value = "N",
     .Help = "Anzahl an Versuchen: so viele der längsten Wörter werden als\n"
             "Startwort ausprobiert (Standard: " +
             kPlain.VersuchAnz + ", höchstens die Zahl der Wörter)",
     .Number = [](Invocation& i) -> std::string& { return i.Request.VersuchAnz; }},
    {.Name = "--freiraum",
     .Help = "Feld vor und nach jedem Wort frei lassen",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Freiraum; }},
    {.Name = "--passend",
     .Help = "die kleinste Größe suchen, in der alle Wörter Platz finden, und\n"
             "verwenden; Breite und Höhe geben dann nur das Seitenverhältnis an",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Passend; }},
    {.Name = "--zuschneiden",
     .Help = "leere Zeilen und Spalten am Rand aus allen Ausgaben entfernen",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Zuschneiden; }},
    {.Name = "--kompakt",
     .Help = "kompakt legen statt der Versuche: die Wörter so legen, dass die\n"
             "meisten Platz finden, dann die meisten Kreuzungen entstehen, dann\n"
             "die kleinste Fläche belegt ist (--versuche wird nur geprüft)",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Kompakt; }},
    {.Name = "--variante",
     .Value = "N",
     .Help = "mit --kompakt: Nummer der Variante, jede ergibt ein anderes Rätsel;\n"
             "ganze Zahl von " +
             FromTo(1, kMaxVariante) + " (Standard: " + std::to_string(kPlain.Variante) + ")",
     .Text = [](Invocation& i) -> std::optional<std::string>& { return i.Variante; }},
    {.Name = "--aufwand",
     .Value = "N",
     .Help = "mit --kompakt: Suchschritte, ganze Zahl von " + FromTo(1, kMaxAufwand) +
             "\n"
             "(Standard: " +
             std::to_string(kDefaultAufwand) +
             ", etwa zwei Sekunden auf zwei Kernen für einige\n"
             "hundert Wörter)",
     .Text = [](Invocation& i) -> std::optional<std::string>& { return i.Aufwand; }},
    {.Name = "--zeit",
     .Value = "SEKUNDEN",
     .Help = "mit --kompakt: höchstens so lange suchen, über 0 bis " + std::to_string(kMaxZeit) +
             " (etwa\n"
             "0,5); ohne Angabe keine Grenze",
     .Text = [](Invocation& i) -> std::optional<std::string>& { return i.Zeit; }},
    {.Name = "--schwedenraetsel",
     .Help = "ein Schwedenrätsel legen: jede Beschreibung steht in einem Hinweisfeld\n"
             "im Gitter, ein Pfeil zeigt auf den Anfang der Antwort; kompakt gelegt\n"
             "(--variante, --aufwand und --zeit gelten), nicht mit --freiraum",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Schweden; }},
    {.Name = "--loesungswort",
     .Value = "WORT",
     .Help = "nach dem Legen Felder wählen, deren Buchstaben der Reihe nach WORT\n"
             "ergeben, möglichst verteilt; sie sind mit 1, 2, 3 ... eingekreist,\n"
             "unter dem Gitter stehen die Kästchen des Lösungsworts. Fehlt dem\n"
             "Rätsel ein Buchstabe, wird nichts geschrieben (die Meldung nennt ihn)",
     .Text = [](Invocation& i) -> std::optional<std::string>& { return i.Loesungswort; }},
    {.Name = "--umlaute",
     .Value = "ersetzen",
     .Help = "Ä, Ö, Ü und ß in den Antworten als AE, OE, UE und SS schreiben, wie\n"
             "in Zeitungsrätseln; die Fragen bleiben (Standard: \"behalten\")",
     .Text = [](Invocation& i) -> std::optional<std::string>& { return i.Umlaute; }},
    {.Name = "--mehrwort",
     .Help = "Antworten aus mehreren Wörtern: Leerzeichen und Bindestriche\n"
             "entfallen (\"Rotes Kreuz\" wird ROTESKREUZ), die Beschreibung\n"
             "bekommt die Wortlängen (\"(5, 5)\", \"(4-2)\"), im Gitter steht an\n"
             "jeder Wortgrenze ein dicker Strich",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Raetsel.Schrift.Mehrwort; }},
    {.Name = "--vorgabe",
     .Value = "anfang|N",
     .Help = "Buchstaben vorgeben: \"anfang\" den ersten jeder Antwort, eine Zahl\n"
             "von " +
             FromTo(kMinVorgabeProzent, kMaxVorgabeProzent) +
             " etwa so viel Prozent der Buchstabenfelder, verteilt",
     .Text = [](Invocation& i) -> std::optional<std::string>& { return i.Vorgaben; }},
    {.Name = "--titel",
     .Value = "TEXT",
     .Help = "Titel des Rätsels statt \"Kreuzworträtsel\": Überschrift der Seiten,\n"
             "des PDFs und der Textdatei, \"Lösung: TEXT\" über den Lösungen, Titel\n"
             "der ipuz-Datei und im Bericht (höchstens " +
             std::to_string(kMaxTitelChars) + " Zeichen)",
     .Text = [](Invocation& i) -> std::optional<std::string>& { return i.Titel; }},
    {.Name = "--txt",
     .Value = "PFAD",
     .Help = "Rätsel als Textdatei schreiben",
     .Path = [](Invocation& i) -> std::optional<std::string>& { return i.Request.Ausgaben.Txt; }},
    {.Name = "--html",
     .Value = "PFAD",
     .Help = "Rätsel als HTML-Seite schreiben (zum Drucken)",
     .Path = [](Invocation& i) -> std::optional<std::string>& { return i.Request.Ausgaben.Html; }},
    {.Name = "--online",
     .Help = "mit --html: HTML-Seite zum online Lösen statt zum Drucken",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Ausgaben.Online; }},
    {.Name = "--eine-datei",
     .Help = "mit --html --online: die beiden Bilder in die Seite einbetten, so\n"
             "dass sie eine einzige Datei ist (zum Mailen oder Hochladen); nr.gif\n"
             "und nu.gif werden dann nicht geschrieben",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Ausgaben.EineDatei; }},
    {.Name = "--mit-loesung",
     .Help = "mit --html oder --pdf: ein Lösungsblatt auf eigener Seite nach dem\n"
             "Rätsel (ohne sie enthält auch das PDF keine Lösung)",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Ausgaben.MitLoesung; }},
    {.Name = "--wortliste",
     .Help = "mit --html oder --pdf: die Lösungswörter alphabetisch unter den\n"
             "Fragen",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Ausgaben.MitWortliste; }},
    {.Name = "--sparsam",
     .Help = "mit --html oder --pdf: gesperrte Felder hellgrau statt schwarz\n"
             "(spart Tinte)",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Ausgaben.Sparsam; }},
    {.Name = "--einpassen",
     .Help = "mit --html: Feldgröße und Schrift so wählen, dass Rätsel und\n"
             "Fragen eine A4-Seite füllen (gilt auch mit jeder der drei\n"
             "Optionen davor); passt es nicht, stehen die Fragen ab der\n"
             "nächsten Seite weiter, mit wiederholten Überschriften",
     .Flag = [](Invocation& i) -> bool& { return i.Request.Ausgaben.Einpassen; }},
    {.Name = "--loesung",
     .Value = "PFAD",
     .Help = "Lösung als Textdatei schreiben",
     .Path = [](Invocation& i) -> std::optional<std::string>& {
       return i.Request.Ausgaben.Loesung;
     }},
    {.Name = "--fehlende",
     .Value = "PFAD",
     .Help = "nicht untergebrachte Einträge als Wortliste schreiben (leer,\n"
             "wenn alle Platz fanden), etwa als Quelle eines zweiten Rätsels",
     .Path = [](Invocation& i) -> std::optional<std::string>& {
       return i.Request.Ausgaben.Fehlende;
     }},
    {.Name = "--pdf",
     .Value = "PFAD",
     .Help = "Rätsel und Fragen als PDF schreiben (A4 hoch, zum Drucken; mit\n"
             "--oeffnen wird es geöffnet), die Lösung nur mit --mit-loesung",
     .Path = [](Invocation& i) -> std::optional<std::string>& { return i.Request.Ausgaben.Pdf; }},
    {.Name = "--pdf-loesung",
     .Value = "PFAD",
     .Help = "die Lösung allein als eigenes PDF schreiben (wird nicht geöffnet)",
     .Path = [](Invocation& i) -> std::optional<std::string>& {
       return i.Request.Ausgaben.PdfLoesung;
     }},
    {.Name = "--bild",
     .Value = "PFAD",
     .Help = "leeres Gitter mit Nummern als Bild schreiben, PFAD auf .svg oder\n"
             ".png (für Arbeitsblätter: höchstens 16 cm breit und 20 cm hoch,\n"
             "PNG mit 300 dpi)",
     .Path = [](Invocation& i) -> std::optional<std::string>& { return i.Request.Ausgaben.Bild; }},
    {.Name = "--bild-loesung",
     .Value = "PFAD",
     .Help = "ausgefülltes Gitter als Bild schreiben, wie --bild",
     .Path = [](Invocation& i) -> std::optional<std::string>& {
       return i.Request.Ausgaben.BildLoesung;
     }},
    {.Name = "--ipuz",
     .Value = "PFAD",
     .Help = "Rätsel im ipuz-Format für andere Kreuzworträtsel-Programme\n"
             "schreiben (mit Lösung)",
     .Path = [](Invocation& i) -> std::optional<std::string>& { return i.Request.Ausgaben.Ipuz; }},
    {.Name = "--bericht",
     .Value = "PFAD",
     .Help = "Bericht über den Lauf als JSON schreiben: Größe, Startwort,\n"
             "Anzahlen, jedes platzierte Wort mit Nummer, Richtung, Spalte,\n"
             "Zeile und Beschreibung, jedes fehlende mit seinem Grund",
     .Path = [](Invocation& i) -> std::optional<std::string>& {
       return i.Request.Ausgaben.Bericht;
     }},
    {.Name = "--vorlagen",
     .Value = "ORDNER",
     .Help = "Ordner mit print.zrb, online.zrb, nr.zrb und nu.zrb\n"
             "(Standard: der Programmordner)",
     .Path = [](Invocation& i) -> std::optional<std::string>& { return i.Vorlagen; }},
    {.Name = "--oeffnen",
     .Help = "geschriebene Dateien anschließend öffnen",
     .Flag = [](Invocation& i) -> bool& { return i.Oeffnen; }},
    {.Name = "--pruefen",
     .Value = "LISTE",
     .Help = "statt eines Rätsels die Wortliste LISTE prüfen, wie ein Lauf sie\n"
             "liest (mit --breite, --passend, --kompakt, --mehrwort, --umlaute):\n"
             "jeder Befund als Zeile \"Zeile N: ...\"; Rückgabewert 0 ohne Befund,\n"
             "1 mit Befund; es wird nichts geschrieben",
     .Path = [](Invocation& i) -> std::optional<std::string>& { return i.Pruefen; }},
};

// The option's entry in the help: its names ("-h,--help" as "-h, --help") and value
// in a column of 18, its help beside them (under them when they fill the column) and
// each further line of its help indented to the same place.
std::string HelpEntry(const OptionSpec& o) {
  constexpr size_t kColumn = 18;
  std::string names;
  for (const char* c = o.Name; *c != '\0'; ++c) {
    names += *c;
    if (*c == ',') names += ' ';
  }
  if (o.Value) names += std::string(" ") + o.Value;
  const std::string indent(2 + kColumn, ' ');
  std::string entry = "  " + names;
  entry += names.size() < kColumn ? std::string(kColumn - names.size(), ' ') : "\n" + indent;
  for (char c : o.Help) {
    entry += c;
    if (c == '\n') entry += indent;
  }
  return entry + "\n";
}

constexpr size_t kLastListed = 2;  // -h, --help and --version come last in the help

constexpr const char* kSummary =
    "Erstellt aus QUELLDATEI ein Kreuzworträtsel. Jede Zeile der Quelldatei hat die\n"
    "Form Wort;Beschreibung (UTF-8 oder Windows-1252).\n";

// The notes below the options in the help and the man page.
std::string HelpNotes() {
  std::string notes =
      "Zahlen dürfen Nachkommastellen haben (\"14,5\"); Breite und Höhe werden auf die\n"
      "nächste ganze Zahl gerundet (genau ,5 zur geraden hin: 14,5 ergibt 14, 15,5 ergibt "
      "16),\n"
      "die Versuche abgerundet.\n"
      "\n"
      "Mit --passend werden die Größen mit denselben Versuchen und demselben Freiraum\n"
      "ausprobiert; die gefundene steht vor dem Ergebnis (\"Größe: 19 x 19\"). Passen nicht\n"
      "alle Wörter in eine Größe bis ";
  notes.append(std::to_string(kMaxSize))
      .append(
          ", wird die kleinste genommen, die die meisten\n"
          "unterbringt.\n"
          "\n"
          "Mit --kompakt ergeben dieselbe Quelldatei, Größe, Freiraum, Variante und derselbe\n"
          "Aufwand auf jedem Rechner dasselbe Rätsel. Nur wenn --zeit die Suche vor ihrem\n"
          "Aufwand beendet, sagt das eine Zeile auf stderr; das Rätsel kann dann vom Rechner\n"
          "abhängen. Mit --passend wird die kleinste Größe gesucht, in der kompakt gelegt alle\n"
          "Wörter Platz finden.\n"
          "\n"
          "Im PDF steht das Rätsel mit seinen Fragen, mit --mit-loesung danach die Lösung auf\n"
          "eigenen Seiten; eine Zeile nach dem Ergebnis sagt, welche Seite was enthält. Die\n"
          "Felder sind höchstens 10 mm groß und kleiner, wo das Gitter sonst nicht auf die Seite\n"
          "passt oder Gitter und Fragen so auf eine Seite passen, aber nie kleiner als 5 mm. Ein\n"
          "Gitter, das auf A4 kleinere Felder bräuchte (mehr als 36 Spalten oder 50 Zeilen), wird\n"
          "in Teile zerlegt, so viele auf einer A4-Seite, wie dort Platz finden, mit den\n"
          "Spalten- und Zeilennummern am Rand zum Zusammensetzen; Teile ohne Buchstabenfeld\n"
          "entfallen.\n"
          "\n"
          "Rückgabewert: 0 Erfolg, 1 Lauf abgelehnt (Meldung auf stderr), 2 falscher Aufruf.\n");
  return notes;
}

// The options in the order of the help.
std::vector<const OptionSpec*> ListedOptions() {
  std::vector<const OptionSpec*> listed;
  for (const OptionSpec& o : std::span(kOptions).subspan(kLastListed)) listed.push_back(&o);
  for (const OptionSpec& o : std::span(kOptions).first(kLastListed)) listed.push_back(&o);
  return listed;
}

// The text of --help.
std::string HelpText() {
  std::string help = std::string("Aufruf: velmor-cli [Optionen] QUELLDATEI\n\n")
                         .append(kSummary)
                         .append("\nOptionen:\n");
  for (const OptionSpec* o : ListedOptions()) help += HelpEntry(*o);
  return help + "\n" + HelpNotes();
}

std::string Version() {
  return std::to_string(build::kVersionMajor) + "." + std::to_string(build::kVersionMinor) + "." +
         std::to_string(build::kVersionPatch);
}

std::string VersionText() { return std::string("velmor-cli ").append(Version()).append("\n"); }

// Text for roff: backslashes escaped, the help's line breaks as blanks (roff fills the
// lines itself), and a line that would start with a control character guarded.
std::string Roff(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// An option's names in bold with roff's minus signs, its value in italics.
std::string RoffNames(const OptionSpec& o) {
  std::string names = "\\fB";
  for (const char* c = o.Name; *c != '\0'; ++c) {
    if (*c == '-') {
      names += "\\-";
    } else if (*c == ',') {
      names += "\\fR, \\fB";
    } else {
      names += *c;
    }
  }
  names += "\\fR";
  if (o.Value) names.append(" \\fI").append(Roff(o.Value)).append("\\fR");
  return names;
}

const OptionSpec* ValueOption(std::string_view name) {
  for (const OptionSpec& o : kOptions) {
    if (o.TakesValue() && name == o.Name) return &o;
  }
  return nullptr;
}

// The arguments as words, the form that CLI11 parses and the usage messages look at:
// a value option and its value make one word "--name=value", whatever the value
// begins with. CLI11 would take "--breite -1" by itself, but it does not tell which
// arguments it took as values, and the help check and the search for an unknown
// option must skip those; so the values are joined by the table, before CLI11 knows
// of "--" (after it, "--breite 5" is one positional word too).
// An empty value makes no word: CLI11 reads "--txt=" as a bare "--txt" and would take
// the next argument as the value. Its option is noted in `Empty` and gets the empty
// value after parsing, over any value given besides.
struct Words {
  std::vector<std::string> List;
  std::vector<const OptionSpec*> Empty;
};

Words SplitWords(const std::vector<std::string>& args) {
  Words words;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const size_t eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    const OptionSpec* option = ValueOption(std::string_view(a).substr(0, eq));
    const bool joined = eq != std::string::npos;
    if (option == nullptr || (!joined && i + 1 == args.size())) {
      words.List.push_back(a);  // no value option, or its value is missing: CLI11 says so
      continue;
    }
    const std::string value = joined ? a.substr(eq + 1) : args[++i];
    if (value.empty()) {
      words.Empty.push_back(option);
    } else {
      words.List.push_back(std::string(option->Name) + "=" + value);
    }
  }
  return words;
}

void AddOptions(CLI::App& app, Invocation& invocation) {
  app.set_help_flag();  // -h and --help are a flag of the table, printing the German text
  for (const OptionSpec& o : kOptions) {
    if (o.Number) app.add_option(o.Name, o.Number(invocation));
    if (o.Path) app.add_option(o.Name, o.Path(invocation));
    if (o.Flag) app.add_flag(o.Name, o.Flag(invocation));
    if (o.Text) app.add_option(o.Name, o.Text(invocation));
  }
  app.add_option("QUELLDATEI", invocation.Request.Quelldatei);
}

void SetEmpty(const OptionSpec& option, Invocation& invocation) {
  if (option.Number) option.Number(invocation).clear();
  if (option.Path) option.Path(invocation) = std::string();
  if (option.Text) option.Text(invocation) = std::string();
}

// True when the flag `name` (-h or --help for "--help") is a word of its own, not the
// value of an option.
bool NamesFlag(const CLI::App& app, const std::vector<std::string>& words, const char* name) {
  const CLI::Option* flag = app.get_option(name);
  return std::any_of(words.begin(), words.end(),
                     [flag](const std::string& w) { return flag->check_name(w); });
}

// The value option that ends the call without its value (SplitWords leaves it bare).
const OptionSpec* MissingValue(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    if (const OptionSpec* o = ValueOption(w)) return o;
  }
  return nullptr;
}

// The first value option given twice.
const OptionSpec* Repeated(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    const OptionSpec* o = ValueOption(std::string_view(w).substr(0, w.find('=')));
    if (o == nullptr) continue;
    const std::string prefix = std::string(o->Name) + "=";
    if (std::count_if(words.begin(), words.end(),
                      [&](const std::string& x) { return x.rfind(prefix, 0) == 0; }) > 1) {
      return o;
    }
  }
  return nullptr;
}

// True when `name` is a flag of the table and CLI11 refuses the value of `word`
// ("--passend=ja"; it takes "1", "true" and the like).
bool RefusedFlagValue(const std::string& name, const std::string& word) {
  for (const OptionSpec& o : kOptions) {
    if (o.Flag == nullptr) continue;
    CLI::App app;
    app.set_help_flag();
    bool value = false;
    if (!app.add_flag(o.Name, value)->check_name(name)) continue;
    try {
      app.parse(std::vector<std::string>{word});
    } catch (const CLI::ParseError&) {
      return true;
    }
    return false;
  }
  return false;
}

// CLI11 reports an unknown option and a second source file alike, as extras; the
// first word that looks like an option but names none of the table's tells them apart.
std::string GermanParseError(const CLI::ParseError& e, const CLI::App& app,
                             const std::vector<std::string>& words) {
  if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
    for (const std::string& w : words) {
      const std::string name = w.substr(0, w.find('='));
      if (w.size() > 1 && w[0] == '-' && app.get_option_no_throw(name) == nullptr) {
        return "Unbekannte Option: " + name;
      }
    }
    return "Zu viele Argumente: es ist genau eine Quelldatei anzugeben.";
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
    if (const OptionSpec* o = MissingValue(words)) {
      return std::string("Der Option ") + o->Name + " fehlt ihr Wert.";
    }
    if (const OptionSpec* o = Repeated(words)) {
      return std::string("Die Option ") + o->Name +
             " ist mehrmals angegeben; sie darf nur einmal vorkommen.";
    }
    return "Einer Option fehlt ihr Wert oder sie hat einen Wert zu viel.";
  }
  if (dynamic_cast<const CLI::ConversionError*>(&e)) {
    for (const std::string& w : words) {
      const size_t eq = w.find('=');
      if (eq == std::string::npos || !RefusedFlagValue(w.substr(0, eq), w)) continue;
      return w.substr(0, eq) + " ist ein Schalter und erwartet keinen Wert (angegeben: \"" +
             w.substr(eq + 1) + "\").";
    }
  }
  return "Falscher Aufruf.";
}

std::string EmptyPathText(const std::string& name) {
  return "Für " + name + " ist ein leerer Pfad angegeben.";
}

std::string_view WithoutBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole number from `min` to `max`: ASCII digits, blanks around them allowed.
std::optional<long long> WholeNumber(std::string_view text, long long min, long long max) {
  const std::string_view s = WithoutBlanks(text);
  long long value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

// Seconds above 0 up to kMaxZeit: ASCII digits with a decimal part after "." or ","
// ("2", "0,5", ".25"), blanks around them allowed; no sign, no exponent.
std::optional<double> Seconds(std::string_view text) {
  std::string s(WithoutBlanks(text));
  const size_t comma = s.find(',');
  if (comma != std::string::npos) s[comma] = '.';
  const bool digitsAndPoint = s.find_first_not_of("0123456789.") == std::string::npos &&
                              std::count(s.begin(), s.end(), '.') <= 1 &&
                              s.find_first_of("0123456789") != s.npos;
  if (!digitsAndPoint) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || !(value > 0) || value > kMaxZeit) {
    return std::nullopt;
  }
  return value;
}

std::string ValueText(const std::string& name, const std::string& expected,
                      const std::string& given) {
  return name + " erwartet " + expected + " (angegeben: \"" + given + "\").";
}

// --variante, --aufwand and --zeit into the request; the first faulty one is reported.
Result<Ok, UsageError> ReadCompactNumbers(Invocation& invocation) {
  RunRequest& r = invocation.Request;
  if (invocation.Variante) {
    const auto v = WholeNumber(*invocation.Variante, 1, kMaxVariante);
    if (!v) {
      return UsageError{ValueText("--variante", "eine ganze Zahl von " + FromTo(1, kMaxVariante),
                                  *invocation.Variante)};
    }
    r.Variante = static_cast<int>(*v);
  }
  if (invocation.Aufwand) {
    const auto v = WholeNumber(*invocation.Aufwand, 1, kMaxAufwand);
    if (!v) {
      return UsageError{ValueText("--aufwand", "eine ganze Zahl von " + FromTo(1, kMaxAufwand),
                                  *invocation.Aufwand)};
    }
    r.Aufwand = *v;
  }
  if (invocation.Zeit) {
    const auto v = Seconds(*invocation.Zeit);
    if (!v) {
      return UsageError{ValueText(
          "--zeit", "Sekunden über 0 bis " + std::to_string(kMaxZeit) + ", etwa 2 oder 0,5",
          *invocation.Zeit)};
    }
    r.Zeit = *v;
  }
  return Ok{};
}

// --loesungswort, --umlaute, --vorgabe and --titel into the request; the first faulty
// one is reported. A Lösungswort without letters and a title too long or with a control
// character are refused by the run, like the window's.
Result<Ok, UsageError> ReadPuzzleOptions(Invocation& invocation) {
  RaetselOptionen& o = invocation.Request.Raetsel;
  if (invocation.Loesungswort) {
    if (invocation.Loesungswort->empty()) {
      return UsageError{"--loesungswort erwartet ein Wort (angegeben: \"\")."};
    }
    o.Loesungswort = *invocation.Loesungswort;
  }
  if (invocation.Umlaute) {
    const std::string_view v = WithoutBlanks(*invocation.Umlaute);
    if (v != "ersetzen" && v != "behalten") {
      return UsageError{
          ValueText("--umlaute", "\"ersetzen\" oder \"behalten\"", *invocation.Umlaute)};
    }
    o.Schrift.UmlauteErsetzen = v == "ersetzen";
  }
  if (invocation.Vorgaben) {
    std::string_view v = WithoutBlanks(*invocation.Vorgaben);
    if (v == "anfang") {
      o.Vorgaben = {VorgabeArt::Anfang};
    } else {
      if (!v.empty() && v.back() == '%') v.remove_suffix(1);
      const auto n = WholeNumber(v, kMinVorgabeProzent, kMaxVorgabeProzent);
      if (!n) {
        return UsageError{ValueText(
            "--vorgabe",
            "\"anfang\" oder eine ganze Zahl von " + FromTo(kMinVorgabeProzent, kMaxVorgabeProzent),
            *invocation.Vorgaben)};
      }
      o.Vorgaben = {VorgabeArt::Prozent, static_cast<int>(*n)};
    }
  }
  if (invocation.Titel) {
    if (WithoutBlanks(*invocation.Titel).empty()) {
      return UsageError{ValueText("--titel", "einen Text", *invocation.Titel)};
    }
    invocation.Request.Titel = *invocation.Titel;
  }
  return Ok{};
}

// The options taken together: a source file, --html for --online and (without
// --online) for the print page's extras, --kompakt for its numbers, which must be
// valid, no empty path. An empty path is a refused run, like an empty box in the window.
Result<Invocation, UsageError> Checked(Invocation invocation, bool sourceGiven) {
  const OutputRequest& outputs = invocation.Request.Ausgaben;
  if (invocation.Pruefen) {
    if (sourceGiven) {
      return UsageError{
          "--pruefen prüft nur die Liste LISTE; eine Quelldatei ist nicht anzugeben."};
    }
    for (const OptionSpec& o : kOptions) {
      if (o.Path && o.Path(invocation) && std::string_view(o.Name) != "--pruefen") {
        return UsageError{std::string("--pruefen schreibt nichts; ") + o.Name +
                          " gilt nicht zusammen damit."};
      }
    }
  } else if (!sourceGiven) {
    return UsageError{"Es ist keine Quelldatei angegeben."};
  }
  if (outputs.Online && !outputs.Html) {
    return UsageError{"--online gilt nur zusammen mit --html PFAD."};
  }
  if (outputs.EineDatei && (!outputs.Html || !outputs.Online)) {
    return UsageError{
        "--eine-datei gilt nur für die HTML-Seite zum online Lösen (--html PFAD "
        "mit --online)."};
  }
  const bool printPage = outputs.Html && !outputs.Online;
  const bool pdf = outputs.Pdf || outputs.PdfLoesung;
  if ((outputs.MitLoesung || outputs.MitWortliste || outputs.Sparsam) && !printPage && !pdf) {
    return UsageError{
        "--mit-loesung, --wortliste und --sparsam gelten nur für die HTML-Seite zum Drucken "
        "(--html PFAD ohne --online) und das PDF (--pdf PFAD, --pdf-loesung PFAD)."};
  }
  if (outputs.Einpassen && !printPage) {
    return UsageError{
        "--einpassen gilt nur für die HTML-Seite zum Drucken (--html PFAD ohne --online)."};
  }
  if ((invocation.Variante || invocation.Aufwand || invocation.Zeit) &&
      !invocation.Request.Kompakt && !invocation.Request.Schweden) {
    return UsageError{"--variante, --aufwand und --zeit gelten nur zusammen mit --kompakt."};
  }
  if (invocation.Request.Schweden && invocation.Request.Freiraum) {
    return UsageError{"--schwedenraetsel und --freiraum schließen einander aus."};
  }
  for (const auto* picture : {&outputs.Bild, &outputs.BildLoesung}) {
    if (*picture && !(*picture)->empty() && !output::BildformatOf(**picture)) {
      const char* option = picture == &outputs.Bild ? "--bild" : "--bild-loesung";
      return UsageError{ValueText(option, "einen Pfad auf .svg oder .png", **picture)};
    }
  }
  if (auto read = ReadCompactNumbers(invocation); !read) return read.error();
  if (auto read = ReadPuzzleOptions(invocation); !read) return read.error();
  for (const OptionSpec& o : kOptions) {
    if (o.Path && o.Path(invocation) && o.Path(invocation)->empty()) {
      return UsageError{EmptyPathText(o.Name), kExitRefused};
    }
  }
  return invocation;
}

// Prints what the run reports: progress and notes on stderr as they come, the result
// lines for stdout held in `Lines` until the run is sure to succeed (a refused run
// announces no result).
class CliObserver : public RunObserver {
 public:
  CliObserver(std::ostream& err, bool progress) : err_(err), progress_(progress) {}

  std::string Lines;

  void AttemptStarted(const std::string& caption) override {
    if (progress_) err_ << "\r" << caption << "\x1b[K" << std::flush;
  }
  void SeriesEnded() override {
    if (progress_) err_ << "\r\x1b[K" << std::flush;
  }
  void SearchCutShort() override {
    err_ << "Die Suche wurde nach --zeit vor ihrem Aufwand beendet; das Rätsel kann daher auf "
            "einem anderen Rechner anders ausfallen.\n";
  }
  // The size line comes before the series and so before the result lines.
  void SizeChosen(int breite, int hoehe, bool allPlaced) override {
    Lines.append("Größe: ").append(std::to_string(breite)).append(" x ");
    Lines.append(std::to_string(hoehe)).append("\n");
    if (!allPlaced) {
      err_ << "In keiner Größe bis " << kMaxSize
           << " finden alle Wörter Platz; genommen ist die kleinste, die die meisten "
              "unterbringt.\n";
    }
  }
  void ShowMessage(const Message& m) override {
    std::string text = m.Text;
    for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.erase(p, 1);
    if (text.rfind('#', 0) == 0) {
      err_ << text << "\n";  // a state the placement rules exclude
    } else {
      Lines.append(text).append("\n");
    }
  }

 private:
  std::ostream& err_;
  bool progress_;
};

int Refuse(std::ostream& err, const std::string& text) {
  err << text << "\n";
  return kExitRefused;
}

std::string StopText(const RunStop& stop, const RunRequest& request) {
  switch (stop.Missing) {
    case MissingPath::None:
      return stop.Reason.Text;
    case MissingPath::Quelldatei:
      if (SystemFileSystem().Stat(request.Quelldatei).Kind == FileKind::Directory) {
        return "Die Quelldatei \"" + request.Quelldatei +
               "\" ist ein Ordner. Bitte eine Wortliste angeben.";
      }
      return "Die Quelldatei \"" + request.Quelldatei + "\" wurde nicht gefunden.";
    case MissingPath::Html:
      return EmptyPathText("--html");
    case MissingPath::Txt:
      return EmptyPathText("--txt");
  }
  return stop.Reason.Text;
}

// The PDF is drawn with Qt, which needs a QGuiApplication: velmor-cli makes one on the
// offscreen platform, so that no display is needed, and only when a PDF is asked for.
Result<output::PdfFile> BuildPdf(const Puzzle& puzzle, const output::PrintOptions& extras,
                                 output::PdfInhalt inhalt) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  pdf::EnsureGuiApplication();
  return pdf::PuzzlePdf(puzzle, extras, inhalt);
}

// The grid's pictures are drawn with Qt as the PDF is.
Result<std::string> BuildPicture(const Puzzle& puzzle, bool loesung, output::Bildformat format) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  pdf::EnsureGuiApplication();
  return pdf::GridPicture(puzzle, loesung, format);
}

// The outputs in the Start command's order: the solution text when asked, the left-out
// entries, then the text puzzle, then the page. Every file is built (templates and
// images read) before the first one is written, and all are written or none.
// `ready` runs once nothing but writing is left (WritePlan); before, the lines saying what
// the PDFs' pages hold join the result `lines`.
int WriteFiles(const Puzzle& puzzle, const Invocation& invocation, const std::string& programDir,
               std::ostream& err, output::Opener& opener, std::string& lines,
               const std::function<Status()>& ready) {
  auto plan = output::PlanOutputs(puzzle, invocation.Request.Ausgaben,
                                  invocation.Vorlagen.value_or(programDir), BuildPdf, BuildPicture);
  if (!plan) return Refuse(err, plan.error().Text);
  for (const std::string& line : plan->PdfSeiten) lines.append(line).append("\n");
  // With templates from elsewhere, the program folder's templates and help page are
  // still never overwritten.
  if (invocation.Vorlagen) {
    for (KeptFile& k : output::ProgramFiles(programDir)) plan->Kept.push_back(std::move(k));
  }
  if (Status st = output::WritePlan(*plan, invocation.Oeffnen ? &opener : nullptr,
                                    SystemFileSystem(), ready);
      !st) {
    return Refuse(err, st.error().Text);
  }
  return kExitOk;
}

// Without --fehlende, a finished run that left words out says so in one line.
void HintLeftOut(const Puzzle& puzzle, const Invocation& invocation, std::ostream& err) {
  if (invocation.Request.Ausgaben.Fehlende) return;
  const size_t left = LeftOutWords(puzzle).size();
  if (left == 0) return;
  err << left
      << (left == 1 ? " Wort wurde nicht untergebracht; --fehlende PFAD schreibt es"
                    : " Wörter wurden nicht untergebracht; --fehlende PFAD schreibt sie")
      << " in eine Datei.\n";
}

// An ipuz file with umlauts or ß says how to get one that every player opens.
void HintIpuzUmlauts(const Puzzle& puzzle, const Invocation& invocation, std::ostream& err) {
  if (invocation.Request.Ausgaben.Ipuz && output::HasUmlauts(puzzle)) {
    err << output::kIpuzUmlautHint << "\n";
  }
}

// The program's own output is an output too: the result lines must reach stdout.
// Printed once every file is prepared and before any is put in place, so that a run
// whose result lines are lost changes nothing, and so that an output into the same
// stream follows them.
Status PrintLines(std::ostream& out, const std::string& lines) {
  errno = 0;
  if (out << lines << std::flush) return Ok{};
  return ErrorMessage(StdoutFailure(errno));
}

// The run reads the word list through an unnamed temporary file of its own (the
// request names none), so parallel calls never meet and nothing is left behind.
int GenerateChecked(const Invocation& invocation, const std::string& programDir, std::ostream& out,
                    std::ostream& err, bool progress, output::Opener& opener) {
  CliObserver observer(err, progress);
  auto puzzle = GenerateRun(invocation.Request, observer);
  if (!puzzle) return Refuse(err, StopText(puzzle.error(), invocation.Request));
  const auto ready = [&] { return PrintLines(out, observer.Lines); };
  if (const int code =
          WriteFiles(*puzzle, invocation, programDir, err, opener, observer.Lines, ready);
      code != kExitOk) {
    return code;
  }
  HintLeftOut(*puzzle, invocation, err);
  if (invocation.Request.Schweden) {
    err << FillText(puzzle->Grid) << "\n";
    if (invocation.Request.Ausgaben.Pdf) {
      for (const std::string& line : pdf::ClueOverflowLines(*puzzle)) err << line << "\n";
    }
  }
  HintIpuzUmlauts(*puzzle, invocation, err);
  return kExitOk;
}

// Running out of memory (a huge list, a PDF of it) ends the run with a message like
// any refusal; it comes before the first target changes, while the outputs are built.
int Generate(const Invocation& invocation, const std::string& programDir, std::ostream& out,
             std::ostream& err, bool progress, output::Opener& opener) {
  try {
    return GenerateChecked(invocation, programDir, out, err, progress, opener);
  } catch (const std::bad_alloc&) {
    return Refuse(err,
                  "Das Rätsel konnte nicht erstellt werden: Es ist nicht genug Speicher frei.");
  }
}

// --pruefen: the checks of the word list window on LISTE, one line per finding.
int CheckList(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  const RunRequest& r = invocation.Request;
  PruefOptionen optionen;
  optionen.GroesseFrei = r.Passend || r.Kompakt;
  optionen.Schrift = r.Raetsel.Schrift;
  if (!optionen.GroesseFrei) {
    auto breite = ReadCheckedSize(r.Breite, "Breite");
    if (!breite) return Refuse(err, breite.error().Text);
    optionen.Breite = *breite;
  }
  auto liste = LiesListe(*invocation.Pruefen);
  if (!liste) return Refuse(err, liste.error().Text);
  const ListenPruefung p = PruefeListe(liste->Zeilen, optionen);
  std::string lines;
  for (const ZeilenBefund& b : p.Befunde) {
    lines.append("Zeile ").append(std::to_string(b.Zeile + 1)).append(": ").append(b.Text);
    lines.append("\n");
  }
  if (!p.Liste.empty()) lines.append(p.Liste).append("\n");
  if (Status st = PrintLines(out, lines); !st) return Refuse(err, st.error().Text);
  return lines.empty() ? kExitOk : kExitRefused;
}

}  // namespace

std::string ManPage() {
  std::string page =
      std::string(".TH VELMOR-CLI 1 \"\" \"Velmor ").append(Version()).append("\" \"Velmor\"\n");
  page.append(".SH BEZEICHNUNG\nvelmor-cli \\- Kreuzworträtsel aus einer Wortliste erstellen\n");
  page.append(".SH ÜBERSICHT\n.B velmor-cli\n[\\fIOptionen\\fR] \\fIQUELLDATEI\\fR\n");
  page.append(".SH BESCHREIBUNG\n").append(Roff(kSummary)).append("\n");
  page.append("Ohne Fehler gibt velmor-cli das Startwort und die Zahl der untergebrachten Wörter ");
  page.append("aus; geschrieben werden nur die Dateien, die die Optionen nennen.\n");
  page.append(".SH OPTIONEN\n");
  for (const OptionSpec* o : ListedOptions()) {
    page.append(".TP\n").append(RoffNames(*o)).append("\n").append(Roff(o->Help)).append("\n");
  }
  page.append(".SH HINWEISE\n");
  const std::string notes = HelpNotes();
  for (size_t start = 0; start < notes.size();) {
    size_t end = notes.find("\n\n", start);
    if (end == std::string::npos) end = notes.size();
    page.append(".PP\n").append(Roff(std::string_view(notes).substr(start, end - start)));
    page.append("\n");
    start = end + 2;
  }
  page.append(".SH DATEIEN\n");
  page.append("Vorlagen (print.zrb, online.zrb), Bilder (nr.zrb, nu.zrb), die Hilfeseite ");
  page.append("velmor.htm und die Beispiellisten tiere.txt und woerter.txt liegen im ");
  page.append("Programmordner, nach der Installation als Paket in /usr/lib/velmor/.\n");
  page.append(".SH SIEHE AUCH\n");
  page.append("Die Hilfeseite /usr/lib/velmor/velmor.htm erklärt jede Einstellung und jede ");
  page.append("Meldung; das Programm mit Fenstern heißt velmor.\n");
  return page;
}

std::string StdoutFailure(int errnoValue) {
  std::string text = "Die Standardausgabe kann nicht geschrieben werden";
  if (errnoValue != 0) text += ": " + ErrnoText(errnoValue);
  return text + ".";
}

Result<Invocation, UsageError> ParseInvocation(const std::vector<std::string>& args) {
  const Words words = SplitWords(args);
  Invocation invocation;
  CLI::App app{"velmor-cli"};
  AddOptions(app, invocation);
  try {
    app.parse(std::vector<std::string>(words.List.rbegin(), words.List.rend()));  // last first
  } catch (const CLI::ParseError& e) {
    const bool help = NamesFlag(app, words.List, "--help");
    if (!help && !NamesFlag(app, words.List, "--version")) {
      return UsageError{GermanParseError(e, app, words.List)};
    }
    Invocation asked;
    asked.Help = help;
    asked.Version = !help;
    return asked;
  }
  if (invocation.Help || invocation.Version) return invocation;
  for (const OptionSpec* option : words.Empty) SetEmpty(*option, invocation);
  return Checked(std::move(invocation), app.count("QUELLDATEI") > 0);
}

int Run(const std::vector<std::string>& args, const std::string& programDir, std::ostream& out,
        std::ostream& err, bool progress) {
  XdgOpener opener(err);
  return Run(args, programDir, out, err, progress, opener);
}

int Run(const std::vector<std::string>& args, const std::string& programDir, std::ostream& out,
        std::ostream& err, bool progress, output::Opener& opener) {
  auto invocation = ParseInvocation(args);
  if (!invocation) {
    const UsageError& e = invocation.error();
    if (e.ExitCode == kExitUsage) {
      err << "velmor-cli: " << e.Text << "\nMehr dazu: velmor-cli --help\n";
    } else {
      err << e.Text << "\n";
    }
    return e.ExitCode;
  }
  if (invocation->Help || invocation->Version) {
    errno = 0;
    if (out << (invocation->Help ? HelpText() : VersionText()) << std::flush) return kExitOk;
    err << StdoutFailure(errno) << "\n";
    return kExitRefused;
  }
  if (invocation->Pruefen) return CheckList(*invocation, out, err);
  return Generate(*invocation, programDir, out, err, progress, opener);
}

}  // namespace velmor::cli
