#pragma once
// Push buttons turned into owner-drawn image buttons (one picture, or one
// per state), each with an optional tooltip; and new pictures for a
// window's caption buttons.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace norvak {

class SkinEngine;

using ImageBytes = std::span<const std::uint8_t>;

// 1 when registered, 0 when the button lies in no skinned window. A second
// registration updates the record and the tooltip text in place.
int RegisterImageButton(SkinEngine& engine, HWND button, ImageBytes image, int iconFlag, std::string_view tooltip);
int RegisterStateImageButton(SkinEngine& engine, HWND button, ImageBytes normal, ImageBytes hover,
                             ImageBytes pressed, ImageBytes disabled, std::string_view tooltip);

// Pictures not given stay as they are; 0 for a window that is not skinned.
int SetCaptionButtonPictures(SkinEngine& engine, HWND window, std::optional<ImageBytes> minimize,
                             std::optional<ImageBytes> maximize, std::optional<ImageBytes> restore,
                             std::optional<ImageBytes> close);

}  // namespace norvak
