#include "gfx/gfx_win.h"
#include "skin/control_background_win.h"
#include "skin/controls/button_geometry.h"
#include "skin/controls/control_subclass_win.h"
#include "skin/controls/edit_combo_geometry.h"
#include "skin/controls/edit_combo_skin_win.h"
#include "skin/controls/focus_ring_win.h"

namespace norvak {

namespace {

using control_subclass::RecordOf;

// Tests the style bits alone, so a bar that is present but hidden counts too.
bool HasScrollBar(HWND edit) { return (GetWindowLongPtrW(edit, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) != 0; }

// The scroll bar's rectangle in screen coordinates, empty when it is hidden.
RECT ScrollBarRect(HWND edit, LONG which) {
  // A missing style ends the search early. The empty result has zero width and height, so
  // PaintEditFrameTo adds nothing for it and OnNcPaint skips it.
  const LONG_PTR style = GetWindowLongPtrW(edit, GWL_STYLE);
  if (!(style & (which == static_cast<LONG>(OBJID_VSCROLL) ? WS_VSCROLL : WS_HSCROLL))) return {};
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(edit, which, &info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return {};
  return info.rcScrollBar;
}

void DeleteAnsweredBrush(HWND edit) {
  if (auto brush = skin_prop::GetHandle<HBRUSH>(edit, skin_prop::kAnsweredBrush)) DeleteObject(brush);
  if (auto bitmap = skin_prop::GetHandle<HBITMAP>(edit, skin_prop::kAnsweredBitmap)) DeleteObject(bitmap);
  skin_prop::Remove(edit, skin_prop::kAnsweredBrush);
  skin_prop::Remove(edit, skin_prop::kAnsweredBitmap);
}

bool IsHotEdit(const WindowSkin& skin, HWND edit) {
  // The number alone is not enough: other kinds of control are numbered in arrays of their own.
  // Entries start at 1, so a hot number of 0 matches no attached edit.
  return skin.hotControlKind == kHotKindEdit &&
         skin.hotControlNumber == static_cast<int>(skin_prop::Number(edit, skin_prop::kWindowNumber)) &&
         skin.hotEditParent == GetParent(edit);
}

// Only the frame is ours: the scroll bars, when there are any, are still
// drawn by the system, clipped to their own rectangles.
LRESULT OnNcPaint(SkinEngine& engine, HWND edit) {
  PaintEditFrame(engine, edit, std::nullopt, std::nullopt);
  if (!HasScrollBar(edit)) return 0;
  // Starts empty and collects the visible bars. WM_NCPAINT takes its region in screen coordinates,
  // which is what rcScrollBar holds, so nothing is converted.
  HRGN bars = CreateRectRgn(0, 0, 0, 0);
  for (LONG which : {static_cast<LONG>(OBJID_HSCROLL), static_cast<LONG>(OBJID_VSCROLL)}) {
    const RECT bar = ScrollBarRect(edit, which);
    if (IsRectEmpty(&bar)) continue;
    HRGN part = CreateRectRgnIndirect(&bar);
    CombineRgn(bars, bars, part, RGN_OR);
    DeleteObject(part);
  }
  const LRESULT result = DefWindowProcW(edit, WM_NCPAINT, reinterpret_cast<WPARAM>(bars), 0);
  DeleteObject(bars);
  return result;
}

void OnMouseMove(SkinEngine& engine, HWND edit, WindowSkin& skin, const EditSkin& record) {
  // A leave request is used up by the WM_MOUSELEAVE it brings, so it is renewed with each move.
  control_subclass::TrackLeave(edit);
  const int entry = static_cast<int>(skin_prop::Number(edit, skin_prop::kWindowNumber));
  skin.controlUnderMouse = entry;
  HWND parent = GetParent(edit);
  if (EditBecomesHot({skin.hotControlKind, skin.hotControlNumber, skin.hotEditParent}, entry, parent)) {
    skin.hotControlNumber = entry;
    skin.hotControlKind = kHotKindEdit;
    skin.hotEditParent = parent;
    PaintEditFrame(engine, edit, std::nullopt, true);
  }
  // Dragging with the button down can change the selection, so the client area is drawn afresh as
  // the mouse moves.
  if (record.mouseDown && !HasScrollBar(edit)) InvalidateRect(edit, nullptr, TRUE);
}

LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinEngine* engine = SkinEngine::Current();
  control_subclass::Place place;
  EditSkin* record = engine ? RecordOf(*engine, edit, &WindowSkin::edits, &place) : nullptr;
  WindowSkin* skin = place.skin;
  // Tested before the missing-record return, so the control gets its procedure back even when the
  // engine or the record is gone.
  if (message == WM_NCDESTROY) return control_subclass::Release(record, edit, message, wParam, lParam);
  if (!record) return control_subclass::PassOn(edit, message, wParam, lParam);
  const bool veil = engine->Settings().veilGiven != 0;

  switch (message) {
    case WM_DESTROY:
      // Release removes only the three subclass properties; the brush and bitmap have to go here,
      // while the control still carries theirs.
      DeleteAnsweredBrush(edit);
      break;
    case WM_MOVE:
      // The picture behind the edit depends on where the edit lies, so a move makes the drawn
      // background stale.
      if (veil) InvalidateRect(edit, nullptr, TRUE);
      break;
    case WM_SETFOCUS: {
      // Set before the message is passed on, so a frame painted during that call already looks
      // focused. Returning the result directly keeps the message from being passed on twice.
      record->focused = 1;
      // The system does not repaint the frame on focus: show it now.
      const LRESULT result = control_subclass::PassOn(edit, message, wParam, lParam);
      PaintEditFrame(*engine, edit, std::nullopt, std::nullopt);
      return result;
    }
    case WM_KILLFOCUS:
      record->focused = 0;
      // An edit inside a combo box only gets its frame redrawn as unfocused; other edits have the
      // whole client area invalidated.
      if (!control_subclass::ClassIs(GetParent(edit), L"ComboBox")) {
        InvalidateRect(edit, nullptr, TRUE);
      } else {
        PaintEditFrame(*engine, edit, false, std::nullopt);
      }
      break;
    case WM_PAINT:
      PaintEditFrame(*engine, edit, std::nullopt, std::nullopt);
      break;
    case WM_ERASEBKGND:
      if (!veil) break;
      // Transparent mode lets the text be drawn over the picture, and returning 1 reports the
      // background as erased, so the replaced procedure does not paint over it.
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      PaintVeiledEditBackground(*engine, edit, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_NCPAINT:
      return OnNcPaint(*engine, edit);
    case WM_KEYDOWN:
      if (veil && !HasScrollBar(edit)) InvalidateRect(edit, nullptr, TRUE);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
      // Scrolling can shift pixels already drawn, and the picture would travel with the text; a
      // full redraw puts it back in place.
      if (veil) InvalidateRect(edit, nullptr, TRUE);
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(*engine, edit, *skin, *record);
      break;
    case WM_LBUTTONDOWN:
      record->mouseDown = 1;
      if (veil && !HasScrollBar(edit)) InvalidateRect(edit, nullptr, TRUE);
      break;
    case WM_LBUTTONUP:
      record->mouseDown = 0;
      break;
    case WM_MOUSELEAVE:
      // Cleared before painting, so later paints that ask IsHotEdit also see the edit as not hot.
      skin->hotControlNumber = 0;
      PaintEditFrame(*engine, edit, record->focused != 0, false);
      break;
    default:
      break;
  }
  return control_subclass::PassOn(edit, message, wParam, lParam);
}

}  // namespace

// Shared with the combo boxes, which attach the Edit inside them.
void AttachOneEdit(SkinEngine& engine, int windowNumber, HWND edit) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  // A second attach would store EditProc as its own replaced procedure, and PassOn would then call
  // it without end.
  if (!skin || control_subclass::Contains(skin->edits, edit)) return;
  skin_prop::SetNumber(edit, skin_prop::kTextColour, 0);
  control_subclass::Adopt(*skin, &WindowSkin::edits, windowNumber, edit, EditSkin{}, EditProc);
}

void AttachEdits(SkinEngine& engine, int windowNumber, HWND, std::span<const HWND> children) {
  if (!engine.Settings().childSkinning) return;
  for (HWND child : children) {
    if (control_subclass::ClassIs(child, L"Edit")) AttachOneEdit(engine, windowNumber, child);
  }
}

void PaintEditFrame(SkinEngine& engine, HWND edit, std::optional<bool> focused, std::optional<bool> hot) {
  control_subclass::Place place;
  EditSkin* record = RecordOf(engine, edit, &WindowSkin::edits, &place);
  if (!record) return;
  WindowSkin* skin = place.skin;
  // The record's hot flag is never set; the window knows which edit is hot.
  const bool isHot = hot.value_or(IsHotEdit(*skin, edit));
  const bool isFocused = focused.value_or(record->focused != 0);
  // The window DC also covers the border, which a client DC would clip away.
  HDC dc = GetWindowDC(edit);
  if (!dc) return;
  PaintEditFrameTo(engine, edit, isFocused, isHot, dc);
  ReleaseDC(edit, dc);
}

void PaintEditFrameTo(SkinEngine& engine, HWND edit, bool focused, bool hot, HDC target) {
  RECT window{}, client{};
  GetWindowRect(edit, &window);
  GetClientRect(edit, &client);
  const int width = window.right - window.left, height = window.bottom - window.top;
  const RECT vertical = ScrollBarRect(edit, static_cast<LONG>(OBJID_VSCROLL));
  const RECT horizontal = ScrollBarRect(edit, static_cast<LONG>(OBJID_HSCROLL));
  const IntBox inner = EditInnerArea(width, height, client.right, client.bottom, vertical.right - vertical.left,
                                     horizontal.bottom - horizontal.top);
  RegisteredDc dc = engine.ComposeBackground(edit, {0, 0, width, height});
  if (!dc) return;
  {
    GfxGraphics surface;
    if (!surface.Create(dc.Get())) return;
    surface.SetClipRectI(0, 0, width, height);
    surface.SetClipRectI(inner.x, inner.y, inner.width, inner.height, Gdiplus::CombineModeXor);
    const bool system = engine.SystemLook();
    const int veil = engine.Settings().veilGiven ? engine.Settings().veilOpacity : 255;
    surface.FillRectangleI(GfxSolidBrush(ToArgb(system ? engine.Inks().window : 0xFFFFFF, veil)), 0, 0, width, height);
    const FrameOutline outline = EditFrameOutline(width, height, focused, hot);
    // The system's look draws the outline opaque, in the window's text colour.
    const COLORREF plain = system ? engine.Inks().windowText : 0x000000;
    const COLORREF ink = outline.ink == FrameInk::Accent ? engine.Settings().accentColour : plain;
    GfxPen pen;
    if (pen.Create(ToArgb(ink, system ? 255 : outline.alpha), outline.penWidth)) {
      surface.DrawRectangle(pen, outline.rect.x, outline.rect.y, outline.rect.width, outline.rect.height);
    }
    if (outline.focusRing) DrawFocusRing(surface, {0, 0, width, height}, 0, FocusInksOf(engine));
  }
  const int saved = SaveDC(target);
  ExcludeClipRect(target, inner.x, inner.y, inner.x + inner.width, inner.y + inner.height);
  BitBlt(target, 0, 0, width, height, dc.Get(), 0, 0, SRCCOPY);
  RestoreDC(target, saved);
}

void PaintVeiledEditBackground(SkinEngine& engine, HWND edit, HDC target) {
  const RECT area = ClientInWindowRect(edit);
  RegisteredDc dc = engine.ComposeBackground(edit, area);
  if (!dc) return;
  const int width = area.right - area.left, height = area.bottom - area.top;
  {
    GfxGraphics surface;
    if (!surface.Create(dc.Get())) return;
    surface.FillRectangleI(GfxSolidBrush(ToArgb(0xFFFFFF, engine.Settings().veilOpacity)), 0, 0, width, height);
  }
  // A given target starts at the client's corner, so the copy goes to (0, 0). The window DC starts
  // at the window's corner, so there it is shifted by the area's left and top.
  if (target) {
    BitBlt(target, 0, 0, width, height, dc.Get(), 0, 0, SRCCOPY);
    return;
  }
  HDC windowDc = GetWindowDC(edit);
  if (!windowDc) return;
  BitBlt(windowDc, area.left, area.top, width, height, dc.Get(), 0, 0, SRCCOPY);
  ReleaseDC(edit, windowDc);
}

}  // namespace norvak
