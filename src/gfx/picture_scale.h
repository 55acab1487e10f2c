#pragma once
// Which of the drawn sizes of a glyph picture suits a window's DPI.
#include <array>

namespace norvak {

// The scales, in percent, that resources/generate draws every glyph at.
inline constexpr std::array<int, 3> kPictureScales{100, 150, 200};

// The drawn scale nearest to the DPI (96 is 100 %). Between two, the larger
// wins a tie: shrinking a picture keeps it sharp, enlarging blurs it. So
// 120 DPI (125 %) takes 150 and 168 (175 %) takes 200; beyond the ends the
// end scale.
int PictureScaleFor(int dpi);

}  // namespace norvak
