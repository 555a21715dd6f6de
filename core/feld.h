// One cell of a layout: its letter, the words through it and what may still go there.
#pragma once

#include <cstdint>

namespace velmor {

struct Feld {
  char32_t Buchstabe = U' ';  // the letter, a blank when the cell holds none
  int16_t WortH = -1;         // horizontal word through the cell, -1 for none
  int16_t WortV = -1;         // vertical word through the cell, -1 for none
  bool Erlaubt = false;       // may receive a letter of a newly placed word
  uint8_t Anfang = 0;         // word start: 1 horizontal, 2 vertical, 3 both
  uint8_t Richtung = 0;       // directions through the cell: 1 h, 2 v, 3 both

  bool FreiVonWorten() const { return WortH == -1 && WortV == -1; }
  friend bool operator==(const Feld&, const Feld&) = default;
};

}  // namespace velmor
