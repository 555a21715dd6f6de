// The clue cells of a Schwedenrätsel as the outputs read them from the grid, and the
// grid's fill.
#pragma once

#include <string>
#include <vector>

#include "gitter.h"

namespace velmor {

// One clue in a clue cell.
struct Hinweis {
  int X = 0;  // the clue cell, from 0
  int Y = 0;
  int Haelfte = 0;  // 0 the whole or upper half, 1 the lower half
  int Anzahl = 1;   // clues in the cell: 1 or 2
  Pfeil Art = Pfeil::Keiner;
  int Wort = 0;  // the answer, an index of the puzzle's words
};

// Every clue of the grid's clue cells in reading order (rows, columns, halves).
std::vector<Hinweis> Hinweise(const Gitter& gitter);

bool HatHinweisfelder(const Gitter& gitter);

// Letter cells plus clue cells over all cells of the puzzle.
struct Fuellung {
  int Buchstaben = 0;
  int Hinweisfelder = 0;
  int Felder = 0;
  double Anteil() const {
    return Felder > 0 ? static_cast<double>(Buchstaben + Hinweisfelder) / Felder : 0.0;
  }
};
Fuellung Fuellgrad(const Gitter& gitter);

// "Füllgrad: 0,71 (205 von 289 Feldern mit Buchstaben oder Hinweisen)"
std::string FillText(const Gitter& gitter);

// The mark of a clue cell in a solution of letters: '▶' for the clue of an across
// answer, '▼' for that of a down answer, '◢' for both; a blank for any other cell.
char32_t ClueMark(const Feld& feld);

// "rechts", "runter", "runter-rechts", "rechts-runter"
const char* PfeilName(Pfeil art);

}  // namespace velmor
