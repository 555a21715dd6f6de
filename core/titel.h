// The puzzle's title as a run takes it (velmor-cli --titel, the Extras dialog's box):
// the heading of the pages, the PDF and the text puzzle, the answer sheets' "Lösung:
// TITEL", the ipuz title and the report's "titel". Without one the puzzle keeps
// kDefaultTitle and every output is what it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "puzzle.h"
#include "result.h"

namespace velmor {

// Characters of a title at most: a heading line of the PDF and the pages.
inline constexpr size_t kMaxTitelChars = 100;

// The title as typed, blanks at both ends dropped and composed to NFC; empty when
// nothing is left (then the puzzle keeps kDefaultTitle). Refused with a message when it
// holds a control character or is longer than kMaxTitelChars characters.
Result<std::string> ReadTitle(std::string_view typed);

// Whether the puzzle carries a title of its own, not kDefaultTitle.
inline bool HasOwnTitle(const Puzzle& p) { return p.Titel != kDefaultTitle; }

// The heading of an answer sheet: "Lösung", with a title of its own "Lösung: TITEL".
inline std::string AnswerHeading(const Puzzle& p) {
  return HasOwnTitle(p) ? std::string("Lösung: ").append(p.Titel) : std::string("Lösung");
}

}  // namespace velmor
