#include <vector>

#include "skin/apply_window_skin_win.h"
#include "skin/controls/label_skin_win.h"
#include "skin/controls/panel_skin_win.h"
#include "skin/skin_engine_win.h"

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
    if (RoleOf(control) == Role::Panel) AttachPanel(engine, control, {1, 0, veilOpacity, 0});
  }
  for (HWND control : descendants) {
    if (RoleOf(control) == Role::Label) AttachLabel(engine, control, std::nullopt, 0, veilOpacity);
  }
}

}  // namespace norvak
