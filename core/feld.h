// One cell of a layout: its letter, the words through it and what may still go there.
#pragma once

#include <cstdint>

namespace velmor {

// The arrow of a clue in a clue cell: where its answer starts and which way it runs.
enum class Pfeil : uint8_t {
  Keiner = 0,
  Rechts = 1,        // across answer in the cell to the right
  Runter = 2,        // down answer in the cell below
  RunterRechts = 3,  // across answer starting in the cell below: down, then right
  RechtsRunter = 4,  // down answer starting in the cell to the right: right, then down
};

struct Feld {
  char32_t Buchstabe = U' ';  // the letter, a blank when the cell holds none
  int16_t WortH = -1;         // horizontal word through the cell, -1 for none
  int16_t WortV = -1;         // vertical word through the cell, -1 for none
  bool Erlaubt = false;       // may receive a letter of a newly placed word
  uint8_t Anfang = 0;         // word start: 1 horizontal, 2 vertical, 3 both
  uint8_t Richtung = 0;       // directions through the cell: 1 h, 2 v, 3 both
  // A clue cell (Schwedenrätsel): the answers whose clues it holds, the upper half
  // first, and their arrows (Pfeil, the upper half's in the low four bits).
  uint8_t Pfeile = 0;
  int16_t Hinweis[2] = {-1, -1};

  bool FreiVonWorten() const { return WortH == -1 && WortV == -1; }
  bool IstHinweisfeld() const { return Hinweis[0] >= 0; }
  int HinweisAnzahl() const { return Hinweis[0] < 0 ? 0 : Hinweis[1] < 0 ? 1 : 2; }
  // REQUIRES: 0 <= haelfte < HinweisAnzahl()
  Pfeil PfeilVon(int haelfte) const {
    return static_cast<Pfeil>(haelfte == 0 ? Pfeile & 15 : Pfeile >> 4);
  }
  // Adds a clue in the next free half. REQUIRES: HinweisAnzahl() < 2
  void HinweisDazu(int16_t wort, Pfeil pfeil) {
    const int h = HinweisAnzahl();
    Hinweis[h] = wort;
    Pfeile = static_cast<uint8_t>(Pfeile | (static_cast<unsigned>(pfeil) << (h * 4)));
  }
  friend bool operator==(const Feld&, const Feld&) = default;
};

}  // namespace velmor
