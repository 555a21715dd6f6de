/*
 * Checks two ways of reading typed text as a 16-bit whole number, one rounding to the nearest with
 * halves going to the even neighbour, the other rounding down, against one table.
 */
#include "parsenumber.h"

#include <gtest/gtest.h>

namespace velmor {
namespace {

TEST(ParseNumbers, Table) {
  struct Case {
    const char* Text;
    std::optional<int16_t> halfEven;
    std::optional<int16_t> down;
  };
  // Comma and point both mark the decimals. 15,5 lies halfway and goes to the even 16; rounding
  // down goes towards minus infinity, so -0,5 gives -1. 32767,5 would round to 32768, above the
  // range, while rounded down it still fits.
  const Case cases[] = {
      {"20", 20, 20},
      {" 20 ", 20, 20},
      {"+7", 7, 7},
      {"14,5", 14, 14},
      {"15,5", 16, 15},
      {"2.5", 2, 2},
      {"2.51", 3, 2},
      {"2.4999", 2, 2},
      {"5.", 5, 5},
      {".5", 0, 0},
      {"0,5", 0, 0},
      {"-0,5", 0, -1},
      {"-1", -1, -1},
      {"-2,5", -2, -3},
      {"0007", 7, 7},
      {"32767", 32767, 32767},
      {"32767,5", std::nullopt, 32767},
      {"32768", std::nullopt, std::nullopt},
      {"-32768", -32768, -32768},
      {"99999999999999999999", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"   ", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"1.000,5", std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"２０", std::nullopt, std::nullopt},  // full-width digits are not ASCII
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseRoundedHalfEven(c.Text), c.halfEven) << c.Text;
    EXPECT_EQ(ParseRoundedDown(c.Text), c.down) << c.Text;
  }
}

}  // namespace
}  // namespace velmor
