/*
 * Gives one window the current engine's skin: picture and options first, then the window itself,
 * then its panels and labels; without an engine or a window it does nothing.
 */
#include "skin/apply_window_skin_win.h"

#include "skin/skin_engine_win.h"

namespace norvak {

void ApplyWindowSkin(HWND window, std::span<const std::uint8_t> backgroundPicture, int veilOpacity) {
  SkinEngine* engine = SkinEngine::Current();
  if (!engine || !window) return;
  engine->SetSkinPicture({}, backgroundPicture, std::nullopt, std::nullopt, PictureMode::Stretched);
  engine->SetSkinOptions(1, veilOpacity, std::nullopt);
  engine->AttachWindow(window);
  AttachPanelsAndLabels(*engine, window, veilOpacity);
}

}  // namespace norvak
