#pragma once
// The skin-wide settings: one set per process, shared by every skinned window.
#include <cstdint>
#include <vector>

namespace norvak {

enum class PictureMode { TopLeft = 0, TopRight = 1, Centred = 2, Stretched = 3, Natural = 4 };

inline constexpr std::uint32_t kDefaultAccentColour = 0xDDCA22;  // red 34, green 202, blue 221
inline constexpr int kDefaultVeilOpacity = 160;

struct SkinSettings {
  int childSkinning = 1;
  int veilOpacity = kDefaultVeilOpacity;
  int veilGiven = 0;
  int trackbarStyle = 1;
  std::uint32_t accentColour = kDefaultAccentColour;
  std::uint32_t backColour = 0;  // start-up sets the system's control colour
  std::vector<std::uint8_t> picture;
  PictureMode pictureMode = PictureMode::Natural;
  int firstSizePending = 1;
};

}  // namespace norvak
