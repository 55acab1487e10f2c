#include "skin/controls/list_skin_win.h"

#include <commctrl.h>

#include <optional>

#include "skin/controls/control_subclass_win.h"

namespace norvak {

namespace {

using control_subclass::ClassIs;

// Compared together with hotControlNumber: an equal number stored with another kind must not pass
// for this list.
constexpr int kListKind = 4;

// The result of one lookup, made afresh in each handler instead of being kept. It tests true only
// when a record was found, and then engine is set too, so callers need a single check.
struct Found {
  SkinEngine* engine = nullptr;
  ListSkin* record = nullptr;
  int windowNumber = 0, entry = 0;
  explicit operator bool() const { return record != nullptr; }
};

Found Find(HWND list) {
  Found found;
  found.engine = SkinEngine::Current();
  if (found.engine) {
    control_subclass::Place place;
    found.record = control_subclass::RecordOf(*found.engine, list, &WindowSkin::lists, &place);
    found.windowNumber = place.windowNumber;
    found.entry = place.entry;
  }
  return found;
}

bool VeilGiven() {
  SkinEngine* engine = SkinEngine::Current();
  return engine && engine->Settings().veilGiven;
}

// Call this only after the class is known to be a list box or a combo box's list: the same style
// bits mean other things in other window classes.
bool ListBoxOwnerDrawn(HWND list) {
  return (GetWindowLongPtrW(list, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

LRESULT OnEraseBackground(HWND list, HDC dc, WPARAM wParam) {
  if (VeilGiven()) {
    const bool listView = ClassIs(list, WC_LISTVIEWW);
    if (ClassIs(list, WC_TREEVIEWW) ||
        (listView && !(GetWindowLongPtrW(list, GWL_STYLE) & LVS_OWNERDRAWFIXED)) ||
        (ClassIs(list, L"ListBox") && !ListBoxOwnerDrawn(list))) {
      SetBkMode(dc, TRANSPARENT);
      return 1;
    }
    if (ClassIs(list, L"ComboLBox") && !ListBoxOwnerDrawn(list)) {
      SetBkMode(dc, TRANSPARENT);
      if (SkinEngine* engine = SkinEngine::Current()) {
        RegisteredDc veiled = VeiledClientDc(*engine, list);
        RECT client{};
        GetClientRect(list, &client);
        if (veiled) BitBlt(dc, 0, 0, client.right, client.bottom, veiled.Get(), 0, 0, SRCCOPY);
      }
      return static_cast<LRESULT>(
          SetTextColor(dc, control_subclass::TextColourOf(list)));
    }
  }
  return control_subclass::PassOn(list, WM_ERASEBKGND, wParam, 0);
}

// The frame is ours; the default painting only draws the scroll bars.
LRESULT OnNcPaint(HWND list) {
  if (Found found = Find(list)) PaintListFrame(*found.engine, found.windowNumber, found.entry);
  HRGN scrollBars = nullptr;
  for (LONG which : {OBJID_HSCROLL, OBJID_VSCROLL}) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    // Element 0 of rgstate describes the scroll bar as a whole. A bar that the control lacks or
    // hides adds nothing to the region.
    if (!GetScrollBarInfo(list, which, &info) || (info.rgstate[0] & STATE_SYSTEM_INVISIBLE)) continue;
    HRGN bar = CreateRectRgnIndirect(&info.rcScrollBar);
    if (!scrollBars) {
      scrollBars = bar;
    } else {
      // CombineRgn copies the shape into the first region, so the second handle stays ours and
      // must be deleted. With both bars shown, the horizontal one becomes the region and the
      // vertical one is merged into it.
      CombineRgn(scrollBars, scrollBars, bar, RGN_OR);
      DeleteObject(bar);
    }
  }
  // With no visible bar the default painting is skipped altogether; otherwise it would draw its
  // own border over the frame.
  if (!scrollBars) return 0;
  // The region limits the default painting to the bars. Both WM_NCPAINT and GetScrollBarInfo use
  // screen coordinates, so nothing needs converting.
  const LRESULT result = DefWindowProcW(list, WM_NCPAINT, reinterpret_cast<WPARAM>(scrollBars), 0);
  DeleteObject(scrollBars);
  return result;
}

// Runs on every mouse move but repaints only on the first one over this list. If entry 3 is
// already noted as hot with kind 4, the call returns before the frame is painted again.
void OnMouseMove(HWND list) {
  // Windows sends WM_MOUSELEAVE only when asked, and one request serves one leave, so the request
  // is made on each move. Without it the frame would stay hot.
  control_subclass::TrackLeave(list);
  Found found = Find(list);
  if (!found) return;
  WindowSkin& skin = *found.engine->Windows().At(found.windowNumber);
  skin.controlUnderMouse = found.entry;
  if (found.entry >= 1 && skin.hotControlNumber == found.entry && skin.hotControlKind == kListKind) return;
  found.record->hot = 1;
  PaintListFrame(*found.engine, found.windowNumber, found.entry, true);
  skin.hotControlNumber = found.entry;
  skin.hotControlKind = kListKind;
}

// Entries count from 1, so 0 stands for no hot control, and the next move over the list lights the
// frame again.
void OnMouseLeave(HWND list) {
  Found found = Find(list);
  if (!found) return;
  found.engine->Windows().At(found.windowNumber)->hotControlNumber = 0;
  found.record->hot = 0;
  PaintListFrame(*found.engine, found.windowNumber, found.entry, false);
}

void OnFocus(HWND list, bool focused) {
  Found found = Find(list);
  if (!found) return;
  found.record->focused = focused ? 1 : 0;
  // No hot state is passed, so the painter takes it from the record: a focus change leaves a hot
  // frame hot.
  PaintListFrame(*found.engine, found.windowNumber, found.entry);
}

// Where a focused list view shows its focus: round its focused row, or
// round the rows' area when no row has the focus.
std::optional<RECT> RingPlace(HWND list) {
  if (!ClassIs(list, WC_LISTVIEWW)) return std::nullopt;
  RECT ring{};
  const int row = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
  if (row >= 0 && ListView_GetItemRect(list, row, &ring, LVIR_BOUNDS)) return ring;
  GetClientRect(list, &ring);
  HWND header = ListView_GetHeader(list);
  RECT headerRect{};
  if (header && IsWindowVisible(header) && GetWindowRect(header, &headerRect)) {
    ring.top += headerRect.bottom - headerRect.top;
  }
  return ring;
}

std::optional<RECT> FocusRingOf(HWND list) {
  return GetFocus() == list ? RingPlace(list) : std::nullopt;
}

void InvalidateRing(HWND list, const std::optional<RECT>& ring) {
  if (ring) InvalidateRect(list, &*ring, FALSE);
}

bool SameRing(const std::optional<RECT>& a, const std::optional<RECT>& b) {
  return a.has_value() == b.has_value() && (!a || EqualRect(&*a, &*b));
}

// Messages after which the focus ring may stand elsewhere: the old and the
// new place are repainted, the list itself repaints only what it changed.
bool MayMoveFocusRing(UINT message) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case LVM_SETITEMSTATE:
    case LVM_INSERTITEMW:
    case LVM_DELETEITEM:
    case LVM_DELETEALLITEMS:
    case LVM_SETITEMCOUNT:
      return true;
    default:
      return false;
  }
}

LRESULT PassOnFollowingTheRing(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  const std::optional<RECT> before = FocusRingOf(list);
  const LRESULT result = control_subclass::PassOn(list, message, wParam, lParam);
  if (!IsWindow(list)) return result;
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    InvalidateRing(list, RingPlace(list));
    return result;
  }
  const std::optional<RECT> after = FocusRingOf(list);
  if (!SameRing(before, after)) {
    InvalidateRing(list, before);
    InvalidateRing(list, after);
  }
  return result;
}

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOVE:
      // Moved over another part of the picture: the header too.
      if (VeilGiven()) InvalidateRect(list, nullptr, TRUE);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
      // The picture does not move with the items: repaint all of it. Not
      // the header, which stays over the same picture and is the dearest
      // part to repaint.
      if (VeilGiven()) RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      OnFocus(list, message == WM_SETFOCUS);
      break;
    case WM_PAINT:
      // The frame is non-client: WM_NCPAINT draws it, a client paint leaves it.
      if (Found found = Find(list)) {
        // Composed first, so that finding the record again is not needed.
        found.engine->EnsureBackBuffer(found.windowNumber);
        const unsigned generation = found.engine->Windows().At(found.windowNumber)->backBufferGeneration;
        if (PaintListClient(*found.engine, list, *found.record, generation, FocusRingOf(list))) return 0;
      }
      break;
    case WM_ERASEBKGND:
      return OnEraseBackground(list, reinterpret_cast<HDC>(wParam), wParam);
    case WM_NCPAINT:
      return OnNcPaint(list);
    case WM_KEYDOWN:
      if (IsArrowKey(static_cast<unsigned>(wParam))) {
        if (Found found = Find(list)) found.record->arrowScrolling = 1;
      }
      break;
    case WM_KEYUP:
      if (GetCapture() == list) ReleaseCapture();
      if (Found found = Find(list)) found.record->arrowScrolling = 0;
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(list);
      break;
    case WM_MOUSELEAVE:
      OnMouseLeave(list);
      break;
    case WM_NCDESTROY:
      return control_subclass::Release(Find(list).record, list, message, wParam, lParam);
    default:
      break;
  }
  if (MayMoveFocusRing(message)) return PassOnFollowingTheRing(list, message, wParam, lParam);
  return control_subclass::PassOn(list, message, wParam, lParam);
}

void Attach(SkinEngine& engine, WindowSkin& skin, int windowNumber, HWND control) {
  if (control_subclass::IsSubclassed(control)) return;
  if (engine.Settings().veilGiven) {
    // Items without a ground of their own, and a tree ground that drops out.
    if (ClassIs(control, WC_LISTVIEWW)) SendMessageW(control, LVM_SETTEXTBKCOLOR, 0, CLR_NONE);
    if (ClassIs(control, WC_TREEVIEWW)) SendMessageW(control, TVM_SETBKCOLOR, 0, kColourKey);
  }
  if (engine.SystemLook() && ClassIs(control, WC_LISTVIEWW)) {
    ListView_SetTextColor(control, engine.TextColourOf(control));
  }
  control_subclass::Adopt(skin, &WindowSkin::lists, windowNumber, control, ListSkin{}, ListProc);
}

template <typename Accept>
void AttachChildren(SkinEngine& engine, WindowSkin& skin, int windowNumber, std::span<const HWND> children,
                    Accept accept) {
  for (HWND child : children) {
    if (HWND control = accept(child)) Attach(engine, skin, windowNumber, control);
  }
}

}  // namespace

void AttachLists(SkinEngine& engine, int windowNumber, HWND, std::span<const HWND> children) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin) return;
  auto ofClass = [](const wchar_t* name) {
    return [name](HWND child) { return ClassIs(child, name) ? child : nullptr; };
  };
  AttachChildren(engine, *skin, windowNumber, children, ofClass(L"ListBox"));
  // Only a simple combo box's list is its child; a drop-down list is a popup.
  AttachChildren(engine, *skin, windowNumber, children, [](HWND child) -> HWND {
    if (!ClassIs(child, L"ComboBox")) return nullptr;
    HWND list = FindWindowExW(child, nullptr, L"ComboLBox", nullptr);
    if (!list || (GetWindowLongPtrW(list, GWL_STYLE) & LBS_OWNERDRAWFIXED)) return nullptr;
    return list;
  });
  AttachChildren(engine, *skin, windowNumber, children, [](HWND child) -> HWND {
    if (!ClassIs(child, WC_LISTVIEWW) || (GetWindowLongPtrW(child, GWL_STYLE) & 0x10)) return nullptr;
    return child;
  });
  AttachChildren(engine, *skin, windowNumber, children, ofClass(WC_TREEVIEWW));
  AttachChildren(engine, *skin, windowNumber, children, ofClass(WC_IPADDRESSW));
  AttachChildren(engine, *skin, windowNumber, children, ofClass(DATETIMEPICK_CLASSW));
}

}  // namespace norvak
