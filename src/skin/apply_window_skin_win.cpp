#include "skin/apply_window_skin_win.h"

namespace norvak {

// The windows keep the standard look until the skin engine draws them.
void ApplyWindowSkin(HWND, std::span<const std::uint8_t>, int) {}

}  // namespace norvak
