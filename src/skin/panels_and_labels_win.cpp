#include "skin/apply_window_skin_win.h"

#include <commctrl.h>

#include <span>
#include <vector>

#include "skin/controls/label_skin_win.h"
#include "skin/controls/panel_skin_win.h"
#include "skin/readable_ink.h"
#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"

namespace norvak {

namespace {

enum class Role { None, Panel, Label, Caption, Field };

bool ClassIs(HWND control, const wchar_t* name) {
  wchar_t className[40]{};
  GetClassNameW(control, className, 40);
  return lstrcmpiW(className, name) == 0;
}

Role RoleOf(HWND control) {
  if (ClassIs(control, L"Button")) {
    switch (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) {
      case BS_GROUPBOX: return Role::Panel;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE:
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return Role::Caption;
      default: return Role::None;
    }
  }
  if (ClassIs(control, L"SysTabControl32")) return Role::Panel;
  // Labels, picture boxes, canvases and shape boxes are statics in this toolkit.
  if (ClassIs(control, L"Static")) return Role::Label;
  if (ClassIs(control, L"Edit") || ClassIs(control, L"ComboBox") || ClassIs(control, WC_LISTVIEWW)) {
    return Role::Field;
  }
  return Role::None;
}

// Text the window never coloured stays readable: white or black, whichever
// stands out more from what lies behind it (the picture, or the picture
// under the veil that fields lay over it).
void GiveReadableInk(const SkinEngine& engine, HWND control, COLORREF ground) {
  if (skin_prop::Number(control, skin_prop::kTextColour)) return;
  const COLORREF ink = ReadableInk(ground);
  if (!ink) return;
  skin_prop::SetNumber(control, skin_prop::kTextColour, static_cast<INT_PTR>(ink));
  if (ClassIs(control, WC_LISTVIEWW)) ListView_SetTextColor(control, engine.TextColourOf(control));
}

BOOL CALLBACK CollectDescendant(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

}  // namespace

// Panels first, so that their children are skinned with them; then every
// label-like control, inside panels too; then the ink of captions and fields.
namespace {

void AttachAll(SkinEngine& engine, std::span<const HWND> controls, int veilOpacity) {
  const COLORREF picture = engine.GetBackColour();
  for (HWND control : controls) {
    if (RoleOf(control) != Role::Panel) continue;
    GiveReadableInk(engine, control, picture);
    AttachPanel(engine, control, {1, 0, veilOpacity, 0});
  }
  for (HWND control : controls) {
    switch (RoleOf(control)) {
      case Role::Label:
        GiveReadableInk(engine, control, picture);
        AttachLabel(engine, control, std::nullopt, 0, veilOpacity);
        break;
      case Role::Caption: GiveReadableInk(engine, control, picture); break;
      case Role::Field: GiveReadableInk(engine, control, VeiledGround(picture, veilOpacity)); break;
      default: break;
    }
  }
}

}  // namespace

void AttachPanelsAndLabels(SkinEngine& engine, HWND window, int veilOpacity) {
  std::vector<HWND> descendants;
  EnumChildWindows(window, CollectDescendant, reinterpret_cast<LPARAM>(&descendants));
  AttachAll(engine, descendants, veilOpacity);
}

void SkinAddedPanel(HWND panel, int veilOpacity) {
  SkinEngine* engine = SkinEngine::Current();
  if (!engine || !panel || !engine->OwnerWindowNumber(panel)) return;
  std::vector<HWND> controls{panel};
  EnumChildWindows(panel, CollectDescendant, reinterpret_cast<LPARAM>(&controls));
  AttachAll(*engine, controls, veilOpacity);
}

}  // namespace norvak
