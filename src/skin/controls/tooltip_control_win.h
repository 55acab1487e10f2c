#pragma once
// A small owner of a common-control tooltip window: tools are areas of the
// owner window, each with its text. The tooltip window is not destroyed by
// the wrapper; it goes with the process's windows.
#include <windows.h>

#include <commctrl.h>

#include <string_view>

namespace norvak {

class TooltipControl {
 public:
  TooltipControl() = default;
  TooltipControl(HWND tooltip, HWND owner) : tooltip_(tooltip), owner_(owner) {}

  HWND Create(HWND owner, bool balloon);
  bool AddTool(const RECT& rect, std::string_view text, UINT_PTR toolId);
  void SetBackColour(COLORREF colour);
  void SetTextColour(COLORREF colour);
  void SetMaximumWidth(int width);
  void RemoveTool(UINT_PTR toolId);
  void SetToolRect(UINT_PTR toolId, const RECT& rect);
  void UpdateText(UINT_PTR toolId, std::string_view text);
  HWND Window() const { return tooltip_; }

 private:
  TTTOOLINFOW Tool(UINT_PTR toolId) const;

  HWND tooltip_ = nullptr;
  HWND owner_ = nullptr;
};

}  // namespace norvak
