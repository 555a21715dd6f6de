#include "ipuz.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixtures.h"
#include "ipuzpruefer.h"

namespace velmor::output {
namespace {

using nlohmann::json;
using testing::ReadIpuz;

std::string Ipuz(const testing::HofTor& h) { return IpuzText(h.Grid, 4, 3, h.Words); }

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
  const std::string text = IpuzText(g, 5, 3, words);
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
  };
  for (const auto& [name, change] : breaks) {
    json broken = good;
    change(broken);
    EXPECT_FALSE(ReadIpuz(broken.dump()).Fehler.empty()) << name;
  }
}

}  // namespace
}  // namespace velmor::output
