// The caption's buttons as a screen reader finds them: the skin draws them
// on the window itself, so no window of theirs can be asked.
#include "skin/skin_engine_win.h"
#include "ui/accessible_object_win.h"
#include "web/wide_text_win.h"

namespace norvak {

LRESULT SkinEngine::AnswerCaptionParts(int number, const WindowSkin& skin, WPARAM wParam, LPARAM lParam) {
  if (wParam == 1) {
    RunCaptionButton(number, static_cast<int>(lParam) + 1);
    return 1;
  }
  auto* parts = reinterpret_cast<std::vector<AccessiblePart>*>(lParam);
  if (!parts) return 0;
  for (const CaptionButton& button : skin.captionButtons) {
    AccessiblePart part;
    part.role = ROLE_SYSTEM_PUSHBUTTON;
    part.name = button.kind == CaptionButtonKind::Maximize && skin.maximized ? L"还原" : ToWideText(button.tooltip);
    part.action = L"按下";
    part.state = IsWindowVisible(skin.window) ? 0 : STATE_SYSTEM_INVISIBLE;
    RECT rect{static_cast<LONG>(button.rect.x), static_cast<LONG>(button.rect.y),
              static_cast<LONG>(button.rect.x + button.rect.width), static_cast<LONG>(button.rect.y + button.rect.height)};
    MapWindowPoints(skin.window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    part.screen = rect;
    parts->push_back(std::move(part));
  }
  return 1;
}

}  // namespace norvak
