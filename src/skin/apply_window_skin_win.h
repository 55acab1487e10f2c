#pragma once
#include <windows.h>

#include <cstdint>
#include <span>

namespace norvak {

class SkinEngine;

// The veil each of the program's windows lays over the picture behind its
// controls. The login window's fields are light enough that black text
// stands out at 4.5 : 1 or more from the picture's darkest parts; the main
// window's stay dark under white text.
inline constexpr int kLoginVeilOpacity = 128;
inline constexpr int kMainVeilOpacity = 35;
inline constexpr int kUpdateVeilOpacity = 0;

// Gives a window the program's look: the background picture, stretched,
// under a white veil of the given opacity behind its controls. The windows
// call it once, at the end of their creation handler. The opacity is
// skin-wide: the window skinned last sets it for all.
void ApplyWindowSkin(HWND window, std::span<const std::uint8_t> backgroundPicture, int veilOpacity);

// The last step: group boxes and tab boxes become panels, labels, picture
// boxes and shape boxes get colour-keyed transparency.
void AttachPanelsAndLabels(SkinEngine& engine, HWND window, int veilOpacity);

// The same for a panel, and what lies in it, made after its skinned window
// (a panel made when first shown), with the veil its window was given.
void SkinAddedPanel(HWND panel, int veilOpacity);

}  // namespace norvak
