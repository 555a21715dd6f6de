#include "cli.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <random>
#include <regex>
#include <sstream>
#include <tuple>

#include "clilauf.h"
#include "fixtures.h"
#include "footerline.h"
#include "outputs.h"
#include "wortliste.h"
#include "xdgopener.h"

namespace velmor::cli {
namespace {

using testing::Exists;
using testing::ReadBytes;
using testing::ScratchDir;

const std::string kTiere = VELMOR_DATA_DIR "/tiere.txt";
const std::string kWoerter = VELMOR_DATA_DIR "/woerter.txt";

// A folder with the four data files, standing in for the program folder.
class CliTest : public ::testing::Test {
 protected:
  CliTest() { testing::FillTemplateDir(programm_); }
  Lauf Cli(const std::vector<std::string>& args) { return RunCli(args, programm_.path().string()); }
  ScratchDir programm_;
  ScratchDir ziel_;
};

TEST_F(CliTest, SuccessPrintsResultLines) {
  const Lauf l = Cli({kTiere});
  ASSERT_EQ(l.code, kExitOk) << l.err;
  EXPECT_EQ(l.err, "");
  EXPECT_TRUE(std::regex_match(l.out, std::regex("(Alle Wörter verwendet!\n)?Startwort:[A-ZÄÖÜ]+\n"
                                                 "\\d+ / 35 Wörtern im ZRB untergebracht!\n")))
      << l.out;
  EXPECT_TRUE(ziel_.Entries().empty());
}

TEST_F(CliTest, OptionFormsAndPlacesGiveTheSameRun) {
  const Lauf ref = Cli({"--breite", "12", "--hoehe", "9", kTiere});
  ASSERT_EQ(ref.code, kExitOk) << ref.err;
  EXPECT_NE(ref.out, Cli({kTiere}).out);  // the width really was taken
  const std::vector<std::vector<std::string>> forms = {
      {"--breite=12", "--hoehe=9", kTiere},
      {kTiere, "--breite", "12", "--hoehe", "9"},
      {"--hoehe", "9", kTiere, "--breite=12"},
      {"--breite", "12,4", "--hoehe", " 9 ", kTiere}};
  for (const auto& args : forms) {
    const Lauf l = Cli(args);
    EXPECT_EQ(l.code, kExitOk) << args[0] << " " << l.err;
    EXPECT_EQ(l.out, ref.out) << args[0];
  }
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;  // "$" stands for the target folder
  int code;
  const char* err;  // part of the message on stderr
};

class CliRefusal : public CliTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CliRefusal, ExitCodeMessageAndNothingWritten) {
  const Refusal& c = GetParam();
  std::vector<std::string> args;
  for (const std::string& a : c.args) {
    args.push_back(std::regex_replace(a, std::regex("\\$"), ziel_.path().string()));
  }
  const Lauf l = Cli(args);
  EXPECT_EQ(l.code, c.code);
  EXPECT_NE(l.err.find(c.err), std::string::npos) << l.err;
  EXPECT_EQ(l.out, "");  // a refused run announces no result
  EXPECT_TRUE(ziel_.Entries().empty());
  EXPECT_TRUE(l.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliRefusal,
    ::testing::Values(
        Refusal{"TooManyAttempts",
                {"--versuche", "99", "--txt", "$/r.txt", kTiere},
                kExitRefused,
                kTooManyAttempts},
        Refusal{"NegativeAttempts",
                {"--versuche", "-1", "--txt", "$/r.txt", kTiere},
                kExitRefused,
                "Versuch"},
        Refusal{
            "WidthTooLarge", {"--breite=101", "--txt", "$/r.txt", kTiere}, kExitRefused, "Breite"},
        Refusal{"MissingSource",
                {"--txt", "$/r.txt", "$/gibt-es-nicht.txt"},
                kExitRefused,
                "gibt-es-nicht.txt"},
        Refusal{"SourceIsAFolder",
                {"--txt", "$/r.txt", "$"},
                kExitRefused,
                "\" ist ein Ordner. Bitte eine Wortliste angeben."},
        Refusal{"EmptyTxtPath", {"--txt", "", kTiere}, kExitRefused, "--txt"},
        Refusal{"EmptyHtmlPath", {"--html=", kTiere}, kExitRefused, "--html"},
        Refusal{"EmptySolutionPath", {"--loesung", "", kTiere}, kExitRefused, "--loesung"},
        Refusal{"EmptyLeftOutPath", {"--fehlende=", kTiere}, kExitRefused, "--fehlende"},
        Refusal{"EmptyTemplateFolder",
                {"--vorlagen", "", "--html", "$/r.htm", kTiere},
                kExitRefused,
                "--vorlagen"},
        Refusal{"MissingTemplateWritesNoOtherFile",
                {"--vorlagen", "$", "--loesung", "$/l.txt", "--txt", "$/r.txt", "--html", "$/r.htm",
                 kTiere},
                kExitRefused,
                "print.zrb"},
        Refusal{"UnwritableOutput",
                {"--txt", "$/kein/ordner.txt", kTiere},
                kExitRefused,
                "kein/ordner.txt"},
        Refusal{"UnknownOption", {"--gibtsnicht", kTiere}, kExitUsage, "--gibtsnicht"},
        Refusal{"NoSourceFile", {"--breite", "12"}, kExitUsage, "keine Quelldatei"},
        Refusal{"TwoSourceFiles", {kTiere, kTiere}, kExitUsage, "Quelldatei"},
        Refusal{"ValueMissing", {kTiere, "--breite"}, kExitUsage, "velmor-cli --help"},
        Refusal{"OnlineWithoutHtml", {"--online", kTiere}, kExitUsage, "--html"},
        Refusal{"SchwedenraetselWithFreiraum",
                {"--schwedenraetsel", "--freiraum", "--txt", "$/r.txt", kTiere},
                kExitUsage,
                "--schwedenraetsel und --freiraum schließen einander aus."}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A Schwedenrätsel takes the compact search's numbers without --kompakt and names its
// fill on stderr; the report lists its clue cells.
TEST_F(CliTest, SchwedenraetselNamesItsFill) {
  const std::string bericht = (ziel_.path() / "r.json").string();
  const Lauf l = Cli({"--schwedenraetsel", "--variante", "2", "--aufwand", "2000000", "--bericht",
                      bericht, kTiere});
  ASSERT_EQ(l.code, kExitOk) << l.err;
  EXPECT_TRUE(std::regex_search(
      l.err, std::regex("^Füllgrad: 0,\\d\\d \\(\\d+ von 400 Feldern mit Buchstaben oder "
                        "Hinweisen\\)\n$")))
      << l.err;
  EXPECT_NE(ReadBytes(bericht).find("\"hinweisfelder\""), std::string::npos);
}

TEST_F(CliTest, HelpIsGermanAndNamesEveryOption) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h", "--gibtsnicht"}}) {
    const Lauf l = Cli(args);
    EXPECT_EQ(l.code, kExitOk);
    EXPECT_NE(l.out.find("Aufruf: velmor-cli"), std::string::npos);
    for (const char* o :
         {"--breite", "--hoehe", "--versuche", "--freiraum", "--txt", "--html", "--online",
          "--loesung", "--vorlagen", "--oeffnen", "--passend", "--zuschneiden", "--fehlende",
          "--kompakt", "--variante", "--aufwand", "--zeit"}) {
      EXPECT_NE(l.out.find(o), std::string::npos) << o;
    }
  }
}

TEST_F(CliTest, VersionPrintsTheVersionAndNothingElse) {
  const Lauf l = Cli({"--version", kTiere});
  EXPECT_EQ(l.code, kExitOk);
  EXPECT_TRUE(std::regex_match(l.out, std::regex("velmor-cli [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << l.out;
  EXPECT_EQ(l.err, "");
}

// The man page comes from the help's table: every option of --help is there, with its
// value, as roff writes option names (\-\-breite).
TEST_F(CliTest, ManPageNamesEveryOptionOfTheHelp) {
  const std::string page = ManPage();
  EXPECT_EQ(page.rfind(".TH VELMOR-CLI 1 ", 0), 0u);
  const std::string help = Cli({"--help"}).out;
  // A value is followed by the help's column (two blanks or a new line); a long name
  // without one may be followed by a single blank.
  const std::regex option("\n  (?:-h, )?--([a-z-]+)(?:( [^ \n]+)(?=  |\n)|(?= |\n))");
  int found = 0;
  for (auto it = std::sregex_iterator(help.begin(), help.end(), option);
       it != std::sregex_iterator(); ++it, ++found) {
    std::string name = "\\fB";
    for (char c : "--" + (*it)[1].str()) name += c == '-' ? std::string("\\-") : std::string(1, c);
    if ((*it)[2].matched) name += "\\fR \\fI" + (*it)[2].str().substr(1);
    EXPECT_NE(page.find(name), std::string::npos) << name;
  }
  EXPECT_GT(found, 20);
  // No line of text starts with a roff control character by accident.
  std::istringstream lines(page);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || (line[0] != '.' && line[0] != '\'')) continue;
    EXPECT_TRUE(std::regex_match(line, std::regex("\\.(TH|SH|TP|PP|B|br) ?.*"))) << line;
  }
}

// The fields of an invocation that differ from a plain call's, e.g. "Txt=a Freiraum".
std::string Describe(const Invocation& i) {
  const Invocation plain;
  std::string d;
  auto text = [&d](const char* name, const std::string& value, const std::string& before) {
    if (value != before) d += std::string(" ") + name + "=" + value;
  };
  auto path = [&d](const char* name, const std::optional<std::string>& value) {
    if (value) d += std::string(" ") + name + "=" + *value;
  };
  auto flag = [&d](const char* name, bool value) {
    if (value) d += std::string(" ") + name;
  };
  const RunRequest& r = i.Request;
  text("Quelldatei", r.Quelldatei, plain.Request.Quelldatei);
  text("Breite", r.Breite, plain.Request.Breite);
  text("Hoehe", r.Hoehe, plain.Request.Hoehe);
  text("VersuchAnz", r.VersuchAnz, plain.Request.VersuchAnz);
  flag("Freiraum", r.Freiraum);
  flag("Passend", r.Passend);
  flag("Zuschneiden", r.Zuschneiden);
  flag("Kompakt", r.Kompakt);
  text("Variante", std::to_string(r.Variante), std::to_string(plain.Request.Variante));
  text("Aufwand", std::to_string(r.Aufwand), std::to_string(plain.Request.Aufwand));
  if (r.Zeit != plain.Request.Zeit) d += " Zeit=" + ::testing::PrintToString(r.Zeit);
  path("Txt", r.Ausgaben.Txt);
  path("Html", r.Ausgaben.Html);
  flag("Online", r.Ausgaben.Online);
  path("Loesung", r.Ausgaben.Loesung);
  path("Fehlende", r.Ausgaben.Fehlende);
  path("Pdf", r.Ausgaben.Pdf);
  path("PdfLoesung", r.Ausgaben.PdfLoesung);
  flag("MitLoesung", r.Ausgaben.MitLoesung);
  flag("Wortliste", r.Ausgaben.MitWortliste);
  flag("Sparsam", r.Ausgaben.Sparsam);
  path("Vorlagen", i.Vorlagen);
  flag("Oeffnen", i.Oeffnen);
  flag("Help", i.Help);
  flag("Version", i.Version);
  return d.empty() ? d : d.substr(1);
}

TEST(ParseInvocation, TakesValuesAsGiven) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"q"}, "Quelldatei=q"},
      {{"--breite", "-1", "--hoehe=-5", "q"}, "Quelldatei=q Breite=-1 Hoehe=-5"},
      {{"--txt", "-r.txt", "--html", "--breite", "--loesung", "--", "q"},
       "Quelldatei=q Txt=-r.txt Html=--breite Loesung=--"},
      {{"--txt=a=b", "--vorlagen", "-h", "q"}, "Quelldatei=q Txt=a=b Vorlagen=-h"},
      {{"--versuche=", "--hoehe", "", "q"}, "Quelldatei=q Hoehe= VersuchAnz="},
      {{"--breite", "5", "--breite", "", "q"}, "Quelldatei=q Breite="},
      {{"--freiraum=0", "--online=1", "--html", "h", "--oeffnen", "--oeffnen", "q"},
       "Quelldatei=q Html=h Online Oeffnen"},
      {{"--zuschneiden", "--fehlende", "-f.txt", "--passend", "q"},
       "Quelldatei=q Passend Zuschneiden Fehlende=-f.txt"},
      {{"--kompakt", "q"}, "Quelldatei=q Kompakt"},
      // The print extras apply to the PDF and to the answers' PDF as well.
      {{"--pdf", "p.pdf", "--mit-loesung", "--wortliste", "--sparsam", "q"},
       "Quelldatei=q Pdf=p.pdf MitLoesung Wortliste Sparsam"},
      {{"--pdf-loesung", "l.pdf", "--sparsam", "q"}, "Quelldatei=q PdfLoesung=l.pdf Sparsam"},
      {{"--kompakt", "--variante", "7", "--aufwand=1000000000000", "--zeit", "0,5", "q"},
       "Quelldatei=q Kompakt Variante=7 Aufwand=1000000000000 Zeit=0.5"},
      {{"--zeit", " .25 ", "--variante=1000000", "--aufwand", "1", "--kompakt", "q"},
       "Quelldatei=q Kompakt Variante=1000000 Aufwand=1 Zeit=0.25"},
      {{"--kompakt", "--zeit", "86400", "--variante", "007", "q"},
       "Quelldatei=q Kompakt Variante=7 Zeit=86400"},
      {{"--", "-q.txt"}, "Quelldatei=-q.txt"},
      {{"--", "-h"}, "Quelldatei=-h"},
      {{"-"}, "Quelldatei=-"},
      {{"--help=0", "q"}, "Quelldatei=q"},
      {{"q", "--help"}, "Quelldatei=q Help"},
      {{"-h", "--breite"}, "Help"},
      {{"--txt", "", "--gibtsnicht", "-h"}, "Help"},
      {{"--version"}, "Version"},
      {{"--version", "--gibtsnicht", "--breite"}, "Version"},
      {{"--version", "-h"}, "Help Version"},  // the help is printed
      {{"--txt", "--version", "q"}, "Quelldatei=q Txt=--version"},
  };
  for (const auto& [args, described] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const auto invocation = ParseInvocation(args);
    ASSERT_TRUE(invocation.ok()) << invocation.error().Text;
    EXPECT_EQ(Describe(*invocation), described);
  }
}

// The whole of stderr for calls that are not run.
TEST_F(CliTest, UsageErrorsAndTheirTexts) {
  const std::string hint = "\nMehr dazu: velmor-cli --help\n";
  const auto twice = [&hint](const std::string& name) {
    return "velmor-cli: Die Option " + name +
           " ist mehrmals angegeben; sie darf nur einmal vorkommen." + hint;
  };
  const auto flagValue = [&hint](const std::string& name, const std::string& value) {
    return "velmor-cli: " + name + " ist ein Schalter und erwartet keinen Wert (angegeben: \"" +
           value + "\")." + hint;
  };
  const std::string extrasAlone =
      "velmor-cli: --mit-loesung, --wortliste und --sparsam gelten nur für die HTML-Seite zum "
      "Drucken (--html PFAD ohne --online) und das PDF (--pdf PFAD, --pdf-loesung PFAD)." +
      hint;
  const std::string fitAlone =
      "velmor-cli: --einpassen gilt nur für die HTML-Seite zum Drucken (--html PFAD ohne "
      "--online)." +
      hint;
  const std::tuple<std::vector<std::string>, int, std::string> cases[] = {
      {{"--breite", "5", "--breite", "6", kTiere}, kExitUsage, twice("--breite")},
      {{"--txt=a", "--txt", "b", kTiere}, kExitUsage, twice("--txt")},
      {{"--zeit", "1", "--kompakt", "--aufwand=5", "--zeit=1", kTiere},
       kExitUsage,
       twice("--zeit")},
      // -h is the width, no help request
      {{"--breite", "-h", "--txt"},
       kExitUsage,
       "velmor-cli: Der Option --txt fehlt ihr Wert." + hint},
      {{kTiere, "-"},
       kExitUsage,
       "velmor-cli: Zu viele Argumente: es ist genau eine Quelldatei anzugeben." + hint},
      {{"--gibtsnicht=5", kTiere},
       kExitUsage,
       "velmor-cli: Unbekannte Option: --gibtsnicht" + hint},
      {{"-x", kTiere, kTiere}, kExitUsage, "velmor-cli: Unbekannte Option: -x" + hint},
      {{"--freiraum=abc", kTiere}, kExitUsage, flagValue("--freiraum", "abc")},
      {{"--passend=1", "--passend=ja", kTiere}, kExitUsage, flagValue("--passend", "ja")},
      {{"--txt="}, kExitUsage, "velmor-cli: Es ist keine Quelldatei angegeben." + hint},
      {{"--txt", "", "--online", kTiere},
       kExitUsage,
       "velmor-cli: --online gilt nur zusammen mit --html PFAD." + hint},
      {{"--mit-loesung", "--txt", "a", kTiere}, kExitUsage, extrasAlone},
      {{"--bild-loesung", "a.svg", "--bild=a.jpg", kTiere},
       kExitUsage,
       "velmor-cli: --bild erwartet einen Pfad auf .svg oder .png (angegeben: \"a.jpg\")." + hint},
      {{"--html", "a", "--online", "--sparsam", kTiere}, kExitUsage, extrasAlone},
      // The PDF fits its pages by itself.
      {{"--pdf", "a", "--einpassen", kTiere}, kExitUsage, fitAlone},
      {{"--html", "a", "--eine-datei", kTiere},
       kExitUsage,
       "velmor-cli: --eine-datei gilt nur für die HTML-Seite zum online Lösen (--html PFAD mit "
       "--online)." +
           hint},
      {{"--titel=", kTiere},
       kExitUsage,
       "velmor-cli: --titel erwartet einen Text (angegeben: \"\")." + hint},
      {{"--titel", " ", kTiere},
       kExitUsage,
       "velmor-cli: --titel erwartet einen Text (angegeben: \" \")." + hint},
      {{"--titel", std::string(101, 'x'), "--txt", "a", kTiere},
       kExitRefused,
       "Der Titel ist 101 Zeichen lang; höchstens 100 sind möglich.\n"},
      {{"--html=", "--online", kTiere},
       kExitRefused,
       "Für --html ist ein leerer Pfad angegeben.\n"},
      {{"--txt", "a", "--txt", "", kTiere},
       kExitRefused,
       "Für --txt ist ein leerer Pfad angegeben.\n"},
      {{"--vorlagen=", "--html", "", "--txt=", kTiere},
       kExitRefused,
       "Für --txt ist ein leerer Pfad angegeben.\n"},
  };
  for (const auto& [args, code, err] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Lauf l = Cli(args);
    EXPECT_EQ(l.code, code);
    EXPECT_EQ(l.err, err);
    EXPECT_EQ(l.out, "");
  }
}

// The compact search's numbers: only with --kompakt, and each in its range.
TEST_F(CliTest, CompactNumbersRefused) {
  const std::string hint = "\nMehr dazu: velmor-cli --help\n";
  const std::string alone =
      "velmor-cli: --variante, --aufwand und --zeit gelten nur zusammen mit --kompakt." + hint;
  const auto variante = [&hint](const std::string& given) {
    return "velmor-cli: --variante erwartet eine ganze Zahl von 1 bis 1000000 (angegeben: \"" +
           given + "\")." + hint;
  };
  const auto aufwand = [&hint](const std::string& given) {
    return "velmor-cli: --aufwand erwartet eine ganze Zahl von 1 bis 1000000000000 "
           "(angegeben: \"" +
           given + "\")." + hint;
  };
  const auto zeit = [&hint](const std::string& given) {
    return "velmor-cli: --zeit erwartet Sekunden über 0 bis 86400, etwa 2 oder 0,5 "
           "(angegeben: \"" +
           given + "\")." + hint;
  };
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--variante", "2", kTiere}, alone},
      {{"--aufwand=5", "--passend", kTiere}, alone},
      {{"--zeit", "abc", kTiere}, alone},
      {{"--variante", "0", "--kompakt", kTiere}, variante("0")},
      {{"--kompakt", "--variante", "1,5", kTiere}, variante("1,5")},
      {{"--kompakt", "--variante", "-1", kTiere}, variante("-1")},
      {{"--kompakt", "--variante", "+2", kTiere}, variante("+2")},
      {{"--kompakt", "--variante", "1000001", kTiere}, variante("1000001")},
      {{"--kompakt", "--variante=", kTiere}, variante("")},
      {{"--kompakt", "--aufwand", "1e9", kTiere}, aufwand("1e9")},
      {{"--kompakt", "--aufwand", "1000000000001", kTiere}, aufwand("1000000000001")},
      {{"--kompakt", "--aufwand", "99999999999999999999", kTiere}, aufwand("99999999999999999999")},
      {{"--kompakt", "--aufwand", "0", "--zeit", "0", kTiere}, aufwand("0")},
      {{"--kompakt", "--zeit", "0", kTiere}, zeit("0")},
      {{"--kompakt", "--zeit", "0,0", kTiere}, zeit("0,0")},
      {{"--kompakt", "--zeit", "-1", kTiere}, zeit("-1")},
      {{"--kompakt", "--zeit", "1e-3", kTiere}, zeit("1e-3")},
      {{"--kompakt", "--zeit", "1,2.3", kTiere}, zeit("1,2.3")},
      {{"--kompakt", "--zeit", ",", kTiere}, zeit(",")},
      {{"--kompakt", "--zeit", "86400,5", kTiere}, zeit("86400,5")},
      {{"--kompakt", "--zeit", "inf", kTiere}, zeit("inf")},
  };
  for (const auto& [args, err] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Lauf l = Cli(args);
    EXPECT_EQ(l.code, kExitUsage);
    EXPECT_EQ(l.err, err);
    EXPECT_EQ(l.out, "");
  }
}

TEST_F(CliTest, WritesOutputsInOrderAndOpensOnlyWhenAsked) {
  const std::string txt = ziel_.File("r.txt");
  const std::string htm = ziel_.File("r.htm");
  const std::string loe = ziel_.File("l.txt");
  const Lauf l = Cli({"--txt", txt, "--html", htm, "--loesung", loe, kTiere});
  ASSERT_EQ(l.code, kExitOk) << l.err;
  EXPECT_TRUE(l.opened.empty());
  EXPECT_EQ(ziel_.Entries(), (std::vector<std::string>{"l.txt", "r.htm", "r.txt"}));
  EXPECT_EQ(ReadBytes(txt).rfind("+----+----", 0), 0u);
  EXPECT_NE(ReadBytes(htm).find("<table>\r\n<tr>\r\n <td"), std::string::npos);
  const std::string loesung = ReadBytes(loe);
  EXPECT_EQ(std::count(loesung.begin(), loesung.end(), '\n'), 22);  // 20 rows, empty, footer
  EXPECT_EQ(loesung.substr(loesung.size() - output::FooterLine().size() - 6),
            "\r\n\r\n" + output::FooterLine() + "\r\n");

  const Lauf o = Cli({"--oeffnen", "--txt", txt, "--html", htm, "--online", kTiere});
  ASSERT_EQ(o.code, kExitOk) << o.err;
  EXPECT_EQ(o.opened, (std::vector<std::string>{"txt:" + txt, "web:" + htm}));
  EXPECT_EQ(ziel_.Entries(),
            (std::vector<std::string>{"l.txt", "nr.gif", "nu.gif", "r.htm", "r.txt"}));
  EXPECT_NE(ReadBytes(htm).find("<script>\r\nvar sizex = 20;\r\n"), std::string::npos);
}

TEST_F(CliTest, TemplateFolderOption) {
  ScratchDir eigene;
  testing::WriteBytes(eigene.File("print.zrb"), "EIGENE\n##Tabelle##\n##BeschrX##\n##BeschrY##\n");
  const std::string htm = ziel_.File("r.htm");
  const Lauf l = Cli({"--vorlagen", eigene.path().string(), "--html", htm, kTiere});
  ASSERT_EQ(l.code, kExitOk) << l.err;
  EXPECT_EQ(ReadBytes(htm).rfind("EIGENE\r\n<tr>\r\n", 0), 0u);

  // A template without the extras' placeholders: they go at its end.
  const Lauf x = Cli({"--vorlagen", eigene.path().string(), "--html", htm, "--mit-loesung",
                      "--wortliste", "--sparsam", kTiere});
  ASSERT_EQ(x.code, kExitOk) << x.err;
  const std::string page = ReadBytes(htm);
  EXPECT_EQ(page.rfind("EIGENE\r\n<tr>\r\n", 0), 0u);
  EXPECT_LT(page.find("<style>"), page.find("<section class='wortbank'>"));
  EXPECT_LT(page.find("<section class='wortbank'>"), page.find("<section class='loesungsblatt'>"));
  EXPECT_NE(page.find("#ececec"), std::string::npos);
}

// Hostile source files end in a refusal or a finished run, never in a crash or hang.
TEST_F(CliTest, HostileSources) {
  std::mt19937 rng(4711);
  std::string zufall(64 * 1024, '\0');
  for (char& c : zufall) c = static_cast<char>(rng() & 0xff);
  std::string viele;
  for (int i = 0; i < 100000; ++i) viele.append("W").append(std::to_string(i)).append(";Hinweis\n");
  const std::pair<const char*, std::string> cases[] = {
      {"zufall.txt", zufall},
      {"viele.txt", viele},
      {"lang.txt", std::string(500, 'A') + ";Ein sehr langes Wort\n"},
      {"semikolon.txt", ";\n;\r\n;;\n;\n"},
  };
  for (const auto& [name, bytes] : cases) {
    testing::WriteBytes(programm_.File(name), bytes);
    // With no attempts the checks behind the attempt check are reached as well.
    for (const char* versuche : {"10", "0"}) {
      const std::string txt = ziel_.File("r.txt");
      const Lauf l = Cli({"--versuche", versuche, "--txt", txt, "--html", ziel_.File("r.htm"),
                          programm_.File(name)});
      EXPECT_TRUE(l.code == kExitOk || l.code == kExitRefused) << name << ": " << l.code;
      if (l.code == kExitRefused) {
        EXPECT_FALSE(l.err.empty()) << name;
        EXPECT_FALSE(Exists(txt)) << name;
      }
    }
  }
}

// A tab in a clue reaches the text puzzle as a blank; any other control character in a
// clue refuses the run with its line, nothing written.
TEST_F(CliTest, ControlCharactersInClues) {
  testing::WriteBytes(programm_.File("tab.txt"), "Hund;Bester\tFreund\nHuhn;Vogel\n");
  const std::string txt = ziel_.File("r.txt");
  const Lauf l = Cli({"--txt", txt, "--versuche", "1", programm_.File("tab.txt")});
  ASSERT_EQ(l.code, kExitOk) << l.err;
  EXPECT_NE(ReadBytes(txt).find(". Bester Freund\r\n"), std::string::npos) << ReadBytes(txt);
  EXPECT_EQ(ReadBytes(txt).find('\t'), std::string::npos);

  testing::WriteBytes(programm_.File("esc.txt"), "Hund;Bester Freund\nHuhn;\x1b[2JVogel\n");
  const std::string neu = ziel_.File("neu.txt");
  const Lauf esc = Cli({"--txt", neu, "--versuche", "1", programm_.File("esc.txt")});
  EXPECT_EQ(esc.code, kExitRefused);
  EXPECT_EQ(esc.err, "Zeile 2 der Quelldatei \"" + programm_.File("esc.txt") +
                         "\" enthält in der Beschreibung ein Steuerzeichen (U+001B). Eine "
                         "Beschreibung darf keine Steuerzeichen wie Escape enthalten; ein "
                         "Tabulator wird zum Leerzeichen.\n");
  EXPECT_FALSE(Exists(neu));
}

// Every entry under `dir` with what it holds: a folder "/", a link "-> target", a
// file its bytes.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = e.path().lexically_relative(dir).string();
    if (e.is_symlink()) {
      entries[name] = "-> " + std::filesystem::read_symlink(e.path()).string();
    } else if (e.is_directory()) {
      entries[name] = "/";
    } else {
      entries[name] = ReadBytes(e.path().string());
    }
  }
  return entries;
}

// The process works in `folder` while this lives, so that paths can be relative.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::filesystem::path& folder)
      : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(old_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path old_;
};

struct Clash {
  const char* name;
  // Run in the target folder on its liste.txt; "$D" stands for that folder's name, "$V"
  // for a template folder, "$P" for the program folder.
  std::vector<std::string> args;
  const char* err;  // the whole of stderr, with the same stand-ins
};

class CliClash : public CliTest, public ::testing::WithParamInterface<Clash> {
 protected:
  std::string Filled(const std::string& text) const {
    std::string s = std::regex_replace(text, std::regex("\\$D"), ziel_.path().filename().string());
    s = std::regex_replace(s, std::regex("\\$V"), vorlagen_.path().string());
    return std::regex_replace(s, std::regex("\\$P"), programm_.path().string());
  }
  ScratchDir vorlagen_;
};

// A clash of an output with the source, another output or a file of either template
// folder, and an output that cannot be written: the run is refused and no file anywhere
// is created or changed.
TEST_P(CliClash, RefusedWithBothPathsAndNothingWritten) {
  const Clash& c = GetParam();
  testing::FillTemplateDir(vorlagen_);
  testing::WriteBytes(programm_.File("velmor.htm"), "Hilfe");
  testing::WriteBytes(ziel_.File("liste.txt"), ReadBytes(kTiere));
  testing::WriteBytes(ziel_.File("r.txt"), "alt");
  std::filesystem::create_hard_link(ziel_.File("liste.txt"), ziel_.File("hart.txt"));
  std::filesystem::create_symlink("liste.txt", ziel_.File("verweis.txt"));
  const auto folders = {&ziel_, &vorlagen_, &programm_};
  std::vector<std::map<std::string, std::string>> before;
  for (const ScratchDir* d : folders) before.push_back(Snapshot(d->path()));

  std::vector<std::string> args;
  for (const std::string& a : c.args) args.push_back(Filled(a));
  args.push_back("liste.txt");
  WorkingFolder in(ziel_.path());
  const Lauf l = Cli(args);
  EXPECT_EQ(l.code, kExitRefused);
  EXPECT_EQ(l.err, Filled(c.err));
  EXPECT_EQ(l.out, "");  // the result lines only come once the outputs are sure
  size_t i = 0;
  for (const ScratchDir* d : folders) EXPECT_EQ(Snapshot(d->path()), before[i++]) << d->path();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliClash,
    ::testing::Values(
        Clash{"SamePath",
              {"--txt", "liste.txt"},
              "Die TXT-Ausgabe \"liste.txt\" ist dieselbe Datei wie die Quelldatei \"liste.txt\". "
              "Bitte einen anderen Pfad wählen.\n"},
        Clash{"DotSlash",
              {"--html", "./liste.txt"},
              "Die HTML-Ausgabe \"./liste.txt\" ist dieselbe Datei wie die Quelldatei "
              "\"liste.txt\". Bitte einen anderen Pfad wählen.\n"},
        Clash{"ThroughTheParentFolder",
              {"--loesung", "../$D/liste.txt"},
              "Die Lösung \"../$D/liste.txt\" ist dieselbe Datei wie die Quelldatei "
              "\"liste.txt\". Bitte einen anderen Pfad wählen.\n"},
        Clash{"HardLink",
              {"--txt", "hart.txt"},
              "Die TXT-Ausgabe \"hart.txt\" ist dieselbe Datei wie die Quelldatei \"liste.txt\". "
              "Bitte einen anderen Pfad wählen.\n"},
        Clash{"SymbolicLink",
              {"--fehlende", "verweis.txt"},
              "Die Liste der fehlenden Wörter \"verweis.txt\" ist dieselbe Datei wie die "
              "Quelldatei \"liste.txt\". Bitte einen anderen Pfad wählen.\n"},
        Clash{"TxtIsHtml",
              {"--txt", "r.out", "--html", "r.out"},
              "Die HTML-Ausgabe \"r.out\" ist dieselbe Datei wie die TXT-Ausgabe \"r.out\". "
              "Bitte einen anderen Pfad wählen.\n"},
        Clash{"PageIsItsImage",
              {"--html", "nr.gif", "--online"},
              "Die Bildkopie \"nr.gif\" ist dieselbe Datei wie die HTML-Ausgabe \"nr.gif\". "
              "Bitte einen anderen Pfad wählen.\n"},
        Clash{"TemplateOfTheTemplateFolder",
              {"--vorlagen", "$V", "--txt", "$V/print.zrb"},
              "Die TXT-Ausgabe \"$V/print.zrb\" ist dieselbe Datei wie die Vorlage "
              "\"$V/print.zrb\". Bitte einen anderen Pfad wählen.\n"},
        Clash{"HelpPageOfTheProgramFolder",
              {"--vorlagen", "$V", "--txt", "$P/velmor.htm"},
              "Die TXT-Ausgabe \"$P/velmor.htm\" ist dieselbe Datei wie die Hilfeseite "
              "\"$P/velmor.htm\". Bitte einen anderen Pfad wählen.\n"},
        Clash{"ImageOfTheProgramFolder",
              {"--vorlagen", "$V", "--loesung", "$P/nr.zrb"},
              "Die Lösung \"$P/nr.zrb\" ist dieselbe Datei wie das Bild \"$P/nr.zrb\". "
              "Bitte einen anderen Pfad wählen.\n"},
        Clash{"OneOutputUnwritable",
              {"--loesung", "l.txt", "--txt", "r.txt", "--html", "fehlt/r.htm"},
              "Die HTML-Ausgabe \"fehlt/r.htm\" kann nicht geschrieben werden: Datei oder Ordner "
              "nicht gefunden.\n"}),
    [](const ::testing::TestParamInfo<Clash>& info) { return std::string(info.param.name); });

// --passend prints the size it found before the result lines of a run of that size.
TEST_F(CliTest, FittingSizeLineComesFirst) {
  const std::string zweiWoerter = programm_.File("zwei.txt");
  testing::WriteBytes(zweiWoerter, "ABC;ohne\nXYZ;gemeinsamen Buchstaben\n");
  const std::tuple<std::vector<std::string>, std::vector<std::string>, const char*, std::string>
      cases[] = {
          {{"--passend", kTiere}, {"--breite", "19", "--hoehe", "19", kTiere}, "19 x 19", ""},
          {{"--passend", "--versuche", "0", zweiWoerter},
           {"--breite", "3", "--hoehe", "3", "--versuche", "0", zweiWoerter},
           "3 x 3",
           "In keiner Größe bis 100 finden alle Wörter Platz; genommen ist die kleinste, die die "
           "meisten unterbringt.\n"
           "1 Wort wurde nicht untergebracht; --fehlende PFAD schreibt es in eine Datei.\n"},
      };
  for (const auto& [args, sameRun, size, err] : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const Lauf l = Cli(args);
    const Lauf fixed = Cli(sameRun);
    ASSERT_EQ(l.code, kExitOk) << l.err;
    EXPECT_EQ(l.out, "Größe: " + std::string(size) + "\n" + fixed.out);
    EXPECT_EQ(l.err, err);
  }
}

// With --kompakt, --passend finds a smaller size than the attempt series does and places
// every word in it, even with a twentieth of the default amount of search.
TEST_F(CliTest, CompactFittingSizeIsSmaller) {
  const std::regex lines(
      "Größe: (\\d+) x (\\d+)\nAlle Wörter verwendet!\nStartwort:[A-ZÄÖÜ]+\n"
      "35 / 35 Wörtern im ZRB untergebracht!\n");
  std::smatch series, compact;
  const Lauf s = Cli({"--passend", kTiere});
  const Lauf c = Cli({"--passend", "--kompakt", "--aufwand", "20000000", kTiere});
  ASSERT_EQ(s.code, kExitOk) << s.err;
  ASSERT_EQ(c.code, kExitOk) << c.err;
  EXPECT_EQ(c.err, "");
  ASSERT_TRUE(std::regex_match(s.out, series, lines)) << s.out;
  ASSERT_TRUE(std::regex_match(c.out, compact, lines)) << c.out;
  EXPECT_EQ(compact[1], compact[2]);
  EXPECT_LT(std::stoi(compact[1]), std::stoi(series[1]));
}

// The same call writes the same files and lines; another variant another puzzle.
TEST_F(CliTest, CompactRunIsRepeatable) {
  const auto run = [this](const std::string& variante, const std::string& name) {
    const Lauf l =
        Cli({"--kompakt", "--variante", variante, "--aufwand", "20000000", "--breite", "14",
             "--hoehe", "14", "--txt", ziel_.File(name + ".txt"), "--loesung",
             ziel_.File(name + ".loe"), "--fehlende", ziel_.File(name + ".feh"), kWoerter});
    EXPECT_EQ(l.code, kExitOk) << l.err;
    return std::make_tuple(l.out, l.err, ReadBytes(ziel_.File(name + ".txt")),
                           ReadBytes(ziel_.File(name + ".loe")),
                           ReadBytes(ziel_.File(name + ".feh")));
  };
  const auto first = run("3", "a");
  EXPECT_EQ(run("3", "b"), first);
  EXPECT_NE(std::get<3>(run("4", "c")), std::get<3>(first));
  EXPECT_EQ(std::get<1>(first), "");
}

// A time limit that ends the search early says so on stderr, after the progress line.
TEST_F(CliTest, CompactTimeLimitCutsShort) {
  const std::string cut =
      "Die Suche wurde nach --zeit vor ihrem Aufwand beendet; das Rätsel kann daher auf einem "
      "anderen Rechner anders ausfallen.\n";
  const Lauf l =
      RunCli({"--kompakt", "--zeit", "0.0001", "--breite", "30", "--hoehe", "30", kWoerter},
             programm_.path().string(), true);
  ASSERT_EQ(l.code, kExitOk) << l.err;
  EXPECT_TRUE(std::regex_match(l.out, std::regex("(Alle Wörter verwendet!\n)?Startwort:[A-ZÄÖÜ]+\n"
                                                 "\\d+ / 157 Wörtern im ZRB untergebracht!\n")))
      << l.out;
  EXPECT_EQ(l.err.rfind("\rKompakt legen: 0 %\x1b[K", 0), 0u) << l.err;
  const size_t end = l.err.find("\r\x1b[K" + cut);
  ASSERT_NE(end, std::string::npos) << l.err;
  EXPECT_TRUE(std::regex_match(l.err.substr(end + 4 + cut.size()),
                               std::regex("(\\d+ Wörter wurden nicht untergebracht; .*\n)?")))
      << l.err;

  const Lauf ganz = Cli({"--kompakt", "--aufwand", "20000000", "--zeit", "3600", kTiere});
  ASSERT_EQ(ganz.code, kExitOk) << ganz.err;
  EXPECT_EQ(ganz.err, "");
}

// --fehlende writes the entries that were not placed as they stood in the source, in
// source order, as a word list with CR LF; without it one line on stderr tells of them.
TEST_F(CliTest, LeftOutEntries) {
  // A grid one row high holds its start word, the longest, and nothing else.
  const std::string left = "Katze;Schnurrt\r\nbär;Brummt; mag Honig\r\nKatze;Noch eine\r\n";
  const std::pair<std::string, std::string> sources[] = {
      {"utf8.txt",
       "Katze;Schnurrt\n\nelefant;Grau\n;ohne Wort\nbär;Brummt; mag Honig\r\n"
       "Katze;Noch eine"},
      {"cp1252.txt",
       "Katze;Schnurrt\r\nelefant;Grau\r\nb\xe4r;Brummt; mag Honig\r\n"
       "Katze;Noch eine\r\n"},
  };
  const std::string fehlende = ziel_.File("fehlende.txt");
  for (const auto& [name, bytes] : sources) {
    SCOPED_TRACE(name);
    testing::WriteBytes(programm_.File(name), bytes);
    const std::vector<std::string> args = {"--breite",   "7", "--hoehe",           "1",
                                           "--versuche", "0", programm_.File(name)};
    const Lauf hint = Cli(args);
    ASSERT_EQ(hint.code, kExitOk) << hint.err;
    EXPECT_EQ(hint.out, "Startwort:ELEFANT\n1 / 4 Wörtern im ZRB untergebracht!\n");
    EXPECT_EQ(hint.err,
              "3 Wörter wurden nicht untergebracht; --fehlende PFAD schreibt sie in eine Datei.\n");

    std::vector<std::string> written = args;
    written.insert(written.begin(), {"--fehlende", fehlende});
    const Lauf l = Cli(written);
    ASSERT_EQ(l.code, kExitOk) << l.err;
    EXPECT_EQ(l.out, hint.out);
    EXPECT_EQ(l.err, "");
    EXPECT_EQ(ReadBytes(fehlende), left);
  }

  const Lauf all = Cli({"--passend", "--fehlende", fehlende, kTiere});
  ASSERT_EQ(all.code, kExitOk) << all.err;
  EXPECT_EQ(all.err, "");
  EXPECT_TRUE(Exists(fehlende));
  EXPECT_EQ(ReadBytes(fehlende), "");
}

// --zuschneiden cuts the empty edge rows and columns from the outputs; the run itself
// and its lines stay the same.
TEST_F(CliTest, TrimmedOutputsLoseTheirEmptyEdges) {
  const auto solution = [](const std::string& path) {
    std::vector<std::string> rows = testing::CrLfLines(ReadBytes(path));
    rows.resize(rows.size() - 2);  // the empty line and the footer
    return rows;
  };
  const auto hasEmptyEdge = [](const std::vector<std::string>& rows) {
    const auto blank = [](const std::string& r) { return r.find_first_not_of(' ') == r.npos; };
    std::string first, last;
    for (const std::string& r : rows) {
      first += r.front();
      last += r.back();
    }
    return blank(rows.front()) || blank(rows.back()) || blank(first) || blank(last);
  };
  const Lauf full =
      Cli({"--txt", ziel_.File("voll.txt"), "--loesung", ziel_.File("voll.loe"), kTiere});
  const Lauf cut = Cli({"--zuschneiden", "--txt", ziel_.File("klein.txt"), "--loesung",
                        ziel_.File("klein.loe"), kTiere});
  ASSERT_EQ(full.code, kExitOk) << full.err;
  ASSERT_EQ(cut.code, kExitOk) << cut.err;
  EXPECT_EQ(cut.out, full.out);
  EXPECT_TRUE(hasEmptyEdge(solution(ziel_.File("voll.loe"))));
  EXPECT_FALSE(hasEmptyEdge(solution(ziel_.File("klein.loe"))));
  EXPECT_LT(ReadBytes(ziel_.File("klein.txt")).size(), ReadBytes(ziel_.File("voll.txt")).size());
}

// A temporary folder where no file can be made refuses the run with a message.
// Output that fails for want of memory: the result lines are printed once every file
// is prepared, so the run ends there with the German message and writes nothing.
TEST_F(CliTest, RunningOutOfMemoryRefusesTheRun) {
  struct NoMemory : std::streambuf {
    int overflow(int) override { throw std::bad_alloc(); }
    std::streamsize xsputn(const char*, std::streamsize) override { throw std::bad_alloc(); }
  } buffer;
  std::ostream out(&buffer);
  out.exceptions(std::ios::badbit);  // the stream passes the failure on
  std::ostringstream err;
  RecordingOpener opener;
  const std::string txt = ziel_.File("r.txt");
  const int code =
      cli::Run({"--txt", txt, kTiere}, programm_.path().string(), out, err, false, opener);
  EXPECT_EQ(code, kExitRefused);
  EXPECT_EQ(err.str(),
            "Das Rätsel konnte nicht erstellt werden: Es ist nicht genug Speicher frei.\n");
  EXPECT_TRUE(ziel_.Entries().empty());
}

TEST_F(CliTest, UnusableTemporaryFolderRefusesTheRun) {
  if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "no /proc";
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old != nullptr ? old : "";
  setenv("TMPDIR", "/proc", 1);
  const Lauf l = Cli({"--txt", ziel_.File("r.txt"), kTiere});
  if (old != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(l.code, kExitRefused);
  EXPECT_NE(l.err.find("temporäre"), std::string::npos) << l.err;
  EXPECT_NE(l.err.find("\"/proc\""), std::string::npos) << l.err;
  EXPECT_TRUE(ziel_.Entries().empty());
}

TEST(Opener, ArgumentNeverReadsAsOption) {
  const std::string a = OpenArgument("-r.txt");
  EXPECT_EQ(a.front(), '/');
  EXPECT_EQ(a.substr(a.size() - 7), "/-r.txt");
  EXPECT_EQ(OpenArgument("https://www.velmor.example.org/"), "https://www.velmor.example.org/");
  EXPECT_EQ(OpenArgument("/tmp/a b.htm"), "/tmp/a b.htm");
  EXPECT_TRUE(StartDetached({"true"}));
  EXPECT_FALSE(StartDetached({"velmor-kein-solches-programm"}));
}

}  // namespace
}  // namespace velmor::cli

namespace velmor::cli {
namespace {

TEST_F(CliTest, CheckListPrintsFindingsAndWritesNothing) {
  const std::string liste = ziel_.File("liste.txt");
  testing::WriteBytes(liste, "Haus;Gebäude\r\nhaus;\r\n\r\nohne Trenner\r\nRotes Kreuz;Hilfe\r\n");
  const std::vector<std::string> before = ziel_.Entries();
  const Lauf l = Cli({"--pruefen", liste, "--breite", "10"});
  EXPECT_EQ(l.code, kExitRefused);
  EXPECT_EQ(l.out,
            "Zeile 2: Das Wort steht schon in Zeile 1.\n"
            "Zeile 2: Die Beschreibung fehlt.\n"
            "Zeile 4: Die Zeile enthält kein \";\". Jede Zeile muss die Form Wort;Beschreibung "
            "haben.\n"
            "Zeile 5: Das Wort hat 11 Buchstaben und passt nicht in die Breite 10; der Lauf "
            "wird abgelehnt.\n");
  EXPECT_EQ(l.err, "");
  EXPECT_EQ(ziel_.Entries(), before);
  const Lauf clean = Cli({"--pruefen", kTiere});
  EXPECT_EQ(clean.code, kExitOk) << clean.out;
  EXPECT_EQ(clean.out, "");
  // With --mehrwort the blank is a word break.
  testing::WriteBytes(liste, "Rotes Kreuz;Hilfe\n");
  EXPECT_EQ(Cli({"--pruefen", liste, "--breite", "10", "--mehrwort"}).code, kExitOk);
}

TEST_F(CliTest, CheckListRefusals) {
  const struct {
    std::vector<std::string> Args;
    int Code;
    std::string Err;
  } cases[] = {
      {{"--pruefen", kTiere, kWoerter},
       kExitUsage,
       "velmor-cli: --pruefen prüft nur die Liste LISTE; eine Quelldatei ist nicht "
       "anzugeben.\nMehr dazu: velmor-cli --help\n"},
      {{"--pruefen", kTiere, "--txt", "a.txt"},
       kExitUsage,
       "velmor-cli: --pruefen schreibt nichts; --txt gilt nicht zusammen damit.\nMehr dazu: "
       "velmor-cli --help\n"},
      {{"--pruefen", kTiere, "--breite", "0"},
       kExitRefused,
       "Die Breite muss zwischen 1 und 100 liegen (eingegeben: 0).\n"},
      {{"--pruefen", ""}, kExitRefused, "Für --pruefen ist ein leerer Pfad angegeben.\n"},
  };
  for (const auto& c : cases) {
    const Lauf l = Cli(c.Args);
    EXPECT_EQ(l.code, c.Code) << c.Args[1];
    EXPECT_EQ(l.err, c.Err);
    EXPECT_EQ(l.out, "");
  }
  const Lauf missing = Cli({"--pruefen", ziel_.File("fehlt.txt")});
  EXPECT_EQ(missing.code, kExitRefused);
  EXPECT_NE(missing.err.find("fehlt.txt"), std::string::npos);
}

}  // namespace
}  // namespace velmor::cli
