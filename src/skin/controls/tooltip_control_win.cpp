#include "skin/controls/tooltip_control_win.h"

#include <string>

#include "web/wide_text_win.h"

namespace norvak {

HWND TooltipControl::Create(HWND owner, bool balloon) {
  owner_ = owner;
  tooltip_ = CreateWindowExW(0, TOOLTIPS_CLASSW, L"", TTS_ALWAYSTIP | (balloon ? TTS_BALLOON : 0), CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
  return tooltip_;
}

TTTOOLINFOW TooltipControl::Tool(UINT_PTR toolId) const {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = 0;  // the owner's procedure relays the mouse messages (RelayMouseToTooltip)
  tool.hwnd = owner_;
  tool.uId = toolId;
  return tool;
}

bool TooltipControl::AddTool(const RECT& rect, std::string_view text, UINT_PTR toolId) {
  // The structure points into this string, so it has to live until SendMessageW returns.
  std::wstring wide = ToWideText(text);
  TTTOOLINFOW tool = Tool(toolId);
  tool.rect = rect;
  tool.lpszText = wide.data();
  return SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

void TooltipControl::SetBackColour(COLORREF colour) { SendMessageW(tooltip_, TTM_SETTIPBKCOLOR, colour, 0); }

void TooltipControl::SetTextColour(COLORREF colour) { SendMessageW(tooltip_, TTM_SETTIPTEXTCOLOR, colour, 0); }

void TooltipControl::SetMaximumWidth(int width) { SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, width); }

void TooltipControl::RemoveTool(UINT_PTR toolId) {
  TTTOOLINFOW tool = Tool(toolId);
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TooltipControl::SetToolRect(UINT_PTR toolId, const RECT& rect) {
  TTTOOLINFOW tool = Tool(toolId);
  tool.rect = rect;
  SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TooltipControl::UpdateText(UINT_PTR toolId, std::string_view text) {
  std::wstring wide = ToWideText(text);
  TTTOOLINFOW tool = Tool(toolId);
  tool.lpszText = wide.data();
  SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace norvak
