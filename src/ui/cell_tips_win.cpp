#include "ui/cell_tips_win.h"

#include <commctrl.h>

#include <string>

#include "ui/tooltip_relay_win.h"
#include "ui/window_subclass_win.h"

namespace norvak {

namespace {

constexpr UINT_PTR kTipSubclass = 0x4354;  // "CT"
// A report list leaves this much room around a cell's text.
constexpr int kCellPadding = 12;

TTTOOLINFOW ToolOf(HWND list) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND;  // the list's mouse messages are relayed by TipProc
  tool.hwnd = list;
  tool.uId = reinterpret_cast<UINT_PTR>(list);
  return tool;
}

// Text is cut at 1023 characters, as the buffer's last place goes to the terminator.
std::wstring CellText(HWND list, int row, int column) {
  std::wstring text(1024, L'\0');
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size());
  const auto length = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
  return text;
}

}  // namespace

bool CellTips::Attach(HWND list) {
  Detach();
  if (!list) return false;
  tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, list, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
  if (!tooltip_) return false;
  TTTOOLINFOW tool = ToolOf(list);
  tool.lpszText = const_cast<wchar_t*>(L"");
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // Long codes and statuses are shown whole, over several lines if need be.
  SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);
  if (!AddSubclass(list, TipProc, kTipSubclass, reinterpret_cast<DWORD_PTR>(this))) {
    DestroyWindow(tooltip_);
    tooltip_ = nullptr;
    return false;
  }
  list_ = list;
  return true;
}

void CellTips::Detach() {
  if (list_ && IsWindow(list_)) RemoveSubclass(list_, TipProc, kTipSubclass);
  if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
  list_ = tooltip_ = nullptr;
  row_ = column_ = -1;
}

void CellTips::ShowText(const wchar_t* text) {
  TTTOOLINFOW tool = ToolOf(list_);
  tool.lpszText = const_cast<wchar_t*>(text);
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CellTips::OnMouseMove(LPARAM point) {
  LVHITTESTINFO hit{};
  // The coordinates are signed: a low word of 65535 means -1, not a point far to the right.
  hit.pt = {static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  SendMessageW(list_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  // Moves within one cell end here, which leaves a visible tip alone.
  if (hit.iItem == row_ && hit.iSubItem == column_) return;
  row_ = hit.iItem;
  column_ = hit.iSubItem;
  // A new cell: the old tip goes, and one comes only for text cut off.
  SendMessageW(tooltip_, TTM_POP, 0, 0);
  std::wstring text;
  if (row_ >= 0 && column_ >= 0) {
    text = CellText(list_, row_, column_);
    const auto needed = SendMessageW(list_, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str()));
    const auto room = SendMessageW(list_, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column_), 0);
    // In a column 100 wide, text of 85 fits (97 with padding) and gets no tip; text of 90 needs
    // 102 and gets one.
    if (needed + kCellPadding <= room) text.clear();
  }
  ShowText(text.c_str());
}

LRESULT CALLBACK CellTips::TipProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR self) {
  auto* tips = reinterpret_cast<CellTips*>(self);
  if (message == WM_NCDESTROY) {
    RemoveSubclass(list, TipProc, id);
    if (tips->tooltip_ && IsWindow(tips->tooltip_)) DestroyWindow(tips->tooltip_);
    tips->list_ = tips->tooltip_ = nullptr;
  } else if (message == WM_MOUSEMOVE) {
    tips->OnMouseMove(lParam);
  } else if (message == WM_MOUSELEAVE) {
    tips->row_ = tips->column_ = -1;
  }
  // After the tip's text is set for the cell under the mouse.
  RelayMouseToTooltip(tips->tooltip_, list, message, wParam, lParam);
  return CallNextSubclass(list, message, wParam, lParam);
}

}  // namespace norvak
