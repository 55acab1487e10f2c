/*
 * Checks the choice of black or white ink for a ground colour, and the ground that results from
 * laying a white veil over it. Each expected ink must also reach at least the contrast of the
 * other one.
 */
#include "skin/readable_ink.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace norvak {
namespace {

// The order of the arguments does not matter. The 0.05 keeps the divisor above zero for black:
// white on black gives 1.05 / 0.05 = 21.
double Ratio(std::uint32_t a, std::uint32_t b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ReadableInk, TakesWhicheverOfWhiteAndBlackStandsOutMore) {
  struct Case {
    std::uint32_t ground, ink;
  };
  // COLORREF order: 0x00BBGGRR. 0x757575 and 0x767676 lie either side of
  // the grey where both inks read equally.
  for (const Case& c : {Case{0x000000, 0xFFFFFF}, Case{0xFFFFFF, 0}, Case{0x643216, 0xFFFFFF},
                        Case{0xA08270, 0}, Case{0x757575, 0xFFFFFF}, Case{0x767676, 0}, Case{0x00FFFF, 0}}) {
    EXPECT_EQ(ReadableInk(c.ground), c.ink) << std::hex << c.ground;
    const std::uint32_t other = c.ink ? 0 : 0xFFFFFF;
    EXPECT_GE(Ratio(c.ground, c.ink), Ratio(c.ground, other)) << std::hex << c.ground;
  }
  EXPECT_NEAR(Ratio(0xFFFFFF, 0), 21.0, 1e-9);
}

TEST(ReadableInk, AVeilMovesEachChannelTowardsWhite) {
  EXPECT_EQ(VeiledGround(0x643216, 0), 0x643216u);
  EXPECT_EQ(VeiledGround(0x643216, 255), 0xFFFFFFu);
  // Over black, a veil of 99 out of 255 leaves 99, or 0x63, in each channel. Strengths above 255
  // act as 255.
  EXPECT_EQ(VeiledGround(0x000000, 99), 0x636363u);
  EXPECT_EQ(VeiledGround(0x643216, 999), 0xFFFFFFu);
}

}  // namespace
}  // namespace norvak
