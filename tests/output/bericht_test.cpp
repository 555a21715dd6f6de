#include "bericht.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "fixtures.h"

namespace velmor::output {
namespace {

using nlohmann::json;

// The worked example with two entries that found no place: one longer than the grid
// is wide and high, one without a crossing.
TEST(Report, WorkedExampleWithLeftOutWords) {
  testing::HofTor h;
  Puzzle p;
  p.Quelldatei = "/tmp/höfe.txt";
  p.Words = h.Words;
  p.Words.Add(U"SCHEUNE", "Lager für Heu");
  p.Words.Add(U"XY", "Ohne Kreuzung");
  p.Grid = h.Grid;
  p.Breite = 4;
  p.Hoehe = 3;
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
      {"wort": "SCHEUNE", "beschreibung": "Lager für Heu", "grund": "zu_lang",
       "grundtext": "länger als Breite und Höhe"},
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
  p.Breite = 2;
  p.Hoehe = 2;
  p.Placed = p.Total = 2;
  const json placed = json::parse(ReportText(p))["platziert"];
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0]["wort"], "AB");
  EXPECT_EQ(placed[1]["wort"], "AC");
  EXPECT_EQ(placed[0]["nummer"], 1);
  EXPECT_EQ(placed[1]["nummer"], 1);
}

}  // namespace
}  // namespace velmor::output
