// velmor-cli's --pdf, --ipuz and --bericht: the files of one run agree with each other
// and with the solution, trimmed or not, umlauts and ß included; a clash or an empty
// path refuses the run with nothing written.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "cli.h"
#include "clilauf.h"
#include "fixtures.h"
#include "ipuz.h"
#include "ipuzpruefer.h"
#include "outputs.h"
#include "text.h"
#include "titel.h"

namespace velmor::cli {
namespace {

using nlohmann::json;
using testing::ReadBytes;
using testing::ScratchDir;

const std::string kTiere = VELMOR_DATA_DIR "/tiere.txt";

class Ausgaben : public ::testing::Test {
 protected:
  Ausgaben() { testing::FillTemplateDir(programm_); }

  Lauf Cli(const std::vector<std::string>& args) { return RunCli(args, programm_.path().string()); }
  std::string Ziel(const std::string& name) const { return ziel_.File(name); }

  ScratchDir programm_;
  ScratchDir ziel_;
};

// The solution rows of --loesung with "#" for the cells without a letter, as ipuz has them.
std::vector<std::string> SolutionRows(const std::string& path) {
  std::vector<std::string> rows = testing::CrLfLines(ReadBytes(path));
  rows.resize(rows.size() - 2);  // the empty line and the footer
  for (std::string& row : rows) row = std::regex_replace(row, std::regex(" "), "#");
  return rows;
}

// The text of the PDF's pages in drawing order without any white space; empty when
// pdftotext is not there.
std::string PdfLetters(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  FILE* pipe = popen(("command -v pdftotext >/dev/null && pdftotext -raw -f " + n + " -l " + n +
                      " '" + pdf + "' - 2>/dev/null")
                         .c_str(),
                     "r");
  std::string out;
  char buffer[4096];
  for (size_t got; pipe != nullptr && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    out.append(buffer, got);
  }
  if (pipe != nullptr) pclose(pipe);
  return std::regex_replace(out, std::regex("\\s+"), "");
}

// The report and the ipuz file tell the same puzzle as the solution text and the
// result lines, and the PDF's last page shows the same letters.
void ExpectOneRun(const Lauf& l, const std::string& loesung, const std::string& ipuz,
                  const std::string& bericht, const std::string& pdf) {
  const std::vector<std::string> rows = SolutionRows(loesung);
  const json report = json::parse(ReadBytes(bericht));
  EXPECT_EQ(report["hoehe"], rows.size());
  EXPECT_EQ(report["breite"], FromUtf8(rows.front()).size());
  std::smatch m;
  ASSERT_TRUE(std::regex_search(l.out, m, std::regex("Startwort:(\\S+)\n(\\d+) / (\\d+) ")));
  EXPECT_EQ(report["startwort"], m[1].str());
  EXPECT_EQ(report["untergebracht"], std::stoi(m[2]));
  EXPECT_EQ(report["woerter"], std::stoi(m[3]));
  EXPECT_EQ(report["platziert"].size(), report["untergebracht"]);
  EXPECT_EQ(report["fehlende"].size(), report["fehlend"]);
  EXPECT_EQ(report["woerter"], report["untergebracht"].get<int>() + report["fehlend"].get<int>());

  const testing::IpuzLesung r = testing::ReadIpuz(ReadBytes(ipuz));
  ASSERT_TRUE(r.Fehler.empty()) << ::testing::PrintToString(r.Fehler);
  EXPECT_EQ(r.Loesung, rows);
  ASSERT_EQ(r.Woerter.size(), report["platziert"].size());
  for (const json& w : report["platziert"]) {
    const char dir = w["richtung"] == "waagerecht" ? 'A' : 'D';
    const auto it = r.Woerter.find({w["nummer"].get<int>(), dir});
    ASSERT_NE(it, r.Woerter.end()) << w.dump();
    EXPECT_EQ(it->second.first, w["wort"]) << w.dump();
    EXPECT_EQ(it->second.second, w["beschreibung"]) << w.dump();
    // The word's letters stand from its first cell on in the solution's rows.
    const size_t x = w["spalte"].get<size_t>() - 1;
    const size_t y = w["zeile"].get<size_t>() - 1;
    const std::u32string word = FromUtf8(w["wort"].get<std::string>());
    for (size_t k = 0; k < word.size(); ++k) {
      const std::u32string row = FromUtf8(rows[dir == 'A' ? y : y + k]);
      EXPECT_EQ(row[dir == 'A' ? x + k : x], word[k]) << w.dump();
    }
  }

  EXPECT_EQ(ReadBytes(pdf).rfind("%PDF-", 0), 0u);
  const std::string letters = PdfLetters(pdf, 2);
  if (!letters.empty()) {
    std::string solution;
    for (const std::string& row : rows) solution += std::regex_replace(row, std::regex("#"), "");
    EXPECT_NE(letters.find(solution), std::string::npos);
  }
}

TEST_F(Ausgaben, AllThreeAgreeTrimmedOrNot) {
  for (const bool trimmed : {false, true}) {
    SCOPED_TRACE(trimmed ? "--zuschneiden" : "ganz");
    std::vector<std::string> args = {"--pdf",        Ziel("r.pdf"), "--mit-loesung", "--ipuz",
                                     Ziel("r.ipuz"), "--bericht",   Ziel("r.json"),  "--loesung",
                                     Ziel("r.loe"),  kTiere};
    if (trimmed) args.insert(args.begin(), "--zuschneiden");
    const Lauf l = Cli(args);
    ASSERT_EQ(l.code, kExitOk) << l.err;
    EXPECT_TRUE(l.opened.empty());
    ExpectOneRun(l, Ziel("r.loe"), Ziel("r.ipuz"), Ziel("r.json"), Ziel("r.pdf"));
    const json report = json::parse(ReadBytes(Ziel("r.json")));
    if (trimmed) {
      EXPECT_LT(report["breite"].get<int>() * report["hoehe"].get<int>(), 400);
    } else {
      EXPECT_EQ(report["breite"], 20);
      EXPECT_EQ(report["hoehe"], 20);
    }
  }
}

// A word with Ä, Ö, Ü and ß goes into the ipuz file, the report and the PDF as it is.
TEST_F(Ausgaben, UmlautsAndSharpS) {
  testing::WriteBytes(programm_.File("umlaute.txt"),
                      "Übergrößenänderung;Ä, Ö, Ü und ß\nÖl;Schmiert\n");
  const Lauf l = Cli({"--versuche", "1", "--zuschneiden", "--ipuz", Ziel("r.ipuz"), "--bericht",
                      Ziel("r.json"), "--pdf", Ziel("r.pdf"), programm_.File("umlaute.txt")});
  ASSERT_EQ(l.code, kExitOk) << l.err;
  const testing::IpuzLesung r = testing::ReadIpuz(ReadBytes(Ziel("r.ipuz")));
  ASSERT_TRUE(r.Fehler.empty()) << ::testing::PrintToString(r.Fehler);
  bool found = false;
  for (const auto& [key, word] : r.Woerter) {
    if (word.first != "ÜBERGRÖßENÄNDERUNG") continue;
    found = true;
    EXPECT_EQ(word.second, "Ä, Ö, Ü und ß");
  }
  EXPECT_TRUE(found);
  const json report = json::parse(ReadBytes(Ziel("r.json")));
  EXPECT_EQ(report["startwort"], "ÜBERGRÖßENÄNDERUNG");
  const std::string page = PdfLetters(Ziel("r.pdf"), 1);
  if (!page.empty()) {
    EXPECT_NE(page.find("Ä,Ö,Üundß"), std::string::npos) << page;
  }
  // Some web players refuse umlauts: stderr says how to get a file every player opens.
  EXPECT_EQ(l.err, std::string(output::kIpuzUmlautHint) + "\n");
  const Lauf ersetzt = Cli({"--versuche", "1", "--breite", "22", "--umlaute", "ersetzen", "--ipuz",
                            Ziel("r.ipuz"), programm_.File("umlaute.txt")});
  ASSERT_EQ(ersetzt.code, kExitOk) << ersetzt.err;
  EXPECT_EQ(ersetzt.err, "");
  const Lauf ohneIpuz =
      Cli({"--versuche", "1", "--txt", Ziel("r.txt"), programm_.File("umlaute.txt")});
  EXPECT_EQ(ohneIpuz.err, "");
}

// An answer with a blank refuses the ipuz file, and so the run, naming the answer;
// with --mehrwort the blank is a word break and the file is written.
TEST_F(Ausgaben, AnswerWithABlankRefusesTheIpuzFile) {
  testing::WriteBytes(programm_.File("mehr.txt"), "Rotes Kreuz;Hilfe\nOtter;Tier\n");
  const Lauf l = Cli({"--versuche", "1", "--txt", Ziel("r.txt"), "--ipuz", Ziel("r.ipuz"),
                      programm_.File("mehr.txt")});
  EXPECT_EQ(l.code, kExitRefused);
  EXPECT_EQ(l.out, "");
  EXPECT_EQ(l.err.rfind("Die ipuz-Ausgabe kann die Antwort \"ROTES KREUZ\" nicht schreiben: ", 0),
            0u)
      << l.err;
  EXPECT_NE(l.err.find("Mit --mehrwort"), std::string::npos) << l.err;
  EXPECT_TRUE(ziel_.Entries().empty());
  const Lauf mehr =
      Cli({"--versuche", "1", "--mehrwort", "--ipuz", Ziel("r.ipuz"), programm_.File("mehr.txt")});
  ASSERT_EQ(mehr.code, kExitOk) << mehr.err;
  const testing::IpuzLesung r = testing::ReadIpuz(ReadBytes(Ziel("r.ipuz")));
  EXPECT_TRUE(r.Fehler.empty()) << ::testing::PrintToString(r.Fehler);
}

// --oeffnen opens the PDF like a page, after the text puzzle; the ipuz file and the
// report are for other programs and stay closed.
TEST_F(Ausgaben, OpensThePdf) {
  const Lauf l = Cli({"--oeffnen", "--bericht", Ziel("r.json"), "--ipuz", Ziel("r.ipuz"), "--pdf",
                      Ziel("r.pdf"), "--txt", Ziel("r.txt"), kTiere});
  ASSERT_EQ(l.code, kExitOk) << l.err;
  EXPECT_EQ(l.opened, (std::vector<std::string>{"txt:" + Ziel("r.txt"), "web:" + Ziel("r.pdf")}));
}

// The PDF holds the answers only with --mit-loesung; --pdf-loesung writes them as a PDF
// of their own, which is not opened. A line after the result lines tells each PDF's pages.
TEST_F(Ausgaben, AnswersOnlyWhenAsked) {
  struct Fall {
    std::vector<std::string> Args;
    std::string Lines;  // after the result lines; "$" stands for the target folder
    int Pages;          // of r.pdf, 0 for none
    bool Answers;       // in r.pdf
  };
  const Fall cases[] = {
      {{"--pdf", "$/r.pdf"},
       "PDF \"$/r.pdf\" (ohne Lösung): Seite 1 Rätsel und Fragen\n",
       1,
       false},
      {{"--pdf", "$/r.pdf", "--mit-loesung"},
       "PDF \"$/r.pdf\": Seite 1 Rätsel und Fragen; Seite 2 Lösung\n",
       2,
       true},
      {{"--pdf", "$/r.pdf", "--pdf-loesung", "$/l.pdf", "--oeffnen"},
       "PDF \"$/r.pdf\" (ohne Lösung): Seite 1 Rätsel und Fragen\n"
       "PDF \"$/l.pdf\": Seite 1 Lösung\n",
       1,
       false},
      {{"--pdf-loesung", "$/l.pdf"}, "PDF \"$/l.pdf\": Seite 1 Lösung\n", 0, false},
  };
  const std::string folder = Ziel("");
  const auto filled = [&](std::string text) {
    for (size_t at; (at = text.find("$/")) != std::string::npos;) text.replace(at, 2, folder);
    return text;
  };
  for (const Fall& f : cases) {
    SCOPED_TRACE(f.Lines);
    std::vector<std::string> args = {"--zuschneiden", "--loesung", Ziel("r.loe")};
    for (const std::string& a : f.Args) args.push_back(filled(a));
    args.push_back(kTiere);
    const Lauf l = Cli(args);
    ASSERT_EQ(l.code, kExitOk) << l.err;
    const std::string lines = filled(f.Lines);
    ASSERT_GE(l.out.size(), lines.size());
    EXPECT_EQ(l.out.substr(l.out.size() - lines.size()), lines);
    EXPECT_EQ(l.out.find("Startwort:"), l.out.find('\n') + 1);  // the result lines come first
    std::string solution;
    for (const std::string& row : SolutionRows(Ziel("r.loe"))) {
      solution += std::regex_replace(row, std::regex("#"), "");
    }
    if (f.Pages > 0) {
      const std::string first = PdfLetters(Ziel("r.pdf"), 1);
      if (!first.empty()) {
        EXPECT_EQ(PdfLetters(Ziel("r.pdf"), 2).find(solution) != std::string::npos, f.Answers);
        EXPECT_EQ(PdfLetters(Ziel("r.pdf"), f.Pages + 1), "");
      }
    }
    if (f.Lines.find("l.pdf") != std::string::npos) {
      const std::string answers = PdfLetters(Ziel("l.pdf"), 1);
      if (!answers.empty()) {
        EXPECT_NE(answers.find(solution), std::string::npos);
      }
    }
    const bool oeffnen = std::find(f.Args.begin(), f.Args.end(), "--oeffnen") != f.Args.end();
    EXPECT_EQ(l.opened, oeffnen ? std::vector<std::string>{"web:" + Ziel("r.pdf")}
                                : std::vector<std::string>{});
    for (const char* name : {"r.pdf", "l.pdf"}) std::filesystem::remove(Ziel(name));
  }
}

// The title heads the PDF's puzzle and answer pages; one too long for the heading's box
// is set smaller and cut, never running into the name line.
TEST_F(Ausgaben, TitleInThePdf) {
  const Lauf l = Cli({"--titel", "Tiere der 5b", "--pdf", Ziel("r.pdf"), "--mit-loesung", kTiere});
  ASSERT_EQ(l.code, kExitOk) << l.err;
  const std::string first = PdfLetters(Ziel("r.pdf"), 1);
  if (first.empty()) GTEST_SKIP() << "pdftotext fehlt";
  EXPECT_NE(first.find("Tiereder5b"), std::string::npos) << first;
  EXPECT_EQ(first.find("Kreuzworträtsel"), std::string::npos);
  const std::string second = PdfLetters(Ziel("r.pdf"), 2);
  EXPECT_NE(second.find("Lösung:Tiereder5b"), std::string::npos) << second;

  const std::string lang(kMaxTitelChars, 'W');
  const Lauf l2 = Cli({"--titel", lang, "--pdf", Ziel("r.pdf"), kTiere});
  ASSERT_EQ(l2.code, kExitOk) << l2.err;
  const std::string cut = PdfLetters(Ziel("r.pdf"), 1);
  EXPECT_NE(cut.find("WWWWWWWWWW…"), std::string::npos) << cut;
  EXPECT_EQ(cut.find(lang), std::string::npos) << cut;
}

TEST_F(Ausgaben, HelpNamesTheNewOutputs) {
  const Lauf l = Cli({"--help"});
  for (const char* o :
       {"--pdf PFAD", "--pdf-loesung PFAD", "--bild PFAD", "--bild-loesung PFAD", "--ipuz PFAD",
        "--bericht PFAD", "36 Spalten oder 50 Zeilen", "--titel TEXT", "--eine-datei"}) {
    EXPECT_NE(l.out.find(o), std::string::npos) << o;
  }
}

// The pictures beside the text puzzle, as SVG and as PNG by their suffixes; with
// --oeffnen they stay closed (for a worksheet, not for looking at).
TEST_F(Ausgaben, PicturesOfTheGrid) {
  const Lauf l = Cli({"--oeffnen", "--bild", Ziel("r.svg"), "--bild-loesung", Ziel("l.PNG"),
                      "--txt", Ziel("r.txt"), kTiere});
  ASSERT_EQ(l.code, kExitOk) << l.err;
  EXPECT_EQ(l.opened, std::vector<std::string>{"txt:" + Ziel("r.txt")});
  EXPECT_TRUE(std::regex_search(ReadBytes(Ziel("r.svg")),
                                std::regex("^<\\?xml[^\n]*\n<svg width=\"[\\d.]+mm\"")));
  EXPECT_EQ(ReadBytes(Ziel("l.PNG")).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

struct Refusal {
  const char* name;
  // "$" stands for the target folder, "$L" for the source liste.txt, which follows them.
  std::vector<std::string> args;
  const char* err;  // the whole of stderr, with the same stand-in
};

class Refused : public Ausgaben, public ::testing::WithParamInterface<Refusal> {};

// A clash of a new output with another file, or its empty path: the run is refused with
// the message, and nothing is written.
TEST_P(Refused, WithItsMessageAndNothingWritten) {
  const Refusal& c = GetParam();
  const std::string folder = ziel_.path().string();
  testing::WriteBytes(programm_.File("liste.txt"), ReadBytes(kTiere));
  std::vector<std::string> args;
  for (const std::string& a : c.args) {
    args.push_back(
        std::regex_replace(std::regex_replace(a, std::regex("\\$L"), programm_.File("liste.txt")),
                           std::regex("\\$"), folder));
  }
  args.push_back(programm_.File("liste.txt"));
  const Lauf l = Cli(args);
  EXPECT_EQ(l.code, kExitRefused);
  EXPECT_EQ(l.err, std::regex_replace(
                       std::regex_replace(c.err, std::regex("\\$L"), programm_.File("liste.txt")),
                       std::regex("\\$"), folder));
  EXPECT_TRUE(ziel_.Entries().empty());
  EXPECT_EQ(ReadBytes(programm_.File("liste.txt")), ReadBytes(kTiere));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(
        Refusal{"PdfIsTxt",
                {"--txt", "$/r.out", "--pdf", "$/r.out"},
                "Die PDF-Ausgabe \"$/r.out\" ist dieselbe Datei wie die TXT-Ausgabe \"$/r.out\". "
                "Bitte einen anderen Pfad wählen.\n"},
        Refusal{"IpuzIsReport",
                {"--ipuz", "$/r.json", "--bericht", "$/r.json", "--pdf", "$/r.pdf"},
                "Der Bericht \"$/r.json\" ist dieselbe Datei wie die ipuz-Ausgabe \"$/r.json\". "
                "Bitte einen anderen Pfad wählen.\n"},
        Refusal{"ReportIsTheSource",
                {"--txt", "$/r.txt", "--bericht", "$L"},
                "Der Bericht \"$L\" ist dieselbe Datei wie die Quelldatei \"$L\". "
                "Bitte einen anderen Pfad wählen.\n"},
        Refusal{"PdfUnwritable",
                {"--ipuz", "$/r.ipuz", "--pdf", "$/fehlt/r.pdf"},
                "Die PDF-Ausgabe \"$/fehlt/r.pdf\" kann nicht geschrieben werden: Datei oder "
                "Ordner nicht gefunden.\n"},
        Refusal{"EmptyPdfPath",
                {"--txt", "$/r.txt", "--pdf="},
                "Für --pdf ist ein leerer Pfad angegeben.\n"},
        Refusal{"PicturesOneFile",
                {"--bild", "$/r.svg", "--bild-loesung", "$/r.svg"},
                "Das Lösungsbild \"$/r.svg\" ist dieselbe Datei wie das Rätselbild \"$/r.svg\". "
                "Bitte einen anderen Pfad wählen.\n"},
        Refusal{"EmptyPicturePath",
                {"--bild", "$/r.png", "--bild-loesung="},
                "Für --bild-loesung ist ein leerer Pfad angegeben.\n"},
        Refusal{"EmptyIpuzPath", {"--ipuz", ""}, "Für --ipuz ist ein leerer Pfad angegeben.\n"},
        Refusal{
            "EmptyReportPath", {"--bericht="}, "Für --bericht ist ein leerer Pfad angegeben.\n"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmor::cli
