#include "skin/controls/header_skin_win.h"

#include <algorithm>
#include <vector>

#include "gfx/gfx_win.h"
#include "skin/controls/composite_geometry.h"
#include "skin/controls/control_subclass_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

using control_subclass::ClassIs;
using control_subclass::RecordOf;

constexpr int kHeaderMark = 9;  // the hot-redraw mark of this skin

// What PaintItem needs to know of one item, gathered by PaintHeader. faceWidth is the width filled
// with background and may differ from the item's own width in rect, which bounds highlight,
// divider and title. The icon belongs to PaintHeader, which destroys it after painting.
struct ItemLook {
  RECT rect{};
  int faceWidth = 0;
  std::wstring text;
  int format = 0;
  HICON icon = nullptr;
  bool hot = false, pressed = false;
};

void PaintItem(SkinEngine& engine, const HeaderSkin& record, const ItemLook& item, int margin, HDC buffer) {
  const int width = item.rect.right - item.rect.left;
  const int height = item.rect.bottom - item.rect.top;
  const float top = 0;  // the buffer starts at the item's top
  const COLORREF accent = engine.Settings().accentColour;
  GfxGraphics surface;
  if (!surface.Create(buffer)) return;

  auto rectPath = [&](int w) {
    GfxPath path;
    path.Create();
    path.AddRectangle(0, top, static_cast<float>(w), static_cast<float>(height));
    return path;
  };
  auto verticalGradient = [&](Gdiplus::ARGB start, Gdiplus::ARGB end) {
    GfxLinearBrush brush;
    brush.Create(0, 0, 0, top + static_cast<float>(height), start, end);
    return brush;
  };
  GfxPath face = rectPath(item.faceWidth);
  const bool system = engine.SystemLook();
  const SystemInks& inks = engine.Inks();
  const int veil = engine.Settings().veilGiven ? engine.Settings().veilOpacity : 255;
  if (system) {
    // The system's look: the button face, the pressed item highlighted, and
    // dividers and titles in the button's text colour.
    surface.FillPath(GfxSolidBrush(ToArgb(record.clickable && item.pressed ? inks.highlight : inks.face)),
                     rectPath(width));
    GfxPen divider;
    if (divider.Create(ToArgb(inks.faceText))) {
      surface.DrawLine(divider, static_cast<float>(width - 1), 0, static_cast<float>(width - 1), top + height);
      surface.DrawLine(divider, 0, top + height - 1, static_cast<float>(width), top + height - 1);
    }
  } else {
    surface.FillPath(GfxSolidBrush(ToArgb(0xFFFFFF, veil)), face);
    surface.FillPath(record.clickable ? verticalGradient(ToArgb(0xFFFFFF, 80), ToArgb(accent, 120))
                                      : verticalGradient(ToArgb(accent, 60), ToArgb(accent, 10)),
                     face);
  }
  GfxPath own = rectPath(width);
  if (!system && record.clickable && item.hot) {
    surface.FillPath(verticalGradient(ToArgb(accent, 60), ToArgb(0, 30)), own);
  }
  if (!system && record.clickable && item.pressed) {
    surface.FillPath(verticalGradient(ToArgb(0, 30), ToArgb(0xFFFFFF, 120)), own);
  }

  if (!system) {
    GfxLinearBrush dividerBrush = verticalGradient(ToArgb(0, 60), ToArgb(0xFFFFFF, 50));
    GfxPen divider;
    divider.Create(dividerBrush);
    surface.DrawLine(divider, static_cast<float>(width - 1), 0, static_cast<float>(width - 1), top + height);
  }

  // A hidden (zero-width) column keeps its title to itself, also where the
  // last face runs on to the list's edge.
  if (width <= 0) return;
  GfxBitmap image;
  int imageWidth = 0, imageHeight = 0;
  if (item.icon && image.CreateFromIcon(item.icon)) {
    imageWidth = static_cast<int>(image.GetWidth());
    imageHeight = static_cast<int>(image.GetHeight());
  }
  const int textWidth = MeasureTextWidth(item.text, record.fontName, static_cast<float>(record.fontSize),
                                         record.fontStyle);
  TextAlign align = TextAlign::Left;
  if ((item.format & HDF_JUSTIFYMASK) == HDF_RIGHT) align = TextAlign::Right;
  if ((item.format & HDF_JUSTIFYMASK) == HDF_CENTER) align = TextAlign::Centre;
  const int x = HeaderTextX(align, textWidth, imageWidth, margin, width);
  if (imageWidth) surface.DrawImageRectI(image, x, (height - imageHeight) / 2, imageWidth, imageHeight);

  // A layout rectangle without width would not limit the text at all.
  const int textRoom = width - imageWidth - 2 * margin;
  if (textRoom <= 0) return;
  GfxFont font;
  if (!font.Create(record.fontName, static_cast<float>(record.fontSize), record.fontStyle, Gdiplus::UnitPixel)) return;
  // One line: a title too long for its item ends with an ellipsis instead
  // of wrapping into a half-visible second line.
  GfxStringFormat format;
  format.Create(Gdiplus::StringFormatFlagsNoWrap);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  const Gdiplus::RectF layout{static_cast<float>(x + imageWidth), 0,
                              static_cast<float>(textRoom), static_cast<float>(height)};
  const COLORREF ink = !system ? 0x000000 : record.clickable && item.pressed ? inks.highlightText : inks.faceText;
  surface.DrawString(item.text, font, GfxSolidBrush(ToArgb(ink)), layout, &format);
}

void OnMouseMove(SkinEngine& engine, HWND header, LPARAM lParam) {
  control_subclass::Place place;
  HeaderSkin* record = RecordOf(engine, header, &WindowSkin::headers, &place);
  if (!record) return;
  const int number = place.windowNumber, recordNumber = place.entry;
  WindowSkin& window = *place.skin;
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, header, 0};
  TrackMouseEvent(&track);
  window.controlUnderMouse = recordNumber;
  if (!(window.controlUnderMouse < 1 && window.hotControlKind == kHeaderMark)) {
    record->hover = 1;
    record->hotItem = HeaderItemAt(header, control_subclass::PointX(lParam));
    window.hotControlKind = kHeaderMark;
    // Repaints only when another item has become hot, not on each move within one. While the
    // button is down hotItem still follows the mouse, but without a repaint from here.
    if (record->hotItem != record->paintedHotItem && record->hotItem >= 1 && !record->buttonDown) {
      PaintHeader(engine, number, recordNumber);
      record->paintedHotItem = record->hotItem;
    } else if (record->hotItem == 0) {
      record->paintedHotItem = record->hotItem = record->hover = 0;
      PaintHeader(engine, number, recordNumber);
    }
  }
  window.hotControlNumber = window.controlUnderMouse;
}

LRESULT CALLBACK HeaderProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinEngine* engine = SkinEngine::Current();
  control_subclass::Place place;
  HeaderSkin* record = engine ? RecordOf(*engine, header, &WindowSkin::headers, &place) : nullptr;
  if (!record) return control_subclass::PassOn(header, message, wParam, lParam);
  const int number = place.windowNumber, recordNumber = place.entry;
  switch (message) {
    case WM_MOVE:
      PaintHeader(*engine, number, recordNumber);
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(header, &paint);
      PaintHeader(*engine, number, recordNumber);
      EndPaint(header, &paint);
      return DefWindowProcW(header, message, wParam, lParam);
    }
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return 1;
    case WM_SETFONT: {
      // A list hands its header its new font (larger text, another DPI):
      // the titles are drawn in it from the next paint on.
      const LRESULT result = control_subclass::PassOn(header, message, wParam, lParam);
      if (HeaderSkin* current = RecordOf(*engine, header, &WindowSkin::headers, &place)) {
        const FontDescription font = FontOf(header);
        current->fontName = font.name;
        current->fontSize = font.size;
        current->fontStyle = font.style;
      }
      return result;
    }
    case WM_NCDESTROY:
      // A list view's header shows the list view's own image list, which the
      // list view destroys itself: destroying it here too would free it twice.
      if (record->imageList && !ClassIs(GetParent(header), WC_LISTVIEWW)) ImageList_Destroy(record->imageList);
      record->imageList = nullptr;
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(*engine, header, lParam);
      break;
    case WM_LBUTTONDOWN:
      record->buttonDown = 1;
      if (record->hotItem >= 1) record->pressedItem = record->hotItem;
      break;
    case WM_LBUTTONUP:
      record->buttonDown = 0;
      record->pressedItem = 0;
      break;
    case WM_MOUSELEAVE:
      engine->Windows().At(number)->hotControlNumber = 0;
      record->paintedHotItem = record->hotItem = record->hover = 0;
      PaintHeader(*engine, number, recordNumber);
      break;
    default:
      break;
  }
  return control_subclass::PassOn(header, message, wParam, lParam);
}

void AttachHeader(SkinEngine& engine, int windowNumber, HWND header) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  // The header is null when a list view has none. One already subclassed is skipped, since
  // HeaderProc would otherwise be stored as its own predecessor and call itself endlessly.
  if (!skin || !header || control_subclass::IsSubclassed(header)) return;
  HeaderSkin record;
  record.clickable = (GetWindowLongPtrW(header, GWL_STYLE) & HDS_BUTTONS) ? 1 : 0;
  record.imageList = reinterpret_cast<HIMAGELIST>(SendMessageW(header, HDM_GETIMAGELIST, 0, 0));
  // Read once at attach time and kept in the record; after a font change the painter sees the new
  // font only when RereadControlFonts has run.
  const FontDescription font = FontOf(header);
  record.fontName = font.name;
  record.fontSize = font.size;
  record.fontStyle = font.style;
  control_subclass::Adopt(*skin, &WindowSkin::headers, windowNumber, header, record, HeaderProc);
}

}  // namespace

void AttachHeaders(SkinEngine& engine, int windowNumber, HWND, std::span<const HWND> children) {
  if (!engine.Settings().childSkinning || !engine.Windows().At(windowNumber)) return;
  for (HWND child : children) {
    if (control_subclass::ClassIs(child, WC_HEADERW)) AttachHeader(engine, windowNumber, child);
  }
  for (HWND list : children) {
    if (control_subclass::ClassIs(list, WC_LISTVIEWW)) {
      AttachHeader(engine, windowNumber, FindWindowExW(list, nullptr, WC_HEADERW, nullptr));
    }
  }
}

int HeaderItemAt(HWND header, int x) {
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  std::vector<ItemSpan> spans;
  for (int i = 0; i < count; ++i) {
    RECT rect{};
    // Item rectangles are in the header's client coordinates, as is the x from the mouse message,
    // so they can be compared directly.
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect));
    spans.push_back({rect.left, rect.right});
  }
  return HeaderItemAt(spans, x);
}

void PaintHeader(SkinEngine& engine, int windowNumber, int recordNumber) {
  WindowSkin* skin = engine.Windows().At(windowNumber);
  // Record numbers start at 1, so 0 and anything past the array's end are turned away before the
  // index is formed.
  if (!skin || recordNumber < 1 || recordNumber > static_cast<int>(skin->headers.size())) return;
  const HeaderSkin& record = skin->headers[static_cast<std::size_t>(recordNumber) - 1];
  HWND header = record.window;
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  const int margin = static_cast<int>(SendMessageW(header, HDM_GETBITMAPMARGIN, 0, 0));
  HWND parent = GetParent(header);
  const bool inListView = ClassIs(parent, WC_LISTVIEWW);
  RECT parentClient{};
  GetClientRect(parent, &parentClient);
  HDC dc = GetDC(header);
  if (!dc) return;
  for (int i = 0; i < count; ++i) {
    ItemLook item;
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item.rect));
    // Zeroed, so an item without text yields an empty title. Longer titles are cut to 259
    // characters and the terminator.
    wchar_t text[260]{};
    HDITEMW data{};
    data.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM | HDI_BITMAP | HDI_IMAGE;
    data.pszText = text;
    data.cchTextMax = 260;
    SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&data));
    item.text = text;
    item.format = data.fmt;
    // ImageList_GetIcon makes a new icon for the caller, so each one is destroyed at the end of
    // its round; otherwise every repaint would leak some.
    if ((data.fmt & HDF_IMAGE) && record.imageList) item.icon = ImageList_GetIcon(record.imageList, data.iImage, ILD_TRANSPARENT);
    item.faceWidth = HeaderFaceWidth(i == count - 1, inListView, item.rect.left, item.rect.right, parentClient.right);
    // Items are counted from 0 here but from 1 in the record: hotItem 1 means i = 0, and 0 matches
    // none.
    item.hot = record.hover && record.hotItem == i + 1;
    item.pressed = record.pressedItem == i + 1;
    const int height = item.rect.bottom - item.rect.top;
    RECT area{item.rect.left, item.rect.top, item.rect.left + item.faceWidth, item.rect.bottom};
    // The buffer begins at the item's corner, which is why PaintItem draws from (0, 0) and the
    // copy reads from there. If composing fails, only this item is skipped.
    RegisteredDc buffer = engine.ComposeBackground(header, area);
    if (buffer) {
      PaintItem(engine, record, item, margin, buffer.Get());
      BitBlt(dc, item.rect.left, item.rect.top, item.faceWidth, height, buffer.Get(), 0, 0, SRCCOPY);
    }
    if (item.icon) DestroyIcon(item.icon);
  }
  ReleaseDC(header, dc);
}

int MeasureTextWidth(std::wstring_view text, const std::string& fontName, float fontSize, int fontStyle) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  // Failure gives a width of 1, never 0 or less.
  if (!dc) return 1;
  int width = 1;
  {
    // The inner block destroys the surface and the font before the DC they use is deleted.
    GfxGraphics surface;
    GfxFont font;
    if (surface.Create(dc) && font.Create(fontName, fontSize, fontStyle, Gdiplus::UnitPixel)) {
      const Gdiplus::RectF measured = surface.MeasureString(text, font, {0, 0, 0, 0});
      // The cast drops the fraction and the added pixel makes up for it: 41.6 becomes 42.
      width = static_cast<int>(measured.Width) + 1;
    }
  }
  DeleteDC(dc);
  return width;
}

FontDescription FontOf(HWND window) {
  FontDescription description;
  auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
  LOGFONTW logFont{};
  bool read = font && GetObjectW(font, sizeof logFont, &logFont) == sizeof logFont;
  // WM_GETFONT answers null for a control using the system font; the font selected in its DC is
  // tried instead. If that fails too, the default description is returned.
  if (!read) {
    HDC dc = GetDC(window);
    if (dc) {
      auto current = static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
      read = current && GetObjectW(current, sizeof logFont, &logFont) == sizeof logFont;
      ReleaseDC(window, dc);
    }
  }
  if (!read) return description;
  description.name = FromWideText(logFont.lfFaceName, CP_UTF8);
  // A negative height is a character height and loses its sign, so -15 gives 15. A positive one is
  // taken as it is, and 0, which asks for a default size, becomes 12.
  description.size = logFont.lfHeight < 0 ? -logFont.lfHeight : (logFont.lfHeight ? logFont.lfHeight : 12);
  // The skin knows only bold or not: weights from 700 up count as bold, and a semibold 600 is
  // drawn regular.
  description.style = (logFont.lfWeight >= FW_BOLD ? Gdiplus::FontStyleBold : 0) |
                      (logFont.lfItalic ? Gdiplus::FontStyleItalic : 0) |
                      (logFont.lfUnderline ? Gdiplus::FontStyleUnderline : 0) |
                      (logFont.lfStrikeOut ? Gdiplus::FontStyleStrikeout : 0);
  return description;
}

}  // namespace norvak
