#include "skin/controls/label_skin_win.h"

#include <algorithm>
#include <initializer_list>

#include "gfx/gfx_win.h"
#include "skin/control_background_win.h"
#include "skin/controls/panel_skin_win.h"
#include "skin/controls/control_subclass_win.h"
#include "skin/controls/focus_ring_win.h"
#include "skin/dib_section_win.h"

namespace norvak {

namespace {

using control_subclass::ClassIs;
using control_subclass::kLabelKeys;

// Controls that paint into the DC handed over in wParam.
bool PaintsIntoGivenDc(HWND control) {
  for (const wchar_t* name : {L"SysMonthCal32", L"SysTabControl32", L"ToolbarWindow32", L"msctls_statusbar32",
                              L"Button", L"msctls_trackbar32"}) {
    if (ClassIs(control, name)) return true;
  }
  return false;
}

LabelSkin* LabelRecordOf(SkinEngine& engine, HWND control) {
  return control_subclass::RecordOf(engine, control, &WindowSkin::labels, nullptr, kLabelKeys);
}

// Invalidates, with erase, every visible direct child of `parent`.
void InvalidateVisibleChildren(HWND parent) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
  }
}

// A memory DC over a fresh 32-bit surface, freed with the object.
class FaceSurface {
 public:
  FaceSurface(HDC reference, int width, int height) {
    dc_ = CreateCompatibleDC(reference);
    void* bits = nullptr;
    if (dc_) bitmap_ = CreateTopDownDib(dc_, width, height, &bits);
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  FaceSurface(const FaceSurface&) = delete;
  FaceSurface& operator=(const FaceSurface&) = delete;
  ~FaceSurface() {
    if (old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  HDC Get() const { return bitmap_ ? dc_ : nullptr; }

 private:
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// The control paints into A (over the picture), A is keyed onto the veiled
// picture B, B goes to the screen.
LRESULT BufferedRepaint(SkinEngine& engine, HWND control, COLORREF key) {
  RECT client{};
  GetClientRect(control, &client);
  const int w = client.right, h = client.bottom;
  RegisteredDc face = engine.ComposeBackground(control, client);
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(control, &paint);
  LRESULT result = 0;
  if (face) {
    result = control_subclass::PassOn(control, WM_PAINT, reinterpret_cast<WPARAM>(face.Get()), 0, kLabelKeys);
    RegisteredDc veiled = engine.ComposeBackground(control, ClientInWindowRect(control));
    if (veiled) {
      {
        GfxGraphics surface;
        if (surface.Create(veiled.Get())) {
          surface.FillRectangleI(GfxSolidBrush(ToArgb(0xFFFFFF, engine.Settings().veilOpacity)), 0, 0, w, h);
        }
      }
      TransparentBlt(veiled.Get(), 0, 0, w, h, face.Get(), 0, 0, w, h, key);
      BitBlt(dc, 0, 0, w, h, veiled.Get(), 0, 0, SRCCOPY);
    }
  }
  EndPaint(control, &paint);
  return result;
}

// Labels of the window toolkit are statics, which also paint into the DC in
// wParam: their face is drawn off the screen and keyed onto the picture
// behind them, so no pixel is read back from the screen. A label that takes
// the focus (a link) shows the focus ring round it while it has it.
LRESULT FaceRepaint(SkinEngine& engine, HWND control, COLORREF key, bool focused) {
  RECT client{};
  GetClientRect(control, &client);
  const int w = std::max<int>(client.right, 1), h = std::max<int>(client.bottom, 1);
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(control, &paint);
  LRESULT result = 0;
  RegisteredDc background = engine.ComposeBackground(control, client);
  FaceSurface face(dc, w, h);
  if (background && face.Get()) {
    RECT all{0, 0, w, h};
    HBRUSH keyBrush = CreateSolidBrush(key);
    FillRect(face.Get(), &all, keyBrush);
    DeleteObject(keyBrush);
    result = control_subclass::PassOn(control, WM_PAINT, reinterpret_cast<WPARAM>(face.Get()), 0, kLabelKeys);
    // Under the text: a label's text may start at its very edge.
    if (focused) DrawFocusRing(background.Get(), all, FocusInksOf(engine));
    TransparentBlt(background.Get(), 0, 0, w, h, face.Get(), 0, 0, w, h, key);
    BitBlt(dc, 0, 0, w, h, background.Get(), 0, 0, SRCCOPY);
  }
  EndPaint(control, &paint);
  return result;
}

// Controls that only paint to the screen: read what they painted back and
// key it onto the picture behind them.
LRESULT ScreenRepaint(SkinEngine& engine, HWND control, COLORREF key) {
  RECT update{};
  GetUpdateRect(control, &update, FALSE);
  const int w = update.right - update.left, h = update.bottom - update.top;
  RegisteredDc buffer = engine.ComposeBackground(control, update);
  const LRESULT result = control_subclass::PassOn(control, WM_PAINT, 0, 0, kLabelKeys);
  if (buffer && w > 0 && h > 0) {
    HDC dc = GetDC(control);
    if (dc) {
      TransparentBlt(buffer.Get(), 0, 0, w, h, dc, update.left, update.top, w, h, key);
      BitBlt(dc, update.left, update.top, w, h, buffer.Get(), 0, 0, SRCCOPY);
      ReleaseDC(control, dc);
    }
  }
  buffer.Reset();
  InvalidateVisibleChildren(control);
  return result;
}

// A static draws its new text straight onto the screen, over its own face
// colour: with drawing off it only stores the text, and the repaint keys it
// over the picture.
LRESULT SetTextThenRepaint(HWND control, WPARAM wParam, LPARAM lParam) {
  const bool visible = IsWindowVisible(control) != FALSE;
  if (visible) control_subclass::PassOn(control, WM_SETREDRAW, FALSE, 0, kLabelKeys);
  const LRESULT result = control_subclass::PassOn(control, WM_SETTEXT, wParam, lParam, kLabelKeys);
  if (visible) {
    control_subclass::PassOn(control, WM_SETREDRAW, TRUE, 0, kLabelKeys);
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }
  return result;
}

LRESULT CALLBACK LabelProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinEngine* engine = SkinEngine::Current();
  LabelSkin* record = engine ? LabelRecordOf(*engine, control) : nullptr;
  if (!record) return control_subclass::PassOn(control, message, wParam, lParam, kLabelKeys);
  const SkinSettings& settings = engine->Settings();
  switch (message) {
    case WM_MOVE:
      if (settings.veilGiven) InvalidateRect(control, nullptr, FALSE);
      break;
    case WM_PAINT:
      if (!settings.childSkinning) break;
      if (PaintsIntoGivenDc(control)) return BufferedRepaint(*engine, control, record->backColour);
      if (ClassIs(control, L"Static")) {
        return FaceRepaint(*engine, control, record->backColour, GetFocus() == control);
      }
      return ScreenRepaint(*engine, control, record->backColour);
    case WM_SETTEXT:
      if (settings.childSkinning && ClassIs(control, L"Static")) return SetTextThenRepaint(control, wParam, lParam);
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // A link's focus ring comes and goes with the focus.
      if (settings.childSkinning) InvalidateRect(control, nullptr, FALSE);
      break;
    case WM_ERASEBKGND:
      if (!settings.veilGiven) break;
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return 1;
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (ClassIs(control, L"RichEdit20A")) InvalidateRect(control, nullptr, FALSE);
      break;
    default:
      break;
  }
  return control_subclass::PassOn(control, message, wParam, lParam, kLabelKeys);
}

}  // namespace

void AttachLabel(SkinEngine& engine, HWND label, std::optional<COLORREF> backColour, COLORREF veilColour,
                 int veilAlpha) {
  const int number = engine.OwnerWindowNumber(label);
  WindowSkin* skin = engine.Windows().At(number);
  if (!skin || !label) return;
  const COLORREF key = backColour.value_or(GetSysColor(COLOR_BTNFACE));
  // A second attach only changes the key: a second subclass would make the
  // procedure its own predecessor.
  if (LabelSkin* existing = LabelRecordOf(engine, label)) {
    existing->backColour = key;
    InvalidateRect(label, nullptr, FALSE);
    return;
  }
  LabelSkin record;
  record.backColour = key;
  control_subclass::Adopt(*skin, &WindowSkin::labels, number, label, record, LabelProc, kLabelKeys);
  if (GetWindow(label, GW_CHILD)) AttachPanel(engine, label, {0, veilColour, veilAlpha, 0});
}

bool LabelKeyColour(HWND control, COLORREF& key) {
  SkinEngine* engine = SkinEngine::Current();
  const LabelSkin* record = engine ? LabelRecordOf(*engine, control) : nullptr;
  if (!record) return false;
  key = record->backColour;
  return true;
}

}  // namespace norvak
