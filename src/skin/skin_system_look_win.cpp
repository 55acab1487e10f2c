// The engine's side of the system's look: following the theme, the settings
// as shown under it, and the colour each control's text takes.
#include <windows.h>

#include <commctrl.h>

#include "skin/controls/control_subclass_win.h"
#include "skin/skin_engine_win.h"
#include "skin/window_properties_win.h"

namespace norvak {

namespace {

using control_subclass::ClassIs;

bool IsPushButton(HWND control) {
  const auto type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// A label the keyboard can reach and click is a link.
bool IsLink(HWND control) {
  const auto style = GetWindowLongPtrW(control, GWL_STYLE);
  return (style & SS_NOTIFY) && (style & WS_TABSTOP);
}

}  // namespace

void SkinEngine::UpdateShownSettings() {
  if (!systemLook_) return;
  shown_ = settings_;
  shown_.picture.clear();
  shown_.backColour = inks_.window;
  shown_.accentColour = inks_.highlight;
  shown_.veilOpacity = 0;
}

void SkinEngine::SetSystemLookSource(SystemLookSource source) {
  lookSource_ = source;
  FollowSystemLook();
}

void SkinEngine::FollowSystemLook() {
  const bool look = lookSource_.highContrast && lookSource_.highContrast();
  const SystemInks inks = ReadSystemInks(lookSource_);
  const bool inksChanged = inks.window != inks_.window || inks.windowText != inks_.windowText ||
                           inks.face != inks_.face || inks.faceText != inks_.faceText ||
                           inks.highlight != inks_.highlight || inks.highlightText != inks_.highlightText ||
                           inks.grayText != inks_.grayText || inks.link != inks_.link;
  if (look == systemLook_ && (!look || !inksChanged)) {
    inks_ = inks;
    return;
  }
  systemLook_ = look;
  inks_ = inks;
  UpdateShownSettings();
  ++pictureGeneration_;
  RestyleForLook();
}

COLORREF SkinEngine::TextColourOf(HWND control) const {
  if (!systemLook_) return static_cast<COLORREF>(skin_prop::Number(control, skin_prop::kTextColour));
  if (!IsWindowEnabled(control)) return inks_.grayText;
  if (ClassIs(control, L"Button") && IsPushButton(control)) return inks_.faceText;
  if (ClassIs(control, L"Static") && IsLink(control)) return inks_.link;
  return inks_.windowText;
}

// Everything the look decides is drawn again: the windows, their panels and
// controls, frames included, and the list views take their text colour.
void SkinEngine::RestyleForLook() {
  for (int number = 1; number <= windows_.Count(); ++number) {
    WindowSkin& skin = *windows_.At(number);
    for (PanelSkin& panel : skin.panels) panel.fullRepaintPending = 1;
    for (const ListSkin& list : skin.lists) {
      if (list.window && ClassIs(list.window, WC_LISTVIEWW)) ListView_SetTextColor(list.window, TextColourOf(list.window));
    }
    skin.fullRepaintPending = 1;
    if (!IsWindowVisible(skin.window)) continue;
    FullPaint(number, nullptr, false);
    RedrawWindow(skin.window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

}  // namespace norvak
