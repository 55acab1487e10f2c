#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "gfx/gfx_win.h"
#include "skin/control_background_win.h"
#include "skin/controls/list_skin_win.h"
#include "skin/controls/control_subclass_win.h"
#include "skin/controls/focus_ring_win.h"
#include "skin/dc_without_children_win.h"
#include "skin/dib_section_win.h"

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
void PaintNativeOnto(SkinEngine& engine, HWND list, WNDPROC previous, HDC veiled, int width, int height,
                     const RECT& dirty) {
  RegisteredDc keyed;
  if (control_subclass::ClassIs(list, L"ListBox")) keyed = BlankDc(engine, veiled, width, height);
  if (!keyed) {
    CallWindowProcW(previous, list, WM_PAINT, reinterpret_cast<WPARAM>(veiled), 0);
    return;
  }
  IntersectClipRect(keyed.Get(), dirty.left, dirty.top, dirty.right, dirty.bottom);
  const RECT all{0, 0, width, height};
  SetBkColor(keyed.Get(), kColourKey);
  ExtTextOutW(keyed.Get(), 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
  {
    KeyedTextFont plain(list);
    CallWindowProcW(previous, list, WM_PAINT, reinterpret_cast<WPARAM>(keyed.Get()), 0);
  }
  TransparentBlt(veiled, 0, 0, width, height, keyed.Get(), 0, 0, width, height, kColourKey);
}

// A memory DC with a bitmap selected into it for the length of a paint.
class SelectedBitmap {
 public:
  SelectedBitmap(HDC reference, HBITMAP bitmap) : dc_(CreateCompatibleDC(reference)) {
    if (dc_) old_ = SelectObject(dc_, bitmap);
  }
  ~SelectedBitmap() {
    if (!dc_) return;
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  SelectedBitmap(const SelectedBitmap&) = delete;
  SelectedBitmap& operator=(const SelectedBitmap&) = delete;
  HDC Get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

// Makes the list's kept ground current: composed and veiled again only when
// the window's picture, the veil or the list's place in the window changed.
bool ReadyVeiledGround(SkinEngine& engine, HWND list, KeptListGround& cache, unsigned generation) {
  const RECT area = ClientInWindowRect(list);
  const int opacity = engine.Settings().veilOpacity;
  if (cache.ground.Get() && cache.work.Get() && EqualRect(&area, &cache.area) && cache.generation == generation &&
      cache.opacity == opacity) {
    return true;
  }
  RegisteredDc veiled = VeiledClientDc(engine, list);
  if (!veiled) return false;
  const int width = std::max<int>(area.right - area.left, 1), height = std::max<int>(area.bottom - area.top, 1);
  void* bits = nullptr;
  GdiObject<HBITMAP> ground(CreateTopDownDib(veiled.Get(), width, height, &bits));
  GdiObject<HBITMAP> work(CreateTopDownDib(veiled.Get(), width, height, &bits));
  if (!ground.Get() || !work.Get()) return false;
  {
    SelectedBitmap copy(veiled.Get(), ground.Get());
    if (!copy.Get()) return false;
    BitBlt(copy.Get(), 0, 0, width, height, veiled.Get(), 0, 0, SRCCOPY);
  }
  cache.ground = std::move(ground);
  cache.work = std::move(work);
  cache.area = area;
  cache.generation = generation;
  cache.opacity = opacity;
  return true;
}

// The list's visible children (its header) keep their own pixels: painting
// around them spares them a repaint after every paint of the list.
void ExcludeChildren(HWND list, HDC dc) {
  for (HWND child = GetWindow(list, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&rect), 2);
    ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
  }
}

// A framed list's ring is drawn whole (the inner area is the colour key,
// and excluded): a plain copy puts it on the screen.
void PaintKeptFrame(HWND control, const KeptListFrame& kept, const ListFrameLook& look) {
  HDC window = GetWindowDC(control);
  if (!window) return;
  {
    SelectedBitmap frame(window, kept.picture.Get());
    if (frame.Get()) {
      ExcludeClipRect(window, look.inner.left, look.inner.top, look.inner.left + look.inner.width,
                      look.inner.top + look.inner.height);
      BitBlt(window, 0, 0, look.width, look.height, frame.Get(), 0, 0, SRCCOPY);
    }
  }
  ReleaseDC(control, window);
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

  // The picture under the frame changes with the window's back buffer and
  // the list's place; the stroke with the look.
  engine.EnsureBackBuffer(windowNumber);
  WindowSkin* window = engine.Windows().At(windowNumber);
  if (!window || entryNumber > static_cast<int>(window->lists.size())) return;
  const RECT placeAndInner[2] = {
      OffsetInWindow(control),
      {look.inner.left, look.inner.top, look.inner.left + look.inner.width, look.inner.top + look.inner.height}};
  KeptListFrame& kept = window->lists[static_cast<std::size_t>(entryNumber) - 1].frame;
  const int veilOpacity = look.veilGiven ? look.veilOpacity : -2;
  const bool current = kept.picture.Get() && EqualRect(&kept.placeAndInner[0], &placeAndInner[0]) &&
                       EqualRect(&kept.placeAndInner[1], &placeAndInner[1]) && kept.hot == look.hot &&
                       kept.focused == look.focused && kept.veilOpacity == veilOpacity &&
                       kept.accent == look.accent && kept.generation == window->backBufferGeneration;
  if (!current) {
    RegisteredDc background = engine.ComposeBackground(control, {0, 0, look.width, look.height});
    if (!background) return;
    DrawListFrame(background.Get(), look);
    void* bits = nullptr;
    GdiObject<HBITMAP> picture(CreateTopDownDib(background.Get(), look.width, look.height, &bits));
    {
      // Let go before the frame is painted: a bitmap is in one DC at a time.
      SelectedBitmap copy(background.Get(), picture.Get());
      if (!picture.Get() || !copy.Get()) return;
      BitBlt(copy.Get(), 0, 0, look.width, look.height, background.Get(), 0, 0, SRCCOPY);
    }
    // Found again: composing may have run the window's first full paint.
    WindowSkin* now = engine.Windows().At(windowNumber);
    if (!now || entryNumber > static_cast<int>(now->lists.size())) return;
    KeptListFrame& fresh = now->lists[static_cast<std::size_t>(entryNumber) - 1].frame;
    fresh.picture = std::move(picture);
    fresh.placeAndInner[0] = placeAndInner[0];
    fresh.placeAndInner[1] = placeAndInner[1];
    fresh.hot = look.hot;
    fresh.focused = look.focused;
    fresh.veilOpacity = veilOpacity;
    fresh.accent = look.accent;
    fresh.generation = now->backBufferGeneration;
    PaintKeptFrame(control, fresh, look);
    return;
  }
  PaintKeptFrame(control, kept, look);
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

bool PaintListClient(SkinEngine& engine, HWND list, ListSkin& record, unsigned generation,
                     std::optional<RECT> focusRing) {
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
    if (!ReadyVeiledGround(engine, list, record.veiled, generation)) return false;
    PAINTSTRUCT paint;
    HDC target = BeginPaint(list, &paint);
    RECT dirty{};
    IntersectRect(&dirty, &paint.rcPaint, &client);
    if (!IsRectEmpty(&dirty)) {
      // Only the part asked for is drawn: an updated cell costs its row,
      // a scrolled list its client, never a compose of the picture.
      SelectedBitmap ground(target, record.veiled.ground.Get()), work(target, record.veiled.work.Get());
      const int dirtyWidth = dirty.right - dirty.left, dirtyHeight = dirty.bottom - dirty.top;
      BitBlt(work.Get(), dirty.left, dirty.top, dirtyWidth, dirtyHeight, ground.Get(), dirty.left, dirty.top, SRCCOPY);
      IntersectClipRect(work.Get(), dirty.left, dirty.top, dirty.right, dirty.bottom);
      PaintNativeOnto(engine, list, previous, work.Get(), width, height, dirty);
      if (focusRing) DrawFocusRing(work.Get(), *focusRing, FocusInksOf(engine));
      SelectClipRgn(work.Get(), nullptr);
      ExcludeChildren(list, target);
      BitBlt(target, dirty.left, dirty.top, dirtyWidth, dirtyHeight, work.Get(), dirty.left, dirty.top, SRCCOPY);
    }
    EndPaint(list, &paint);
    return true;
  }
  return false;
}

}  // namespace norvak
