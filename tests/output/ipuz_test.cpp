#include "ipuz.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixtures.h"
#include "ipuzpruefer.h"
#include "marken.h"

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

}  // namespace
}  // namespace velmor::output
