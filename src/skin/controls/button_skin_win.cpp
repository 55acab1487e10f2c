#include "skin/controls/button_skin_win.h"

#include "gfx/gfx_win.h"
#include "skin/controls/button_geometry.h"
#include "skin/controls/control_subclass_win.h"
#include "ui/tooltip_relay_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

using control_subclass::RecordOf;

// Stored in ButtonSkin::kind. PaintButtonKind paints nothing for a value it has no case for, such
// as 2.
constexpr int kKindPush = 0, kKindImage = 1, kKindFourImages = 3, kKindRadio = 4, kKindCheckBox = 5;

bool IsGlyphKind(int kind) { return kind == kKindRadio || kind == kKindCheckBox; }

}  // namespace

// The font is read from its LOGFONT: the drawing layer's conversion of a
// GDI font reports Wine's metrics of the substituted face (a -12 宋体 comes
// back as 14 and bold there), where Windows reports 12 and regular.
void ReadButtonFont(HWND button, ButtonSkin& record) {
  auto font = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
  LOGFONTW logFont{};
  // WM_GETFONT answers null while a control uses the system font.
  if (!font || GetObjectW(font, sizeof logFont, &logFont) != sizeof logFont) return;  // keeps 宋体 12
  if (logFont.lfFaceName[0]) record.fontName = FromWideText(logFont.lfFaceName, CP_UTF8);
  // A negative height asks for a character height and a positive one for a cell height; only the
  // size is kept, so -12 gives 12. Zero means "default" and leaves the record's size alone.
  if (logFont.lfHeight != 0) record.fontSize = static_cast<float>(logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight);
  record.fontStyle = (logFont.lfWeight >= FW_BOLD ? Gdiplus::FontStyleBold : 0) |
                     (logFont.lfItalic ? Gdiplus::FontStyleItalic : 0) |
                     (logFont.lfUnderline ? Gdiplus::FontStyleUnderline : 0) |
                     (logFont.lfStrikeOut ? Gdiplus::FontStyleStrikeout : 0);
}

namespace {

ButtonSkin NewRecord(HWND button, int kind, HWND parent) {
  ButtonSkin record;
  record.window = button;
  record.kind = kind;
  // A snapshot: later changes reach the record through WM_SETTEXT in ButtonSkinProc.
  record.text = FromWideText(control_subclass::WindowTextOf(button), CP_UTF8);
  ReadButtonFont(button, record);
  if (IsGlyphKind(kind)) {
    record.checked = static_cast<int>(SendMessageW(button, BM_GETCHECK, 0, 0));
    record.parent = parent;
  }
  return record;
}

// Appends a record for every direct child button of `parent` of one of the
// wanted kinds, and subclasses it.
template <typename Wanted>
void AttachButtons(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children, Wanted wanted) {
  if (!engine.Settings().childSkinning) return;
  for (HWND child : children) {
    WindowSkin* skin = engine.Windows().At(windowNumber);
    if (!skin) return;
    if (!control_subclass::ClassIs(child, L"Button")) continue;
    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    const int kind = wanted(ButtonSkinKindOf(static_cast<unsigned long>(style)));
    if (kind < 0 || control_subclass::Contains(skin->buttons, child)) continue;
    control_subclass::Adopt(*skin, &WindowSkin::buttons, windowNumber, child, NewRecord(child, kind, parent),
                            ButtonSkinProc);
    if (kind == kKindPush) {
      SetWindowLongPtrW(child, GWL_STYLE, style | static_cast<LONG_PTR>(kOwnerDrawStyle));
      InvalidateRect(child, nullptr, FALSE);
    }
  }
}

// Each control list has its own numbering, so number 3 can be a button or a combo box: kind and
// number must both match.
bool IsHot(const WindowSkin& skin, int entry) {
  return skin.hotControlKind == kHotKindButton && skin.hotControlNumber == entry;
}

// The state a repaint outside WM_DRAWITEM shows: pushed, disabled, focused.
UINT CurrentState(HWND button, const ButtonSkin& record) {
  UINT state = 0;
  if (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED) state |= kButtonPressed;
  if (!IsWindowEnabled(button)) state |= kButtonDisabled;
  if (record.focused || GetFocus() == button) state |= kButtonFocused;
  return state;
}

UINT FocusState(HWND button) { return GetFocus() == button ? kButtonFocused : 0; }

// Under this property a button keeps its 1-based position in WindowSkin::buttons; the number of
// the window it belongs to is under kOwnerNumber.
int EntryOf(HWND button) { return static_cast<int>(skin_prop::Number(button, skin_prop::kWindowNumber)); }

// Check boxes and radio buttons draw themselves on these messages (on
// Windows and under Wine alike) right through any subclass: our picture
// goes back over theirs at once.
bool NativeDrawsOn(UINT message) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case BM_SETSTATE:
    case WM_LBUTTONUP:
    case WM_KEYUP:
    case WM_UPDATEUISTATE:
      return true;
    default:
      return false;
  }
}

LRESULT OnGlyphPaint(SkinEngine& engine, HWND button, bool hot) {
  PAINTSTRUCT paint{};
  BeginPaint(button, &paint);
  EndPaint(button, &paint);
  RepaintButton(engine, button, IsWindowEnabled(button) ? FocusState(button) : kButtonDisabled, hot);
  return DefWindowProcW(button, WM_PAINT, 0, 0);
}

void OnMouseMove(SkinEngine& engine, HWND button, WindowSkin& skin, const ButtonSkin& record) {
  // WM_MOUSELEAVE comes only on request and once per request, so each move asks for it.
  control_subclass::TrackLeave(button);
  const int entry = EntryOf(button);
  skin.controlUnderMouse = entry;
  if (!ButtonBecomesHot({skin.hotControlKind, skin.hotControlNumber, skin.hotEditParent}, entry)) return;
  const UINT state = CurrentState(button, record);
  skin.hotControlNumber = entry;
  skin.hotControlKind = kHotKindButton;
  RepaintButton(engine, button, state, true);
}

}  // namespace

LRESULT CALLBACK ButtonSkinProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinEngine* engine = SkinEngine::Current();
  control_subclass::Place place;
  ButtonSkin* record = engine ? RecordOf(*engine, button, &WindowSkin::buttons, &place) : nullptr;
  WindowSkin* skin = place.skin;
  if (message == WM_NCDESTROY) return control_subclass::Release(record, button, message, wParam, lParam);
  if (!record) return control_subclass::PassOn(button, message, wParam, lParam);
  RelayMouseToTooltip(record->tooltip, button, message, wParam, lParam);
  const bool glyph = IsGlyphKind(record->kind);

  switch (message) {
    case WM_MOVE:
      InvalidateRect(button, nullptr, TRUE);
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      record->focused = message == WM_SETFOCUS;
      break;
    case WM_SETTEXT:
      if (lParam) record->text = FromWideText(reinterpret_cast<const wchar_t*>(lParam), CP_UTF8);
      break;
    case WM_PAINT:
      if (glyph) return OnGlyphPaint(*engine, button, IsHot(*skin, EntryOf(button)));
      break;
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, control_subclass::TextColourOf(button));
      return 1;
    }
    case WM_NCPAINT:
      return 1;
    case WM_KEYDOWN:
    case BM_SETCHECK:
    case WM_LBUTTONDOWN:
      if (glyph && (message != WM_KEYDOWN || wParam == VK_SPACE)) {
        const int entry = EntryOf(button);
        const UINT state = (record->kind == kKindRadio ? kButtonPressed : 0) | FocusState(button);
        const LRESULT result = control_subclass::PassOn(button, message, wParam, lParam);
        skin = engine->Windows().At(static_cast<int>(skin_prop::Number(button, skin_prop::kOwnerNumber)));
        RepaintButton(*engine, button, state, skin && IsHot(*skin, entry));
        return result;
      }
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(*engine, button, *skin, *record);
      break;
    case WM_LBUTTONUP:
      skin->hotControlNumber = 0;
      break;
    case WM_LBUTTONDBLCLK:
      return 0;
    case WM_MOUSELEAVE:
      skin->hotControlNumber = 0;
      RepaintButton(*engine, button, record->focused ? kButtonFocused : 0, false);
      break;
    default:
      break;
  }
  if (!glyph || !NativeDrawsOn(message)) return control_subclass::PassOn(button, message, wParam, lParam);
  const int entry = EntryOf(button);
  const LRESULT result = control_subclass::PassOn(button, message, wParam, lParam);
  if (IsWindow(button) && IsWindowVisible(button)) {
    skin = engine->Windows().At(static_cast<int>(skin_prop::Number(button, skin_prop::kOwnerNumber)));
    if (ButtonSkin* current = RecordOf(*engine, button, &WindowSkin::buttons)) {
      RepaintButton(*engine, button, CurrentState(button, *current), skin && IsHot(*skin, entry));
    }
  }
  return result;
}

void AttachPushButtons(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children) {
  AttachButtons(engine, windowNumber, parent, children,
                [](ButtonSkinKind kind) { return kind == ButtonSkinKind::Push ? kKindPush : -1; });
}

void AttachCheckAndRadio(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children) {
  AttachButtons(engine, windowNumber, parent, children, [](ButtonSkinKind kind) {
    if (kind == ButtonSkinKind::CheckBox) return kKindCheckBox;
    if (kind == ButtonSkinKind::Radio) return kKindRadio;
    return -1;
  });
}

void PaintButton(SkinEngine& engine, int windowNumber, const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON || !item.hwndItem) return;
  const int entry = EntryOf(item.hwndItem);
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin || entry < 1 || entry > static_cast<int>(skin->buttons.size())) return;
  const ButtonSkin& record = skin->buttons[static_cast<std::size_t>(entry) - 1];
  // Guards against an entry number that now belongs to another button's record.
  if (record.window != item.hwndItem) return;
  if (record.kind != kKindPush && record.kind != kKindImage && record.kind != kKindFourImages) return;
  // Drops the bits the painters do not use: 49 (selected 1, focus 16, default 32) becomes 17, or
  // 81 once hot adds 64.
  UINT state = item.itemState & (kButtonPressed | kButtonDisabled | kButtonFocused | kButtonHot);
  // The system never reports hot for owner-drawn buttons: the skin knows.
  if (IsHot(*skin, entry)) state |= kButtonHot;
  PaintButtonKind(engine, record, state, item.hDC, item.rcItem);
}

void RepaintButton(SkinEngine& engine, HWND button, UINT state, bool hot) {
  ButtonSkin* record = RecordOf(engine, button, &WindowSkin::buttons);
  if (!record) return;
  // Read at each repaint, so the mark follows the control even when no message announced the
  // change.
  if (IsGlyphKind(record->kind)) record->checked = static_cast<int>(SendMessageW(button, BM_GETCHECK, 0, 0));
  if (hot) state |= kButtonHot;
  HDC dc = GetDC(button);
  if (!dc) return;
  RECT client{};
  GetClientRect(button, &client);
  PaintButtonKind(engine, *record, state, dc, client);
  ReleaseDC(button, dc);
}

void PaintButtonKind(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target, const RECT& area) {
  switch (record.kind) {
    case kKindPush: PaintPushButton(engine, record, state, target, area); break;
    case kKindImage: PaintImageButton(engine, record, state, target, area); break;
    case kKindFourImages: PaintFourImageButton(engine, record, state, target, area); break;
    case kKindRadio: PaintRadioButton(engine, record, state, target, area); break;
    case kKindCheckBox: PaintCheckBox(engine, record, state, target, area); break;
    default: break;
  }
}

}  // namespace norvak
