#pragma once
#include <windows.h>

#include <cstdint>
#include <span>

namespace norvak {

class SkinEngine;

// Gives a window the program's look: the background picture, stretched,
// under a white veil of the given opacity behind its controls. The windows
// call it once, at the end of their creation handler. The opacity is
// skin-wide: the window skinned last sets it for all.
void ApplyWindowSkin(HWND window, std::span<const std::uint8_t> backgroundPicture, int veilOpacity);

// The last step: group boxes and tab boxes become panels, labels, picture
// boxes and shape boxes get colour-keyed transparency.
void AttachPanelsAndLabels(SkinEngine& engine, HWND window, int veilOpacity);

}  // namespace norvak
