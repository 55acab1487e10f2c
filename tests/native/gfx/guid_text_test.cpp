/*
 * Checks GuidText and ParseGuidText against each other and against fixed strings. Writing has one
 * accepted form, braced upper case with zero padding, while reading takes either case and gives an
 * empty result for malformed text.
 */
#include "gfx/guid_text.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

const GuidValue kPngFormat{0xB96B3CAF, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

TEST(GuidText, IsRegistryFormInUpperCase) {
  EXPECT_EQ(GuidText(kPngFormat), "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
  EXPECT_EQ(GuidText(GuidValue{}), "{00000000-0000-0000-0000-000000000000}");
  // Small values show the padding. The last eight bytes appear in array order, the first two of
  // them before the final dash.
  EXPECT_EQ(GuidText(GuidValue{0x1, 0x2, 0x3, {0, 1, 2, 3, 4, 5, 6, 0xAB}}),
            "{00000001-0002-0003-0001-0203040506AB}");
}

TEST(ParseGuidText, ReadsEitherCaseAndRoundTrips) {
  EXPECT_EQ(ParseGuidText("{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}"), kPngFormat);
  EXPECT_EQ(ParseGuidText("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}"), kPngFormat);
  // No byte value repeats here, so a swapped pair of bytes or fields could not go unnoticed.
  const GuidValue odd{0xFEDCBA98, 0x7654, 0x3210, {0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88}};
  EXPECT_EQ(ParseGuidText(GuidText(odd)), odd);
}

TEST(ParseGuidText, RefusesAnythingElse) {
  // The row with the moved dash keeps the full 38 characters, so a length check alone would let it
  // through.
  const char* const malformed[] = {
      "",
      "B96B3CAF-0728-11D3-9D7B-0000F81EF32E",      // no braces
      "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E",     // 37 characters
      "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}}",   // 39 characters
      "{B96B3CAF07280-11D3-9D7B-0000F81EF32E}",    // dash moved
      "{B96B3CAG-0728-11D3-9D7B-0000F81EF32E}",    // not hex
      "{B96B3CAF-0728-11D3-9D7B-0000F81EF3 E}",
      "(B96B3CAF-0728-11D3-9D7B-0000F81EF32E)",
  };
  for (const char* text : malformed) EXPECT_FALSE(ParseGuidText(text)) << text;
}

}  // namespace
}  // namespace norvak
