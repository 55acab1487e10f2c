#include <vector>

#include "skin/apply_window_skin_win.h"
#include "skin/controls/label_skin_win.h"
#include "skin/controls/panel_skin_win.h"
#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"

namespace norvak {

namespace {

enum class Role { None, Panel, Label };

Role RoleOf(HWND control) {
  wchar_t className[40]{};
  GetClassNameW(control, className, 40);
  if (lstrcmpiW(className, L"Button") == 0) {
    return (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX ? Role::Panel : Role::None;
  }
  if (lstrcmpiW(className, L"SysTabControl32") == 0) return Role::Panel;
  // Labels, picture boxes, canvases and shape boxes are statics in this toolkit.
  if (lstrcmpiW(className, L"Static") == 0) return Role::Label;
  return Role::None;
}

// Text the window never coloured stays readable over the picture: white on
// a dark one, black on a light one.
void GiveReadableInk(HWND control, COLORREF picture) {
  if (skin_prop::Number(control, skin_prop::kTextColour)) return;
  const int brightness = (GetRValue(picture) * 299 + GetGValue(picture) * 587 + GetBValue(picture) * 114) / 1000;
  if (brightness < 128) skin_prop::SetNumber(control, skin_prop::kTextColour, RGB(255, 255, 255));
}

BOOL CALLBACK CollectDescendant(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

}  // namespace

// Panels first, so that their children are skinned with them; then every
// label-like control, inside panels too.
void AttachPanelsAndLabels(SkinEngine& engine, HWND window, int veilOpacity) {
  std::vector<HWND> descendants;
  EnumChildWindows(window, CollectDescendant, reinterpret_cast<LPARAM>(&descendants));
  for (HWND control : descendants) {
    if (RoleOf(control) != Role::Panel) continue;
    GiveReadableInk(control, engine.GetBackColour());
    AttachPanel(engine, control, {1, 0, veilOpacity, 0});
  }
  for (HWND control : descendants) {
    if (RoleOf(control) != Role::Label) continue;
    GiveReadableInk(control, engine.GetBackColour());
    AttachLabel(engine, control, std::nullopt, 0, veilOpacity);
  }
}

}  // namespace norvak
