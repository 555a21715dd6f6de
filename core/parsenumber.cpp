/*
 * Turns typed decimal text into a 16-bit integer by working on the digits, without floating point,
 * so a half is recognised exactly. Split checks the syntax and separates sign, whole part and
 * fraction; both parsers then round the magnitude, put the sign back and let Fit reject what is
 * out of range.
 */
#include "parsenumber.h"

#include <string>

namespace velmor {

namespace {

struct Decimal {
  bool Negative = false;
  std::string Whole;     // digits, leading zeros removed
  std::string Fraction;  // digits
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::optional<Decimal> Split(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  Decimal d;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    d.Negative = s.front() == '-';
    s.remove_prefix(1);
  }
  size_t i = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') d.Whole += s[i++];
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') d.Fraction += s[i++];
  }
  // Leftover characters fail ("1.2.3", "1 2"), and so does text without a digit ("+", ",").
  if (i != s.size() || (d.Whole.empty() && d.Fraction.empty())) return std::nullopt;
  const size_t nz = d.Whole.find_first_not_of('0');
  d.Whole = nz == std::string::npos ? std::string() : d.Whole.substr(nz);
  return d;
}

// Magnitude of the whole part, or nullopt when it is far beyond 16 bits.
std::optional<long> Whole(const Decimal& d) {
  // Six digits exceed 16 bits yet fit a long, so std::stol cannot throw.
  if (d.Whole.size() > 6) return std::nullopt;
  return d.Whole.empty() ? 0L : std::stol(d.Whole);
}

// Checked after rounding: "32767,5" becomes 32768 and is refused.
std::optional<int16_t> Fit(long v) {
  if (v < INT16_MIN || v > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(v);
}

bool FractionNonZero(const Decimal& d) {
  return d.Fraction.find_first_not_of('0') != std::string::npos;
}

}  // namespace

std::optional<int16_t> ParseRoundedHalfEven(std::string_view text) {
  const auto d = Split(text);
  if (!d) return std::nullopt;
  auto w = Whole(*d);
  if (!w) return std::nullopt;
  long mag = *w;
  if (!d->Fraction.empty()) {
    const char first = d->Fraction[0];
    const bool restNonZero = d->Fraction.find_first_not_of('0', 1) != std::string::npos;
    // "2,51" has a nonzero rest and gives 3, although 2 is even.
    if (first > '5' || (first == '5' && restNonZero) || (first == '5' && mag % 2 == 1)) ++mag;
  }
  return Fit(d->Negative ? -mag : mag);
}

std::optional<int16_t> ParseRoundedDown(std::string_view text) {
  const auto d = Split(text);
  if (!d) return std::nullopt;
  auto w = Whole(*d);
  if (!w) return std::nullopt;
  long mag = *w;
  // Down means away from zero here: "-2,1" gives -3, "-2,0" stays -2.
  if (d->Negative) return Fit(-(mag + (FractionNonZero(*d) ? 1 : 0)));
  return Fit(mag);
}

}  // namespace velmor
