#include "report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixtures.h"
#include "marken.h"

namespace velmor::output {
namespace {

using nlohmann::json;

// The worked example with two entries that found no place; each lacks a crossing, even
// SCHEUNE, longer than the (trimmed) grid is wide and high.
TEST(Report, WorkedExampleWithLeftOutWords) {
  testing::HofTor h;
  Puzzle p;
  p.Quelldatei = "/tmp/höfe.txt";
  p.Words = h.Words;
  p.Words.Add(U"SCHEUNE", "Lager für Heu");
  p.Words.Add(U"XY", "Ohne Kreuzung");
  p.Grid = h.Grid;
  p.Startwort = 0;
  p.Placed = 2;
  p.Total = 4;
  const json j = json::parse(ReportText(p));
  EXPECT_EQ(j, json::parse(R"({
    "quelldatei": "/tmp/höfe.txt",
    "breite": 4, "hoehe": 3,
    "startwort": "HOF",
    "woerter": 4, "untergebracht": 2, "fehlend": 2,
    "platziert": [
      {"nummer": 1, "richtung": "senkrecht", "spalte": 3, "zeile": 1, "wort": "TOR",
       "beschreibung": "Eingang"},
      {"nummer": 2, "richtung": "waagerecht", "spalte": 2, "zeile": 2, "wort": "HOF",
       "beschreibung": "Bauernhof"}
    ],
    "fehlende": [
      {"wort": "SCHEUNE", "beschreibung": "Lager für Heu", "grund": "keine_kreuzung",
       "grundtext": "keine passende Kreuzung gefunden"},
      {"wort": "XY", "beschreibung": "Ohne Kreuzung", "grund": "keine_kreuzung",
       "grundtext": "keine passende Kreuzung gefunden"}
    ]
  })"));
}

// Words across and down from one cell share its number; the one across comes first.
TEST(Report, SharedNumberAcrossFirst) {
  Wortliste words;
  words.Add(U"AB", "quer");
  words.Add(U"AC", "runter");
  Gitter g = testing::EmptyGrid(2, 2);
  testing::PutH(g, words, 0, 0, 0);
  testing::PutV(g, words, 1, 0, 0);
  Puzzle p;
  p.Words = words;
  p.Grid = g;
  p.Placed = p.Total = 2;
  const json placed = json::parse(ReportText(p))["platziert"];
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0]["wort"], "AB");
  EXPECT_EQ(placed[1]["wort"], "AC");
  EXPECT_EQ(placed[0]["nummer"], 1);
  EXPECT_EQ(placed[1]["nummer"], 1);
}

// HOFTOR (HOF and TOR) across row 1, OB down from its O; Lösungswort TB, H given.
TEST(Report, MarksAfterTheOtherFields) {
  Puzzle p;
  p.Words.Add(U"HOFTOR", "Einfahrt");
  p.Words.Add(U"OB", "Falls");
  p.Words.Grenzen = {{3}, {}};
  p.Words.Angabe = {"(3, 3)", ""};
  p.Grid = testing::EmptyGrid(6, 2);
  testing::PutH(p.Grid, p.Words, 0, 0, 0);
  testing::PutV(p.Grid, p.Words, 1, 1, 0);
  p.Startwort = 0;
  p.Placed = p.Total = 2;
  p.Marks.Loesungswort = U"TB";
  p.Marks.Loesungsfelder = {{3, 0}, {1, 1}};
  p.Marks.Vorgaben = {{0, 0}};
  p.Marks.Balken = {{{2, 0}, kBalkenRechts}};
  p.Marks.Finish();
  const std::string text = ReportText(p);
  EXPECT_EQ(json::parse(text), json::parse(R"j({
    "quelldatei": "", "breite": 6, "hoehe": 2, "startwort": "HOFTOR",
    "woerter": 2, "untergebracht": 2, "fehlend": 0,
    "platziert": [
      {"nummer": 1, "richtung": "waagerecht", "spalte": 1, "zeile": 1, "wort": "HOFTOR",
       "beschreibung": "Einfahrt (3, 3)", "teile": [3, 3]},
      {"nummer": 2, "richtung": "senkrecht", "spalte": 2, "zeile": 1, "wort": "OB",
       "beschreibung": "Falls"}
    ],
    "fehlende": [],
    "loesungswort": {"wort": "TB", "felder": [
      {"nummer": 1, "spalte": 4, "zeile": 1, "buchstabe": "T"},
      {"nummer": 2, "spalte": 2, "zeile": 2, "buchstabe": "B"}]},
    "vorgaben": [{"spalte": 1, "zeile": 1, "buchstabe": "H"}]
  })j"));
  // The existing fields keep their order; the marks follow them.
  auto keys = [](const nlohmann::ordered_json& o) {
    std::vector<std::string> k;
    for (const auto& [key, value] : o.items()) k.push_back(key);
    return k;
  };
  const auto ordered = nlohmann::ordered_json::parse(text);
  EXPECT_EQ(keys(ordered),
            (std::vector<std::string>{"quelldatei", "breite", "hoehe", "startwort", "woerter",
                                      "untergebracht", "fehlend", "platziert", "fehlende",
                                      "loesungswort", "vorgaben"}));
  EXPECT_EQ(keys(ordered["platziert"][0]),
            (std::vector<std::string>{"nummer", "richtung", "spalte", "zeile", "wort",
                                      "beschreibung", "teile"}));

  // Without the marks the report has none of their fields.
  p.Marks = {};
  const json plain = json::parse(ReportText(p));
  EXPECT_FALSE(plain.contains("loesungswort"));
  EXPECT_FALSE(plain.contains("vorgaben"));
}

// The words of an answer: a break at each position, the rest after the last.
TEST(Report, PartsOfMultiWordAnswers) {
  const std::pair<std::vector<int>, json> cases[] = {
      {{5}, json::array({5, 5})}, {{2, 6}, json::array({2, 4, 4})}, {{1}, json::array({1, 9})}};
  for (const auto& [grenzen, teile] : cases) {
    Puzzle p;
    p.Words.Add(U"ROTESKREUZ", "Hilfe");
    p.Words.Grenzen = {grenzen};
    p.Grid = testing::EmptyGrid(10, 1);
    testing::PutH(p.Grid, p.Words, 0, 0, 0);
    EXPECT_EQ(json::parse(ReportText(p))["platziert"][0]["teile"], teile);
  }
}

}  // namespace
}  // namespace velmor::output
