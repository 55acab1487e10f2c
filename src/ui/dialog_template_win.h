#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace norvak {

// Builds a dialog template in memory: the layout lives in code rather than in
// the resource script, so the box needs no resource of its own.
class DialogTemplate {
 public:
  void Begin(const std::wstring& title, short width, short height, WORD itemCount) {
    Align(4);
    DLGTEMPLATE dialog{};
    dialog.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.cdit = itemCount;
    dialog.cx = width;
    dialog.cy = height;
    Append(&dialog, sizeof dialog);
    Word(0);  // no menu
    Word(0);  // standard dialog class
    Text(title);
    Word(9);  // font size in points
    Text(L"宋体");
  }

  void Item(WORD id, WORD classAtom, DWORD style, short x, short y, short cx, short cy, const std::wstring& text) {
    Head(id, style, x, y, cx, cy);
    Word(0xFFFF);
    Word(classAtom);
    Text(text);
    Word(0);  // no creation data
  }

  // A control of a class the system names no atom for (a hotkey control).
  void Item(WORD id, const std::wstring& className, DWORD style, short x, short y, short cx, short cy,
            const std::wstring& text) {
    Head(id, style, x, y, cx, cy);
    Text(className);
    Text(text);
    Word(0);
  }

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

 private:
  void Head(WORD id, DWORD style, short x, short y, short cx, short cy) {
    Align(4);
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    Append(&item, sizeof item);
  }
  void Append(const void* data, std::size_t size) {
    auto* begin = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), begin, begin + size);
  }
  void Word(WORD value) { Append(&value, sizeof value); }
  void Text(const std::wstring& text) { Append(text.c_str(), (text.size() + 1) * sizeof(wchar_t)); }
  void Align(std::size_t boundary) {
    while (bytes_.size() % boundary) bytes_.push_back(0);
  }

  std::vector<std::uint8_t> bytes_;
};

inline constexpr WORD kButtonAtom = 0x0080, kEditAtom = 0x0081, kStaticAtom = 0x0082;

}  // namespace norvak
