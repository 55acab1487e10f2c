#pragma once
// The window properties through which a skinned window or control finds its
// record again. Numbers and handles are stored in the property's value.
//
// Every message a skinned control receives reads two or three of them. Under
// Wine each GetPropW is a round trip to the server, so the values are also
// kept in a process-local table that answers the reads; the real properties
// stay set for anything outside that looks at the window. Writes and removals
// go through the functions below, which keep the two the same.
#include <windows.h>

namespace norvak::skin_prop {

inline constexpr wchar_t kWindowNumber[] = L"Hw_lbID";  // window number, or entry number on a control
inline constexpr wchar_t kOwnerNumber[] = L"Hw_FuID";   // window number holding a control's entry
inline constexpr wchar_t kPreviousProc[] = L"Hw_hProc";
inline constexpr wchar_t kLabelNumber[] = L"Kj_lbID";
inline constexpr wchar_t kLabelOwner[] = L"Kj_FuID";
inline constexpr wchar_t kLabelPreviousProc[] = L"Kj_hProc";
inline constexpr wchar_t kTextColour[] = L"Kj_Ztys";
inline constexpr wchar_t kAnsweredBrush[] = L"Kj_dxjb";
inline constexpr wchar_t kAnsweredBitmap[] = L"Kj_wtjb";
inline constexpr wchar_t kBackBufferFirstObject[] = L"Ck_Ycjdx";
inline constexpr wchar_t kBackBufferBitmap[] = L"Ck_wtjbdx";
inline constexpr wchar_t kPanelLayerOwner[] = L"Mb_zpf";
inline constexpr wchar_t kLayerMark[] = L"Wxk_Zpf";
inline constexpr wchar_t kLayerDc[] = L"Wxk_Cj";

// `name` is one of the constants above (the table knows them by address).
void Set(HWND window, const wchar_t* name, HANDLE value);
HANDLE Get(HWND window, const wchar_t* name);
void Remove(HWND window, const wchar_t* name);

inline void SetNumber(HWND window, const wchar_t* name, INT_PTR value) {
  Set(window, name, reinterpret_cast<HANDLE>(value));
}
inline INT_PTR Number(HWND window, const wchar_t* name) { return reinterpret_cast<INT_PTR>(Get(window, name)); }
template <typename Handle>
void SetHandle(HWND window, const wchar_t* name, Handle value) {
  Set(window, name, reinterpret_cast<HANDLE>(value));
}
template <typename Handle>
Handle GetHandle(HWND window, const wchar_t* name) {
  return reinterpret_cast<Handle>(Get(window, name));
}

}  // namespace norvak::skin_prop
