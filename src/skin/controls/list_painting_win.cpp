#include <windows.h>

#include <commctrl.h>

#include "gfx/gfx_win.h"
#include "skin/control_background_win.h"
#include "skin/controls/list_skin_win.h"
#include "skin/controls/control_subclass_win.h"
#include "skin/dc_without_children_win.h"

namespace norvak {

namespace {

int ScrollBarSize(HWND control, LONG which, bool vertical) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(control, which, &info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) return 0;
  return vertical ? info.rcScrollBar.right - info.rcScrollBar.left : info.rcScrollBar.bottom - info.rcScrollBar.top;
}

// While a control paints onto the colour key, its text is drawn without
// smoothing: a smoothed glyph's edge is blended with the key colour, which
// then no longer drops out and rims the text in magenta. The control's own
// font comes back when this ends.
class KeyedTextFont {
 public:
  explicit KeyedTextFont(HWND control)
      : control_(control), own_(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0))) {
    LOGFONTW logFont{};
    const HGDIOBJ source = own_ ? static_cast<HGDIOBJ>(own_) : GetStockObject(DEFAULT_GUI_FONT);
    if (GetObjectW(source, sizeof logFont, &logFont) != sizeof logFont) return;
    logFont.lfQuality = NONANTIALIASED_QUALITY;
    plain_ = CreateFontIndirectW(&logFont);
    if (plain_) SendMessageW(control_, WM_SETFONT, reinterpret_cast<WPARAM>(plain_), FALSE);
  }
  ~KeyedTextFont() {
    if (!plain_) return;
    SendMessageW(control_, WM_SETFONT, reinterpret_cast<WPARAM>(own_), FALSE);
    DeleteObject(plain_);
  }
  KeyedTextFont(const KeyedTextFont&) = delete;
  KeyedTextFont& operator=(const KeyedTextFont&) = delete;

 private:
  HWND control_;
  HFONT own_;
  HFONT plain_ = nullptr;
};

// A registered memory DC of the given size, released like the composed ones.
RegisteredDc BlankDc(SkinEngine& engine, HDC reference, int width, int height) {
  HDC dc = CreateCompatibleDC(reference);
  if (!dc) return {};
  HBITMAP bitmap = CreateCompatibleBitmap(reference, width, height);
  if (!bitmap) {
    DeleteDC(dc);
    return {};
  }
  engine.MemoryDcs().Register(dc, bitmap, SelectObject(dc, bitmap));
  return RegisteredDc(engine.MemoryDcs(), dc);
}

// Lets the control paint its client into `veiled`. A list box clears its
// unused part and its item grounds opaquely in the DC's background colour
// (whatever brush its parent answered), so it paints onto the colour key,
// which then drops out over the veiled picture.
void PaintNativeOnto(SkinEngine& engine, HWND list, WNDPROC previous, HDC veiled, int width, int height) {
  RegisteredDc keyed;
  if (control_subclass::ClassIs(list, L"ListBox")) keyed = BlankDc(engine, veiled, width, height);
  if (!keyed) {
    CallWindowProcW(previous, list, WM_PAINT, reinterpret_cast<WPARAM>(veiled), 0);
    return;
  }
  const RECT all{0, 0, width, height};
  SetBkColor(keyed.Get(), kColourKey);
  ExtTextOutW(keyed.Get(), 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
  {
    KeyedTextFont plain(list);
    CallWindowProcW(previous, list, WM_PAINT, reinterpret_cast<WPARAM>(keyed.Get()), 0);
  }
  TransparentBlt(veiled, 0, 0, width, height, keyed.Get(), 0, 0, width, height, kColourKey);
}

}  // namespace

void DrawListFrame(HDC dc, const ListFrameLook& look) {
  GfxGraphics surface;
  if (!surface.Create(dc)) return;
  const Gdiplus::ARGB key = ToArgb(kColourKey);
  if (!look.framed) {
    surface.Clear(key);
    return;
  }
  const InnerArea& inner = look.inner;
  surface.SetClipRectI(0, 0, look.width, look.height);
  surface.SetClipRectI(inner.left, inner.top, inner.width, inner.height, Gdiplus::CombineModeExclude);
  if (look.veilGiven) {
    GfxSolidBrush veil(ToArgb(0xFFFFFF, look.veilOpacity));
    surface.FillRectangleI(veil, 0, 0, look.width, look.height);
  } else {
    surface.Clear(ToArgb(0xFFFFFF));
  }
  surface.ResetClip();
  surface.SetClipRectI(inner.left, inner.top, inner.width, inner.height);
  surface.Clear(key);
  surface.ResetClip();

  GfxPen pen;
  if (look.hot) {
    pen.Create(ToArgb(look.accent, 200), 2);
    surface.DrawRectangleI(pen, 1, 1, look.width - 2, look.height - 2);
  } else {
    pen.Create(look.focused ? ToArgb(look.accent, 200) : ToArgb(0x000000, 90), 1);
    surface.DrawRectangleI(pen, 0, 0, look.width - 1, look.height - 1);
  }
}

void PaintListFrame(SkinEngine& engine, int windowNumber, int entryNumber, std::optional<bool> hot,
                    std::optional<bool> focused) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin || entryNumber < 1 || entryNumber > static_cast<int>(skin->lists.size())) return;
  const ListSkin& record = skin->lists[static_cast<std::size_t>(entryNumber) - 1];
  HWND control = record.window;
  if (!IsWindow(control)) return;
  const auto style = static_cast<unsigned long>(GetWindowLongPtrW(control, GWL_STYLE));
  const auto exStyle = static_cast<unsigned long>(GetWindowLongPtrW(control, GWL_EXSTYLE));
  // Without a frame the whole picture would be the colour key: nothing to copy.
  if (!ListShowsFrame(style, exStyle, control_subclass::ClassIs(control, L"ComboLBox"))) return;

  RECT frame{}, client{};
  GetWindowRect(control, &frame);
  GetClientRect(control, &client);
  ListFrameLook look;
  look.width = frame.right - frame.left;
  look.height = frame.bottom - frame.top;
  look.inner = InnerAreaOf(look.width, look.height, client.right, client.bottom,
                           ScrollBarSize(control, OBJID_VSCROLL, true), ScrollBarSize(control, OBJID_HSCROLL, false));
  look.hot = hot.value_or(record.hot != 0);
  look.focused = focused.value_or(record.focused != 0);
  look.veilGiven = engine.Settings().veilGiven != 0;
  look.veilOpacity = engine.Settings().veilOpacity;
  look.accent = engine.Settings().accentColour;

  RegisteredDc background = engine.ComposeBackground(control, {0, 0, look.width, look.height});
  if (!background) return;
  DrawListFrame(background.Get(), look);
  if (HDC window = GetWindowDC(control)) {
    ExcludeClipRect(window, look.inner.left, look.inner.top, look.inner.left + look.inner.width,
                    look.inner.top + look.inner.height);
    TransparentBlt(window, 0, 0, look.width, look.height, background.Get(), 0, 0, look.width, look.height,
                   kColourKey);
    ReleaseDC(control, window);
  }
}

RegisteredDc VeiledClientDc(SkinEngine& engine, HWND control) {
  const RECT area = ClientInWindowRect(control);
  RegisteredDc dc = engine.ComposeBackground(control, area);
  if (!dc) return dc;
  GfxGraphics surface;
  if (surface.Create(dc.Get())) {
    GfxSolidBrush veil(ToArgb(0xFFFFFF, engine.Settings().veilOpacity));
    surface.FillRectangleI(veil, 0, 0, area.right - area.left, area.bottom - area.top);
  }
  return dc;
}

bool PaintListClient(SkinEngine& engine, HWND list) {
  if (!engine.Settings().veilGiven) return false;
  WNDPROC previous = skin_prop::GetHandle<WNDPROC>(list, skin_prop::kPreviousProc);
  if (!previous) return false;
  RECT client{};
  GetClientRect(list, &client);
  const int width = client.right, height = client.bottom;

  if (control_subclass::ClassIs(list, WC_TREEVIEWW)) {
    // The tree paints on its magenta ground; the ground drops out over the veil.
    RegisteredDc drawn = engine.ComposeBackground(list, ClientInWindowRect(list));
    if (!drawn) return false;
    {
      KeyedTextFont plain(list);
      CallWindowProcW(previous, list, WM_PAINT, reinterpret_cast<WPARAM>(drawn.Get()), 0);
    }
    RegisteredDc veiled = VeiledClientDc(engine, list);
    if (!veiled) return false;
    TransparentBlt(veiled.Get(), 0, 0, width, height, drawn.Get(), 0, 0, width, height, kColourKey);
    {
      DcWithoutChildren target(list, nullptr);
      BitBlt(target.Get(), 0, 0, width, height, veiled.Get(), 0, 0, SRCCOPY);
    }
    ValidateRect(list, nullptr);
    return true;
  }

  if (control_subclass::ClassIs(list, WC_LISTVIEWW) || control_subclass::ClassIs(list, L"ListBox")) {
    RegisteredDc veiled = VeiledClientDc(engine, list);
    if (!veiled) return false;
    PAINTSTRUCT paint;
    HDC target = BeginPaint(list, &paint);
    PaintNativeOnto(engine, list, previous, veiled.Get(), width, height);
    BitBlt(target, 0, 0, width, height, veiled.Get(), 0, 0, SRCCOPY);
    EndPaint(list, &paint);
    veiled.Reset();
    // The copy covered the header: it repaints itself over the result.
    for (HWND child = GetWindow(list, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
    }
    return true;
  }
  return false;
}

}  // namespace norvak
