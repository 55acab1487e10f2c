#include "skin/controls/panel_skin_win.h"

#include "gfx/gfx_win.h"
#include "skin/child_skinning_win.h"
#include "skin/controls/composite_geometry.h"
#include "skin/controls/header_skin_win.h"
#include "skin/controls/list_skin_win.h"
#include "skin/controls/control_subclass_win.h"
#include "skin/dc_without_children_win.h"

namespace norvak {

namespace {

using control_subclass::RecordOf;

bool IsGroupBox(HWND window) {
  return control_subclass::ClassIs(window, L"Button") && (GetWindowLongPtrW(window, GWL_STYLE) & 0x4);
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // One character more than the text, for the terminator GetWindowTextW writes. The length is an
  // upper bound, so the string is then cut to the count really copied: a caption of 7 letters gets
  // a buffer of 8 and ends as 7.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

// The outline runs along x + width and y + height themselves, so callers pass one less than the
// size they want to cover: in a panel 100 wide, x 0 and width 99 put the right edge on the last
// column.
void StrokeRoundRect(GfxGraphics& surface, float x, float y, float width, float height, float radius,
                     Gdiplus::ARGB colour) {
  GfxPath path;
  path.Create();
  RoundRectPath(path, x, y, width, height, radius);
  GfxPen pen;
  pen.Create(colour);
  surface.DrawPath(pen, path);
}

void PaintGroupBox(HWND panel, const PanelSkin& record, HDC buffer, int w, int h) {
  GfxGraphics surface;
  if (!surface.Create(buffer)) return;
  const std::wstring caption = WindowText(panel);
  const int textWidth = caption.empty() ? 0
                                        : MeasureTextWidth(caption, record.fontName,
                                                           static_cast<float>(record.fontSize), record.fontStyle);
  const int captionX = GroupCaptionX(static_cast<long>(GetWindowLongPtrW(panel, GWL_STYLE)), w, textWidth);
  const Gdiplus::RectF captionRect{static_cast<float>(captionX), 1, static_cast<float>(textWidth),
                                   static_cast<float>(record.fontSize + 3)};
  // The frame stops at the caption: what lies behind the box shows there.
  if (!caption.empty()) surface.SetClipRect(captionRect.X, captionRect.Y, captionRect.Width, captionRect.Height,
                                            Gdiplus::CombineModeExclude);
  const SkinEngine* engine = SkinEngine::Current();
  if (engine && engine->SystemLook()) {
    StrokeRoundRect(surface, 0, 5, static_cast<float>(w - 1), static_cast<float>(h - 6), 5,
                    ToArgb(engine->Inks().windowText));
  } else {
    StrokeRoundRect(surface, 0, 5, static_cast<float>(w - 1), static_cast<float>(h - 6), 5, ToArgb(0x000000, 40));
    StrokeRoundRect(surface, 1, 6, static_cast<float>(w - 3), static_cast<float>(h - 8), 3, ToArgb(0xFFFFFF, 90));
  }
  surface.ResetClip();
  if (caption.empty()) return;
  GfxFont font;
  if (!font.Create(record.fontName, static_cast<float>(record.fontSize), record.fontStyle, Gdiplus::UnitPixel)) return;
  GfxStringFormat format;
  format.Create(0);
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  const COLORREF ink = control_subclass::TextColourOf(panel);
  // A little wider than measured, so that rounding never wraps the caption.
  surface.DrawString(caption, font, GfxSolidBrush(ToArgb(ink)),
                     {captionRect.X - 2, captionRect.Y, captionRect.Width + 4, captionRect.Height}, &format);
}

// Paints either through the DC of BeginPaint, which is clipped to the invalid area, or through a
// separate DC from DcWithoutChildren. BeginPaint is called in both cases, because it validates the
// window; without it WM_PAINT would keep coming back.
LRESULT OnPaint(SkinEngine& engine, HWND panel, PanelSkin& record, int number, int panelNumber, UINT message,
                WPARAM wParam, LPARAM lParam) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(panel, &paint);
  if (record.fullRepaintPending) {
    PaintPanel(engine, number, panelNumber, dc, PanelPaint::Full);
  } else {
    DcWithoutChildren target(panel, nullptr);
    PaintPanel(engine, number, panelNumber, target.Get(), PanelPaint::WithChildRefresh);
  }
  EndPaint(panel, &paint);
  // Goes to the default procedure and not to PassOn, so the control's native painting does not
  // draw over the panel.
  return DefWindowProcW(panel, message, wParam, lParam);
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinEngine* engine = SkinEngine::Current();
  control_subclass::Place place;
  PanelSkin* record = engine ? RecordOf(*engine, panel, &WindowSkin::panels, &place) : nullptr;
  if (!record) return control_subclass::PassOn(panel, message, wParam, lParam);
  const int number = place.windowNumber, panelNumber = place.entry;
  switch (message) {
    case WM_MOVE:
      // The picture behind a moved panel changes, so it is repainted, except where the veil's
      // alpha is 255 and counts as fully opaque.
      if (record->paint == 1 && record->veilAlpha != 255) InvalidateRect(panel, nullptr, FALSE);
      break;
    case WM_SIZE:
      // Makes the next WM_PAINT a full one, since the frame follows the client size.
      record->fullRepaintPending = 1;
      LayoutPanelChildren(*engine, number, panelNumber);
      break;
    case WM_PAINT:
      if (!record->paint) break;
      return OnPaint(*engine, panel, *record, number, panelNumber, message, wParam, lParam);
    case WM_ERASEBKGND:
      if (!record->paint) break;
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      // Claims the erasing as done. The ground comes with WM_PAINT in one copy, which avoids a
      // flash of the native brush in between.
      return 1;
    case WM_SHOWWINDOW:
      if (!wParam) break;
      // The native procedure handles the showing first, so its drawing ends up under the panel's.
      // Hiding takes the ordinary way at the end.
      control_subclass::PassOn(panel, message, wParam, lParam);
      if (record->paint) {
        DcWithoutChildren target(panel, nullptr);
        PaintPanel(*engine, number, panelNumber, target.Get(), PanelPaint::Full);
      }
      return DefWindowProcW(panel, message, wParam, lParam);
    case WM_DRAWITEM:
      // Owner-drawn buttons in the panel are painted by the window's skin.
      if (HWND root = GetAncestor(panel, GA_ROOT); root && root != panel) {
        // The root works on a copy, so whatever it changes does not reach the native procedure,
        // which gets the original structure afterwards. The check against the panel itself
        // prevents it from sending the message to itself without end.
        DRAWITEMSTRUCT copy = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        SendMessageW(root, WM_DRAWITEM, wParam, reinterpret_cast<LPARAM>(&copy));
      }
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (IsTreeExpandNotification(header)) InvalidateRect(header->hwndFrom, nullptr, TRUE);
      break;
    }
    case WM_COMMAND:
      engine->InvalidateOnCommand(wParam, lParam);
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      LRESULT answer = 0;
      // An answered request returns the engine's result at once. Otherwise the native procedure
      // chooses the colours.
      if (engine->AnswerColourMessage(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), answer)) {
        return answer;
      }
      break;
    }
    default:
      break;
  }
  return control_subclass::PassOn(panel, message, wParam, lParam);
}

// Starts at the parent, so the panel's own mark is not considered, and returns the nearest marked
// ancestor, or null when there is none.
HWND LayerOwnerOf(HWND panel) {
  for (HWND walk = GetParent(panel); walk; walk = GetParent(walk)) {
    if (skin_prop::Number(walk, skin_prop::kLayerMark) == 1) return walk;
  }
  return nullptr;
}

}  // namespace

void AttachPanel(SkinEngine& engine, HWND panel, const PanelOptions& options) {
  const int number = engine.OwnerWindowNumber(panel);
  WindowSkin* skin = engine.Windows().At(number);
  // Panel numbers start at 1, so a nonzero number means the panel is already attached, and a
  // second call changes nothing.
  if (!skin || engine.PanelNumberOf(number, panel)) return;
  PanelSkin record;
  record.window = panel;
  record.paint = options.paint;
  record.veilColour = options.veilColour;
  // Keeps the low eight bits and does not clamp: 255 stays 255, but 256 becomes 0.
  record.veilAlpha = options.veilAlpha & 0xFF;
  record.framed = options.framed;
  record.rounded = IsGroupBox(panel) ? 1 : 0;
  if (record.rounded) {
    const FontDescription font = FontOf(panel);
    record.fontName = font.name;
    record.fontSize = font.size;
    record.fontStyle = font.style;
  }
  const int panelNumber = control_subclass::Append(skin->panels, std::move(record));
  SkinChildren(engine, number, panel);
  // Attach steps of the children may have grown the window's arrays only;
  // the panels array is still where it was, but look the entry up again.
  PanelSkin& entry = engine.Windows().At(number)->panels[static_cast<std::size_t>(panelNumber) - 1];
  // The first WM_PAINT after attaching is therefore a full one.
  entry.fullRepaintPending = 1;
  entry.previousProc = control_subclass::Subclass(panel, PanelProc, number, panelNumber);
  skin_prop::SetHandle(panel, skin_prop::kPanelLayerOwner, LayerOwnerOf(panel));
}

// Has no effect on a panel without a veil colour, where 0 counts as none. The new alpha shows at
// the next WM_PAINT, which composes the ground again.
void SetPanelVeilAlpha(SkinEngine& engine, HWND panel, int alpha) {
  PanelSkin* record = RecordOf(engine, panel, &WindowSkin::panels);
  if (!record || !record->veilColour) return;
  record->veilAlpha = alpha & 0xFF;
  InvalidateRect(panel, nullptr, FALSE);
}

void PaintPanel(SkinEngine& engine, int windowNumber, int panelNumber, HDC target, PanelPaint mode) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  // With three panels the numbers 1 to 3 are accepted and stand for indexes 0 to 2.
  if (!skin || panelNumber < 1 || panelNumber > static_cast<int>(skin->panels.size())) return;
  PanelSkin& record = skin->panels[static_cast<std::size_t>(panelNumber) - 1];
  HWND panel = record.window;
  RECT client{};
  GetClientRect(panel, &client);
  const int w = client.right, h = client.bottom;
  RegisteredDc buffer = engine.ComposeBackground(panel, client);
  // Returning here leaves the screen and the pending flag as they were, so a failed full paint is
  // still due next time.
  if (!buffer) return;
  // A group box takes its own frame even if framed is set as well.
  if (record.rounded) {
    PaintGroupBox(panel, record, buffer.Get(), w, h);
  } else if (record.framed) {
    GfxGraphics surface;
    if (surface.Create(buffer.Get())) {
      StrokeRoundRect(surface, 0, 0, static_cast<float>(w - 1), static_cast<float>(h - 1), 5, ToArgb(0x000000, 40));
      StrokeRoundRect(surface, 1, 1, static_cast<float>(w - 3), static_cast<float>(h - 3), 3, ToArgb(0xFFFFFF, 100));
    }
  }
  // Without a target the panel opens its own DC for the copy.
  if (target) {
    BitBlt(target, 0, 0, w, h, buffer.Get(), 0, 0, SRCCOPY);
  } else {
    DcWithoutChildren own(panel, nullptr);
    BitBlt(own.Get(), 0, 0, w, h, buffer.Get(), 0, 0, SRCCOPY);
  }
  if (mode == PanelPaint::Full) record.fullRepaintPending = 0;
  // Transparent children show the panel's ground through themselves, so they must draw again on
  // top of the fresh copy. Other children are not invalidated here.
  if (mode == PanelPaint::WithChildRefresh) {
    for (HWND child = GetWindow(panel, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) InvalidateRect(child, nullptr, FALSE);
    }
  }
}

void LayoutPanelChildren(SkinEngine& engine, int windowNumber, int panelNumber) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin || panelNumber < 1 || panelNumber > static_cast<int>(skin->panels.size())) return;
  const PanelSkin& record = skin->panels[static_cast<std::size_t>(panelNumber) - 1];
  RECT client{};
  GetClientRect(record.window, &client);
  for (const DockedPanelChild& child : record.dockedChildren) {
    // Leaves 2 pixels free on either side and stretches the child to the bottom edge. In a client
    // of 200 by 150, a child with top 20 is placed at 2, 20 and becomes 196 wide and 130 high.
    if (child.window) MoveWindow(child.window, 2, child.top, client.right - 4, client.bottom - child.top, TRUE);
  }
}

}  // namespace norvak
