#pragma once
// Push buttons, check boxes and automatic radio buttons of a skinned window:
// attaching them, their subclass procedure and their painters.
#include <windows.h>

#include <span>

#include "skin/control_records_win.h"

namespace norvak {

class SkinEngine;

// Paint state bits, as in DRAWITEMSTRUCT::itemState.
inline constexpr UINT kButtonPressed = ODS_SELECTED;  // 1
inline constexpr UINT kButtonDisabled = ODS_DISABLED;  // 4
inline constexpr UINT kButtonFocused = ODS_FOCUS;      // 16
inline constexpr UINT kButtonHot = ODS_HOTLIGHT;       // 64

// Attach steps: the push buttons of `parent` become owner-drawn; its check
// boxes and automatic radio buttons are subclassed with their style kept.
void AttachPushButtons(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children);
void AttachCheckAndRadio(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children);

// The subclass procedure of every skinned button: hot, pressed and focus
// painting, and a double click taken as one click. Image buttons get it too.
LRESULT CALLBACK ButtonSkinProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

// The button's font, as its record keeps it for painting.
void ReadButtonFont(HWND button, ButtonSkin& record);

// WM_DRAWITEM of a skinned window (or panel) for an owner-drawn button.
void PaintButton(SkinEngine& engine, int windowNumber, const DRAWITEMSTRUCT& item);

// Paints the button now, on its own DC; `hot` adds kButtonHot to the state.
void RepaintButton(SkinEngine& engine, HWND button, UINT state, bool hot);

// The painters: each draws `record` in `state` over what lies beneath the
// button, into `target` at (0, 0) of `area` (the button's client rectangle).
void PaintPushButton(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target, const RECT& area);
void PaintCheckBox(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target, const RECT& area);
void PaintRadioButton(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target, const RECT& area);
void PaintImageButton(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target, const RECT& area);
void PaintFourImageButton(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target,
                          const RECT& area);

// The painter of the record's kind.
void PaintButtonKind(SkinEngine& engine, const ButtonSkin& record, UINT state, HDC target, const RECT& area);

}  // namespace norvak
