#pragma once
// List-like controls (list boxes, a simple combo box's list, list views, tree
// views, IP-address fields, date-time pickers): native items over the veiled
// window picture, and a thin frame that lights up when hot or focused.
#include <windows.h>

#include <span>

#include <commctrl.h>

#include <optional>

#include "skin/control_records_win.h"
#include "skin/controls/list_frame_rules.h"
#include "skin/memory_dc_registry_win.h"

namespace norvak {

class SkinEngine;

// Marks the pixels the frame painter leaves untouched.
inline constexpr COLORREF kColourKey = 0xFF00FF;

struct ListFrameLook {
  int width = 0, height = 0;
  InnerArea inner;
  bool framed = true;  // see ListShowsFrame
  bool hot = false, focused = false;
  bool veilGiven = false;
  int veilOpacity = 0;
  COLORREF accent = 0;
};

// Draws the frame over `dc` (the composed background); everything that must
// not show is cleared to the colour key.
void DrawListFrame(HDC dc, const ListFrameLook& look);

void AttachLists(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children);

// The frame painter; a missing state comes from the record.
void PaintListFrame(SkinEngine& engine, int windowNumber, int entryNumber, std::optional<bool> hot = {},
                    std::optional<bool> focused = {});

// The picture under the control's client area, under the white veil.
RegisteredDc VeiledClientDc(SkinEngine& engine, HWND control);

// The client painting of WM_PAINT: true when it painted (and validated) the
// client, false when the native painting must run. `generation` is the
// window's back-buffer generation, which the record's kept ground follows.
// A focus ring (client coordinates) is drawn over the items.
bool PaintListClient(SkinEngine& engine, HWND list, ListSkin& record, unsigned generation,
                     std::optional<RECT> focusRing = std::nullopt);

// A tree view about to expand or collapse, or just done: its parent repaints
// it whole, since the rows move over the picture. A Unicode tree view sends
// the W codes; one created through the A functions the A codes.
inline bool IsTreeExpandNotification(const NMHDR* header) {
  if (!header) return false;
  switch (header->code) {
    case TVN_ITEMEXPANDINGW:
    case TVN_ITEMEXPANDEDW:
    case TVN_ITEMEXPANDINGA:
    case TVN_ITEMEXPANDEDA:
      return true;
    default:
      return false;
  }
}

}  // namespace norvak
