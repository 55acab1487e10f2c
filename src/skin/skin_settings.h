#pragma once
#include <cstdint>

namespace norvak {

// The skin settings the program sets at start (all others start at zero).
struct SkinSettings {
  int childSkinning = 1;
  int veilOpacity = 160;
  int trackbarStyle = 1;
  std::uint32_t accentColour = 0xDDCA22;  // red 34, green 202, blue 221
  int firstSizePending = 1;
};

}  // namespace norvak
