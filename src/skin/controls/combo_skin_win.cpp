#include <cmath>

#include "app/resource_bytes_win.h"
#include "gfx/gfx_win.h"
#include "resources/resource_ids.h"
#include "skin/controls/button_geometry.h"
#include "skin/controls/control_subclass_win.h"
#include "skin/controls/edit_combo_geometry.h"
#include "skin/controls/edit_combo_skin_win.h"
#include "skin/controls/focus_ring_win.h"
#include "skin/controls/paint_helpers_win.h"
#include "ui/window_dpi_win.h"

namespace norvak {

namespace {

using control_subclass::RecordOf;

constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0x000000;

// Null for a drop-down list, which has no Edit child.
HWND EditInside(HWND combo) { return FindWindowExW(combo, nullptr, L"Edit", nullptr); }

bool IsHotCombo(const WindowSkin& skin, HWND combo) {
  return skin.hotControlKind == kHotKindCombo &&
         skin.hotControlNumber == static_cast<int>(skin_prop::Number(combo, skin_prop::kWindowNumber));
}

void CopySelectionIntoText(HWND combo) {
  const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL gives -1 when nothing is selected; the text then stays as it is.
  if (selected < 0) return;
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  if (length < 0) return;
  // The reported length leaves out the terminator that CB_GETLBTEXT writes: 5 characters need a
  // buffer of 6, cut back to 5 afterwards.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  SendMessageW(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The veil brush the window procedure gives stand-alone edits, for the Edit
// of this combo box (whose colour messages come here, not to the window).
LRESULT VeilBrushFor(SkinEngine& engine, HWND edit, HDC dc) {
  SetTextColor(dc, control_subclass::TextColourOf(edit));
  SetBkMode(dc, TRANSPARENT);
  if (auto brush = skin_prop::GetHandle<HBRUSH>(edit, skin_prop::kAnsweredBrush)) DeleteObject(brush);
  if (auto bitmap = skin_prop::GetHandle<HBITMAP>(edit, skin_prop::kAnsweredBitmap)) DeleteObject(bitmap);
  skin_prop::Remove(edit, skin_prop::kAnsweredBrush);
  skin_prop::Remove(edit, skin_prop::kAnsweredBitmap);
  HBITMAP bitmap = engine.VeilBitmap(edit);
  HBRUSH brush = bitmap ? CreatePatternBrush(bitmap) : nullptr;
  if (!brush) {
    if (bitmap) DeleteObject(bitmap);
    return 0;
  }
  skin_prop::SetHandle(edit, skin_prop::kAnsweredBrush, brush);
  skin_prop::SetHandle(edit, skin_prop::kAnsweredBitmap, bitmap);
  return reinterpret_cast<LRESULT>(brush);
}

// An empty hot or focused means "as stored"; a value overrides the stored state for this paint
// only.
void PaintNow(SkinEngine& engine, HWND combo, std::optional<bool> hot, std::optional<bool> focused) {
  PaintCombo(engine, static_cast<int>(skin_prop::Number(combo, skin_prop::kOwnerNumber)),
             static_cast<int>(skin_prop::Number(combo, skin_prop::kWindowNumber)), hot, focused);
}

LRESULT OnPaint(SkinEngine& engine, HWND combo) {
  PAINTSTRUCT paint{};
  // Only validates the update region: PaintCombo draws through its own window DC. The native
  // procedure never gets WM_PAINT, so it cannot draw its own box over ours.
  BeginPaint(combo, &paint);
  PaintNow(engine, combo, std::nullopt, std::nullopt);
  EndPaint(combo, &paint);
  return DefWindowProcW(combo, WM_PAINT, 0, 0);
}

void OnMouseMove(SkinEngine& engine, HWND combo, WindowSkin& skin) {
  control_subclass::TrackLeave(combo);
  const int entry = static_cast<int>(skin_prop::Number(combo, skin_prop::kWindowNumber));
  skin.controlUnderMouse = entry;
  // Must be asked before the two hot fields are overwritten, as it compares the entry with their
  // old values. The fields are set on each move, but painting happens only on entry.
  const bool enters = ComboBecomesHot({skin.hotControlKind, skin.hotControlNumber, skin.hotEditParent}, entry);
  skin.hotControlNumber = entry;
  skin.hotControlKind = kHotKindCombo;
  if (enters) PaintNow(engine, combo, true, std::nullopt);
}

bool EditRepaintCode(int code) { return code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE || code == EN_UPDATE; }

LRESULT CALLBACK ComboProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinEngine* engine = SkinEngine::Current();
  control_subclass::Place place;
  ComboSkin* record = engine ? RecordOf(*engine, combo, &WindowSkin::combos, &place) : nullptr;
  WindowSkin* skin = place.skin;
  if (message == WM_NCDESTROY) return control_subclass::Release(record, combo, message, wParam, lParam);
  if (!record) return control_subclass::PassOn(combo, message, wParam, lParam);
  const SkinSettings& settings = engine->Settings();

  switch (message) {
    case WM_MOVE:
      PaintNow(*engine, combo, std::nullopt, std::nullopt);
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // The ring goes on and off at once, after the system drew its own focus look.
      record->focused = message == WM_SETFOCUS;
      const LRESULT result = control_subclass::PassOn(combo, message, wParam, lParam);
      if (IsWindow(combo)) PaintNow(*engine, combo, std::nullopt, message == WM_SETFOCUS);
      return result;
    }
    case WM_SETTEXT:
      if (HWND edit = EditInside(combo)) InvalidateRect(edit, nullptr, TRUE);
      break;
    case WM_PAINT:
      return OnPaint(*engine, combo);
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return 1;
    case WM_NCPAINT:
      // A combo box has no frame of its own to keep: everything is painted here.
      PaintNow(*engine, combo, std::nullopt, std::nullopt);
      return 0;
    case WM_COMMAND: {
      HWND from = reinterpret_cast<HWND>(lParam);
      if (settings.veilGiven && settings.childSkinning && from && from == EditInside(combo) &&
          EditRepaintCode(HIWORD(wParam))) {
        InvalidateRect(from, nullptr, TRUE);
      }
      break;
    }
    case WM_CTLCOLOREDIT:
      if (settings.veilGiven) {
        if (LRESULT brush = VeilBrushFor(*engine, reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
          return brush;
        }
      }
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(*engine, combo, *skin);
      break;
    case WM_MOUSELEAVE:
      PaintNow(*engine, combo, false, std::nullopt);
      skin->hotControlNumber = 0;
      break;
    default:
      break;
  }
  return control_subclass::PassOn(combo, message, wParam, lParam);
}

// The children a paint must not cover: the Edit of a drop-down combo box
// and the list of a simple one (a list inset by 2 keeps its frame ours).
void ExcludeChildren(HWND combo, HDC target) {
  RECT frame{};
  GetWindowRect(combo, &frame);
  for (HWND child = GetWindow(combo, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT rect{};
    GetWindowRect(child, &rect);
    // Turns screen coordinates into those of the window DC: with the combo box at (100, 200), a
    // child at (103, 204) starts at (3, 4).
    OffsetRect(&rect, -frame.left, -frame.top);
    if (control_subclass::ClassIs(child, L"ComboLBox")) InflateRect(&rect, -2, -2);
    ExcludeClipRect(target, rect.left, rect.top, rect.right, rect.bottom);
  }
}

// The system's look of the drop button: the button face, framed, with a
// triangle in the button's text colour (the arrow picture is black).
void PaintSystemDropButton(GfxGraphics& surface, float x, float w, float h, bool hot, const SystemInks& inks) {
  surface.FillRectangle(GfxSolidBrush(ToArgb(inks.face)), x, 2, w - 1, h - 5);
  GfxPen frame;
  if (frame.Create(ToArgb(hot ? inks.highlight : inks.faceText))) surface.DrawRectangle(frame, x, 2, w - 1, h - 5);
  const float side = std::floor(w / 3), left = std::floor(x + (w - side) / 2), top = std::floor(h / 2 - side / 4);
  GfxPath arrow;
  if (!arrow.Create()) return;
  arrow.AddLine(left, top, left + side, top);
  arrow.AddLine(left + side, top, left + side / 2, top + side / 2);
  arrow.CloseFigure();
  surface.FillPath(GfxSolidBrush(ToArgb(inks.faceText)), arrow);
}

void PaintDropButton(SkinEngine& engine, GfxGraphics& surface, const ComboLayout& layout, int height, bool hot,
                     int dpi) {
  const COLORREF accent = engine.Settings().accentColour;
  const float x = static_cast<float>(layout.buttonX), w = static_cast<float>(layout.buttonWidth);
  const float h = static_cast<float>(height);
  if (engine.SystemLook()) {
    PaintSystemDropButton(surface, x, w, h, hot, engine.Inks());
    return;
  }
  GfxPath outline, face;
  if (paint::RoundRect(outline, x, 2, w - 1, h - 5, 4)) {
    paint::Stroke(surface, outline, hot ? ToArgb(accent, 200) : ToArgb(kBlack, 80));
  }
  if (paint::RoundRect(face, x + 1, 3, w - 2, h - 6, 1)) {
    paint::FillVertical(surface, face, x + 1, 3, w - 2, h - 6, hot ? ToArgb(kWhite, 100) : ToArgb(accent, 30),
                        hot ? ToArgb(accent, 150) : ToArgb(accent, 100));
  }
  if (const GfxBitmap* arrow = engine.Images().Get(GlyphBytes(IDR_COMBO_ARROW_PNG, dpi))) {
    const float aw = static_cast<float>(arrow->GetWidth()), ah = static_cast<float>(arrow->GetHeight());
    surface.DrawImageRect(*arrow, std::floor(x + (w - aw) / 2), std::floor(2 + (h - 4 - ah) / 2), aw, ah);
  }
}

}  // namespace

void AttachCombos(SkinEngine& engine, int windowNumber, HWND, std::span<const HWND> children) {
  if (!engine.Settings().childSkinning) return;
  for (HWND child : children) {
    WindowSkin* skin = engine.Windows().At(windowNumber);
    if (!skin) return;
    if (!control_subclass::ClassIs(child, L"ComboBox") || control_subclass::Contains(skin->combos, child)) continue;
    CopySelectionIntoText(child);
    control_subclass::Adopt(*skin, &WindowSkin::combos, windowNumber, child, ComboSkin{}, ComboProc);
    HWND edit = EditInside(child);
    if (edit && engine.Settings().veilGiven) AttachOneEdit(engine, windowNumber, edit);
  }
}

void PaintCombo(SkinEngine& engine, int windowNumber, int entryNumber, std::optional<bool> hot,
                std::optional<bool> focused) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  // Entries are 1-based: entry 3 is combos[2], and 0 is refused.
  if (!skin || entryNumber < 1 || entryNumber > static_cast<int>(skin->combos.size())) return;
  const ComboSkin& record = skin->combos[static_cast<std::size_t>(entryNumber) - 1];
  if (!record.window) return;
  const bool isHot = hot.value_or(IsHotCombo(*skin, record.window));
  const bool isFocused = focused.value_or(record.focused != 0);
  // A window DC starts at the outer corner, matching the GetWindowRect sizes used by PaintComboTo
  // and ExcludeChildren.
  HDC dc = GetWindowDC(record.window);
  if (!dc) return;
  PaintComboTo(engine, record.window, isHot, isFocused, dc);
  ReleaseDC(record.window, dc);
}

void PaintComboTo(SkinEngine& engine, HWND combo, bool hot, bool focused, HDC target) {
  RECT frame{};
  GetWindowRect(combo, &frame);
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const DisplayScale scale = WindowScale(combo);
  const ComboLayout layout = ComboLayoutOf(static_cast<unsigned long>(GetWindowLongPtrW(combo, GWL_STYLE)), width,
                                           height, scale);
  RegisteredDc dc = engine.ComposeBackground(combo, {0, 0, width, height});
  if (!dc) return;
  const SkinSettings& settings = engine.Settings();
  {
    GfxGraphics surface;
    if (!surface.Create(dc.Get())) return;
    const bool system = engine.SystemLook();
    const SystemInks& inks = engine.Inks();
    surface.FillRectangleI(
        GfxSolidBrush(ToArgb(system ? inks.window : kWhite, settings.veilGiven ? settings.veilOpacity : 255)), 0, 0,
        width, height);
    GfxPen pen;
    const Gdiplus::ARGB plain = system ? ToArgb(inks.windowText) : ToArgb(kBlack, 80);
    if (pen.Create(hot ? ToArgb(settings.accentColour, system ? 255 : 200) : plain)) {
      surface.DrawRectangleI(pen, 0, 0, width - 1, height - 1);
    }
    if (focused) DrawFocusRing(surface, {0, 0, width, height}, 0, FocusInksOf(engine));
    surface.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    if (layout.hasDropButton) PaintDropButton(engine, surface, layout, height, hot, WindowDpi(combo));
    if (layout.isDropDownList) {
      GfxFont font;
      if (paint::MakeFont(font, "宋体", scale.Px(12.0f), Gdiplus::FontStyleRegular)) {
        paint::Text(surface, control_subclass::WindowTextOf(combo), font, control_subclass::TextColourOf(combo),
                    {layout.text.x, layout.text.y, layout.text.width, layout.text.height}, Gdiplus::StringAlignmentNear,
                    Gdiplus::StringAlignmentNear);
      }
    }
  }
  const int saved = SaveDC(target);
  ExcludeChildren(combo, target);
  BitBlt(target, 0, 0, width, height, dc.Get(), 0, 0, SRCCOPY);
  RestoreDC(target, saved);
}

}  // namespace norvak
