/*
 * Stores, places and paints the row of items along a skinned window's lower edge. Setting the
 * items only asks for a full repaint; the layout step turns the bar's height into a rectangle, and
 * drawing divides that rectangle into equal cells, so layout must come before drawing. Item
 * numbers count from 1, and a number out of range is ignored.
 */
#include "gfx/gfx_win.h"
#include "skin/skin_engine_win.h"

namespace norvak {

void SkinEngine::SetBottomBar(int windowNumber, int height, std::vector<BottomBarItem> items) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return;
  skin->bottomBarHeight = std::max(height, 0);
  skin->bottomBarItems = std::move(items);
  skin->fullRepaintPending = 1;
}

void SkinEngine::LayoutBottomBar(int windowNumber) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin || !skin->HasBottomBar()) return;
  const int width = skin->ClientWidth();
  const int height = skin->ClientHeight();
  // The bar sits inside the edge band on three sides. A client area of 800 by 600 with a band of 4
  // and a bar height of 30 gives left 4, top 566, right 796, bottom 596.
  skin->bottomBarRect = {edgeBand_, height - edgeBand_ - skin->bottomBarHeight, width - edgeBand_, height - edgeBand_};
}

// With a surface given, the item is only drawn onto it. With null, the item is repainted alone:
// background restored, drawn into the back buffer, then copied to the window.
void SkinEngine::DrawBottomBarItem(int windowNumber, int itemNumber, GfxGraphics* surface) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin || !skin->HasBottomBar() || itemNumber < 1 || itemNumber > static_cast<int>(skin->bottomBarItems.size())) {
    return;
  }
  const RECT& bar = skin->bottomBarRect;
  const int count = static_cast<int>(skin->bottomBarItems.size());
  // The check above ensures at least one item, so this never divides by zero. Five items in 792
  // pixels get 158 each, and the 2 left over stay empty at the right.
  const int itemWidth = (bar.right - bar.left) / count;
  const int x = bar.left + itemWidth * (itemNumber - 1);
  const BottomBarItem& item = skin->bottomBarItems[static_cast<std::size_t>(itemNumber) - 1];

  GfxGraphics own;
  GfxGraphics* target = surface;
  if (!target) {
    // Puts the bare background back first; otherwise the new text would be drawn over the old.
    RestoreFromBottomCache(windowNumber, x, bar.top, itemWidth, bar.bottom - bar.top);
    if (!CreateBackBufferSurface(*skin, own)) return;
    target = &own;
  }
  float textX = static_cast<float>(x + 2);
  if (const GfxBitmap* image = images_.Get(item.image)) {
    const float side = static_cast<float>(bar.bottom - bar.top - 4);
    target->DrawImageRect(*image, textX, static_cast<float>(bar.top + 2), side, side);
    textX += side + 2;
  }
  GfxFont font;
  if (font.Create(skin->bottomBarFontName, skin->scale.Px(skin->bottomBarFontSize), Gdiplus::FontStyleRegular, Gdiplus::UnitPixel)) {
    GfxSolidBrush ink(ToArgb(skin->bottomBarTextColour));
    target->DrawString(item.text, font, ink,
                       {textX, static_cast<float>(bar.top + 2), static_cast<float>(x + itemWidth) - textX,
                        static_cast<float>(bar.bottom - bar.top - 2)});
  }
  if (!surface) {
    // The drawing surface is let go before the copy, so that its output has reached the back
    // buffer when BitBlt reads it.
    own.Release();
    if (HDC dc = GetDC(skin->window)) {
      BitBlt(dc, x, bar.top, itemWidth, bar.bottom - bar.top, skin->backBuffer, x, bar.top, SRCCOPY);
      ReleaseDC(skin->window, dc);
    }
  }
}

void SkinEngine::ChangeBottomBarItem(int windowNumber, int itemNumber, const BottomBarItem& item) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin || itemNumber < 1 || itemNumber > static_cast<int>(skin->bottomBarItems.size())) return;
  skin->bottomBarItems[static_cast<std::size_t>(itemNumber) - 1] = item;
  DrawBottomBarItem(windowNumber, itemNumber, nullptr);
}

// An omitted value returns to its default instead of keeping the earlier setting.
void SkinEngine::SetBottomBarStyle(int windowNumber, int style, std::optional<COLORREF> textColour,
                                   std::optional<std::string> fontName, std::optional<float> fontSize) {
  WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return;
  skin->bottomBarStyle = style;
  skin->bottomBarTextColour = textColour.value_or(0xFFFFFF);
  skin->bottomBarFontName = fontName.value_or("宋体");
  skin->bottomBarFontSize = fontSize.value_or(12.0f);
}

}  // namespace norvak
