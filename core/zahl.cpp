/*
 * Turns decimal text into a 16-bit integer, or nullopt when the text is malformed or the result
 * does not fit. Split cuts the text into sign, whole digits and fraction digits, and Whole
 * converts the whole digits. The parsers then round that magnitude by looking at the fraction's
 * characters, so a long fraction loses no precision.
 */
#include "zahl.h"

#include <string>

namespace velmor {

namespace {

struct Decimal {
  bool negative = false;
  std::string whole;     // digits, leading zeros removed
  std::string fraction;  // digits
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::optional<Decimal> Split(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  Decimal d;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    d.negative = s.front() == '-';
    s.remove_prefix(1);
  }
  size_t i = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') d.whole += s[i++];
  bool point = false;
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    point = true;
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') d.fraction += s[i++];
  }
  // Any leftover character, such as a second point or a blank after the sign, refuses the text.
  // "5," and ",5" pass, a lone "," does not.
  if (i != s.size() || (d.whole.empty() && d.fraction.empty())) return std::nullopt;
  (void)point;
  const size_t nz = d.whole.find_first_not_of('0');
  d.whole = nz == std::string::npos ? std::string() : d.whole.substr(nz);
  return d;
}

// Magnitude of the whole part, or nullopt when it is far beyond 16 bits.
std::optional<long> Whole(const Decimal& d) {
  // At most 999999 gets through, so std::stol cannot overflow.
  if (d.whole.size() > 6) return std::nullopt;
  return d.whole.empty() ? 0L : std::stol(d.whole);
}

std::optional<int16_t> Fit(long v) {
  if (v < INT16_MIN || v > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(v);
}

bool FractionNonZero(const Decimal& d) {
  return d.fraction.find_first_not_of('0') != std::string::npos;
}

}  // namespace

std::optional<int16_t> ParseRoundedHalfEven(std::string_view text) {
  const auto d = Split(text);
  if (!d) return std::nullopt;
  auto w = Whole(*d);
  if (!w) return std::nullopt;
  long mag = *w;
  if (!d->fraction.empty()) {
    const char first = d->fraction[0];
    const bool restNonZero = d->fraction.find_first_not_of('0', 1) != std::string::npos;
    // An exact half goes to the even neighbour: 6,5 gives 6, 7,5 gives 8, but 6,51 gives 7.
    if (first > '5' || (first == '5' && restNonZero) || (first == '5' && mag % 2 == 1)) ++mag;
  }
  // The sign comes before the range check, so -32768 passes and 32768 is refused.
  return Fit(d->negative ? -mag : mag);
}

std::optional<int16_t> ParseRoundedDown(std::string_view text) {
  const auto d = Split(text);
  if (!d) return std::nullopt;
  auto w = Whole(*d);
  if (!w) return std::nullopt;
  long mag = *w;
  // Rounds towards minus infinity: -2,1 gives -(2 + 1) = -3, while 2,9 gives 2.
  if (d->negative) return Fit(-(mag + (FractionNonZero(*d) ? 1 : 0)));
  return Fit(mag);
}

}  // namespace velmor
