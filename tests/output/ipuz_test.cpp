#include "ipuz.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "fixtures.h"
#include "ipuzpruefer.h"
#include "marken.h"
#include "nummerierung.h"
#include "text.h"

namespace velmor::output {
namespace {

using nlohmann::json;
using testing::ReadIpuz;

std::string Ipuz(const testing::HofTor& h) { return IpuzText(h.Whole()); }

TEST(Ipuz, WorkedExampleFieldByField) {
  const testing::HofTor h;
  const std::string text = Ipuz(h);
  const json j = json::parse(text);
  EXPECT_EQ(j["version"], "http://ipuz.org/v2");
  EXPECT_EQ(j["kind"], json::array({"http://ipuz.org/crossword#1"}));
  EXPECT_EQ(j["title"], "Kreuzworträtsel");
  EXPECT_EQ(j["charset"], "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜß");
  EXPECT_EQ(j["dimensions"], json({{"width", 4}, {"height", 3}}));
  EXPECT_EQ(j["puzzle"], json::parse(R"([["#","#",1,"#"],["#",2,0,0],["#","#",0,"#"]])"));
  EXPECT_EQ(j["solution"],
            json::parse(R"([["#","#","T","#"],["#","H","O","F"],["#","#","R","#"]])"));
  EXPECT_EQ(j["clues"], json::parse(R"({"Across":[[2,"Bauernhof"]],"Down":[[1,"Eingang"]]})"));
  // One grid row a line, so that a person can read the file too.
  EXPECT_NE(text.find("\n    [\"#\",2,0,0],\n"), std::string::npos) << text;

  const testing::IpuzLesung r = ReadIpuz(text);
  EXPECT_TRUE(r.Fehler.empty()) << ::testing::PrintToString(r.Fehler);
  using Wort = std::pair<std::string, std::string>;
  EXPECT_EQ(r.Woerter, (std::map<std::pair<int, char>, Wort>{{{1, 'D'}, {"TOR", "Eingang"}},
                                                             {{2, 'A'}, {"HOF", "Bauernhof"}}}));
}

// MAß and ÖL across, end to end in row 0 (a bar ends MAß), ßÜÉ down from the ß.
TEST(Ipuz, UmlautsSharpSAndBars) {
  Wortliste words;
  words.Add(U"MAß", "Größe – „Zoll“");
  words.Add(U"ÖL", "Schmiert");
  words.Add(U"ßÜÉ", "Drei Zeichen");
  Gitter g = testing::EmptyGrid(5, 3);
  testing::PutH(g, words, 0, 0, 0);
  testing::PutH(g, words, 1, 3, 0);
  testing::PutV(g, words, 2, 2, 0);
  const std::string text = IpuzText(testing::MakePuzzle(g, words));
  const json j = json::parse(text);
  EXPECT_EQ(j["puzzle"], json::parse(R"([[1,0,2,{"cell":3,"style":{"barred":"L"}},0],
                                          ["#","#",0,"#","#"],["#","#",0,"#","#"]])"));
  EXPECT_EQ(j["solution"],
            json::parse(R"([["M","A","ß","Ö","L"],["#","#","Ü","#","#"],["#","#","É","#","#"]])"));
  EXPECT_EQ(j["charset"], "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜßÉ");
  // Written as UTF-8 itself, not as \u escapes.
  EXPECT_NE(text.find("\"Größe – „Zoll“\""), std::string::npos);

  const testing::IpuzLesung r = ReadIpuz(text);
  EXPECT_TRUE(r.Fehler.empty()) << ::testing::PrintToString(r.Fehler);
  using Wort = std::pair<std::string, std::string>;
  EXPECT_EQ(r.Woerter, (std::map<std::pair<int, char>, Wort>{{{1, 'A'}, {"MAß", "Größe – „Zoll“"}},
                                                             {{2, 'D'}, {"ßÜÉ", "Drei Zeichen"}},
                                                             {{3, 'A'}, {"ÖL", "Schmiert"}}}));
}

// 6 x 3: AB down column 2 from row 0 ends on HOFTOR (HOF and TOR) across row 2, NEO (NE
// and O) down column 4; Lösungswort FAN in (2,2), (2,0), (4,0); H, F and R given. The F
// cell carries a circle, its letter, the bar above it (AB ends there) and the word break
// after it.
TEST(Ipuz, MarksAsCirclesValuesAndBars) {
  Wortliste words;
  words.Add(U"HOFTOR", "Einfahrt (3, 3)");
  words.Add(U"NEO", "Drei (2, 1)");
  words.Add(U"AB", "Weg");
  Gitter g = testing::EmptyGrid(6, 3);
  testing::PutH(g, words, 0, 0, 2);
  testing::PutV(g, words, 1, 4, 0);
  testing::PutV(g, words, 2, 2, 0);
  Marken m = testing::MakeMarks(U"FAN", {{2, 2}, {2, 0}, {4, 0}}, {{0, 2}, {2, 2}, {5, 2}},
                                {{{2, 2}, kBalkenRechts}, {{4, 1}, kBalkenUnten}});
  const std::string text = IpuzText(testing::MakePuzzle(g, words, m));
  const json j = json::parse(text);
  EXPECT_EQ(j["puzzle"], json::parse(R"([
    ["#","#",{"cell":1,"style":{"shapebg":"circle"}},"#",{"cell":2,"style":{"shapebg":"circle"}},"#"],
    ["#","#",0,"#",0,"#"],
    [{"cell":3,"value":"H"},0,{"cell":0,"style":{"shapebg":"circle","barred":"T"},"value":"F"},
     0,0,{"cell":0,"value":"R"}]])"));
  EXPECT_EQ(j["notes"],
            "Lösungswort (3 Buchstaben): die Buchstaben der eingekreisten Felder in dieser "
            "Reihenfolge: 1. Zeile 3, Spalte 3; 2. Zeile 1, Spalte 3; 3. Zeile 1, Spalte 5. "
            "Antworten aus mehreren Wörtern stehen ohne Leerzeichen und Bindestriche im Gitter; "
            "die Wortlängen stehen hinter dem Hinweis.");
  EXPECT_EQ(j["explanation"], "Lösungswort: FAN");

  const testing::IpuzLesung r = ReadIpuz(text);
  EXPECT_TRUE(r.Fehler.empty()) << ::testing::PrintToString(r.Fehler);
  using Cell = std::pair<int, int>;
  EXPECT_EQ(r.Kreise, (std::vector<Cell>{{2, 0}, {4, 0}, {2, 2}}));
  EXPECT_EQ(r.Vorgaben, (std::map<Cell, std::string>{{{0, 2}, "H"}, {{2, 2}, "F"}, {{5, 2}, "R"}}));
  // Word breaks end no answer: only the bar where two words touch.
  EXPECT_EQ(r.Balken, (std::map<Cell, std::string>{{{2, 2}, "T"}}));

  // Without marks the cells are as before.
  const json plain = json::parse(IpuzText(testing::MakePuzzle(g, words)));
  EXPECT_EQ(plain["puzzle"], json::parse(R"([["#","#",1,"#",2,"#"],["#","#",0,"#",0,"#"],
                                             [3,0,{"cell":0,"style":{"barred":"T"}},0,0,0]])"));
  EXPECT_FALSE(plain.contains("notes"));
  EXPECT_FALSE(plain.contains("explanation"));
}

// A Lösungswort of one letter, no word breaks.
TEST(Ipuz, NotesOfOneLetter) {
  const testing::HofTor h;
  const Marken m = testing::MakeMarks(U"O", {{2, 1}});
  const json j = json::parse(IpuzText(h.Whole(m)));
  EXPECT_EQ(j["notes"],
            "Lösungswort (1 Buchstabe): der Buchstabe des eingekreisten Felds in "
            "Zeile 2, Spalte 3.");
}

// The tests' reader finds what breaks the rules, so that its passing means something.
TEST(Ipuz, ReaderFindsBrokenFiles) {
  const testing::HofTor h;
  const json good = json::parse(Ipuz(h));
  const std::pair<const char*, std::function<void(json&)>> breaks[] = {
      {"no title", [](json& j) { j.erase("title"); }},
      {"short row", [](json& j) { j["puzzle"][1].erase(3); }},
      {"clue not at a start",
       [](json& j) {
         j["puzzle"][1][2] = 3;
         j["clues"]["Across"][0][0] = 3;
       }},
      {"numbers out of order",
       [](json& j) {
         j["puzzle"][0][2] = 2;
         j["puzzle"][1][1] = 1;
       }},
      {"letter outside the charset", [](json& j) { j["solution"][1][2] = "0"; }},
      {"block without its solution block", [](json& j) { j["solution"][0][0] = "A"; }},
      {"given letter not the solution's",
       [](json& j) {
         j["puzzle"][1][3] = {{"cell", 0}, {"value", "X"}};
       }},
  };
  for (const auto& [name, change] : breaks) {
    json broken = good;
    change(broken);
    EXPECT_FALSE(ReadIpuz(broken.dump()).Fehler.empty()) << name;
  }
}

// Every text of the file follows the pages' clue-markup rule: the harmless inline tags
// pass, every other angle bracket is escaped, "&" stays. Each case is the clue of HOF
// (across) and, with the title, the text of TOR and the puzzle's title.
TEST(Ipuz, TextsFollowTheCluesMarkupRule) {
  const std::pair<std::string, std::string> cases[] = {
      {"<img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)&gt;"},
      {"<script>alert('x')</script>", "&lt;script&gt;alert('x')&lt;/script&gt;"},
      {"<b>fett</b>, <I>kursiv</I>, <u>u</u>, <em>e</em>, <strong>s</strong>",
       "<b>fett</b>, <I>kursiv</I>, <u>u</u>, <em>e</em>, <strong>s</strong>"},
      {"H<sub>2</sub>O, m<sup>2</sup><br>zwei<br/>drei<BR />",
       "H<sub>2</sub>O, m<sup>2</sup><br>zwei<br/>drei<BR />"},
      {"<b class=x>mit Attribut</b>", "&lt;b class=x&gt;mit Attribut</b>"},
      {"<svg/onload=alert(1)>", "&lt;svg/onload=alert(1)&gt;"},
      {"a < b > c & d &amp; e", "a &lt; b &gt; c & d &amp; e"},
      {"<<b>>", "&lt;<b>&gt;"},
  };
  for (const auto& [clue, written] : cases) {
    SCOPED_TRACE(clue);
    testing::HofTor h;
    h.Words.Beschreibung[0] = clue;
    h.Words.Beschreibung[1] = "Tor " + clue;
    Puzzle p = h.Whole();
    p.Titel = "Titel " + clue;
    const std::string text = IpuzText(p);
    const json j = json::parse(text);
    EXPECT_EQ(j["clues"]["Across"][0][1], written);
    EXPECT_EQ(j["clues"]["Down"][0][1], "Tor " + written);
    EXPECT_EQ(j["title"], "Titel " + written);
    EXPECT_TRUE(ReadIpuz(text).Fehler.empty()) << ::testing::PrintToString(ReadIpuz(text).Fehler);
  }
}

// No string anywhere in a file with marks and hostile texts opens a tag the rule does
// not allow: the rule leaves each string as it is.
TEST(Ipuz, NoStringOpensAForeignTag) {
  testing::HofTor h;
  h.Words.Beschreibung[0] = "<iframe src=//x>";
  h.Words.Beschreibung[1] = "<i>ok</i><a href=x>";
  Puzzle p = h.Whole(testing::MakeMarks(U"HT", {{1, 1}, {2, 0}}, {{3, 1}}));
  p.Titel = "<style>*{}</style>";
  std::vector<std::string> strings;
  const std::function<void(const json&)> walk = [&](const json& v) {
    if (v.is_string()) strings.push_back(v.get<std::string>());
    if (v.is_structured()) {
      for (const json& e : v) walk(e);
    }
  };
  walk(json::parse(IpuzText(p)));
  ASSERT_GT(strings.size(), 10u);
  for (const std::string& s : strings) EXPECT_EQ(HtmlClue(s), s);
}

// An answer with a blank (a word with a space, read without Mehrwort) cannot go into an
// ipuz file; the refusal names it and points to --mehrwort.
TEST(Ipuz, AnswersWithBlanksAreRefused) {
  Wortliste words;
  words.Add(U"ROT KREUZ", "Hilfe");
  words.Add(U"OB", "Falls");
  words.Add(U"U\u00A0B", "Geschützt");
  Gitter g = testing::EmptyGrid(9, 3);
  testing::PutH(g, words, 0, 0, 0);
  testing::PutV(g, words, 1, 1, 0);
  EXPECT_EQ(CheckIpuzAnswers(testing::MakePuzzle(g, words)).error().Text,
            "Die ipuz-Ausgabe kann die Antwort \"ROT KREUZ\" nicht schreiben: Andere "
            "Kreuzworträtsel-Programme nehmen kein Leerzeichen als Buchstaben an. Mit --mehrwort "
            "(im Fenster: \"Mehrwort-Antworten\" unter \"Weitere Einstellungen\") entfallen "
            "Leerzeichen und Bindestriche aus den Antworten, und die Wortlängen stehen hinter "
            "der Frage.");
  testing::PutV(g, words, 2, 7, 0);
  const std::string two = CheckIpuzAnswers(testing::MakePuzzle(g, words)).error().Text;
  EXPECT_NE(two.find("\"ROT KREUZ\" nicht schreiben (und 1 weitere Antwort):"), std::string::npos)
      << two;
  EXPECT_TRUE(CheckIpuzAnswers(testing::HofTor().Whole()).ok());
}

TEST(Ipuz, UmlautsAreFound) {
  const std::pair<std::u32string, bool> cases[] = {
      {U"HOF", false}, {U"HÖF", true}, {U"MAß", true}, {U"MAẞ", true}, {U"CAFÉ", false}};
  for (const auto& [word, umlauts] : cases) {
    Wortliste words;
    words.Add(word, "x");
    Gitter g = testing::EmptyGrid(4, 1);
    testing::PutH(g, words, 0, 0, 0);
    EXPECT_EQ(HasUmlauts(testing::MakePuzzle(g, words)), umlauts) << ToUtf8(word);
  }
}

}  // namespace
}  // namespace velmor::output
