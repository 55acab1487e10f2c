#pragma once
#include <windows.h>

#include <cstdint>
#include <span>

namespace norvak {

// Gives a window the program's look: the background picture under a white
// veil of the given opacity. The windows call it once, when created.
void ApplyWindowSkin(HWND window, std::span<const std::uint8_t> backgroundPicture, int veilOpacity);

}  // namespace norvak
