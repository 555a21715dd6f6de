// Reading the numbers of the settings boxes.
//
// A number is ASCII digits with an optional sign in front and an optional decimal
// part after "." or "," ("5.", ".5", "14,5"), blanks around it allowed; no exponent,
// no thousands separator. The value must fit 16 bits after rounding.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmor {

// Rounded to the nearest whole number, a half to the even one ("2,5" -> 2, "3,5" -> 4).
std::optional<int16_t> ParseRoundedHalfEven(std::string_view text);

// Rounded down ("-0,5" -> -1, "9,9" -> 9).
std::optional<int16_t> ParseRoundedDown(std::string_view text);

}  // namespace velmor
