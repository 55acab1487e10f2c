#pragma once
// Up-down (spin) controls: two translucent rounded halves with a glyph each,
// a hover and a pressed look for the half under the mouse.
#include <windows.h>

#include <span>

#include <optional>

namespace norvak {

class SkinEngine;
struct UpDownSkin;

// Subclasses every direct child of `parent` of class "msctls_updown32".
void AttachUpDowns(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children);

// The state a half is drawn in: what the painter needs, nothing it looks up.
struct UpDownLook {
  bool hover = false;
  bool pressed = false;
  LPARAM position = 0;  // client x in the low word, y in the high word
};

// Draws the control into `target` (its window DC) over `background`, the
// picture that lies beneath it.
void PaintUpDown(SkinEngine& engine, const UpDownSkin& record, const UpDownLook& look, HDC background, HDC target);

// Paints from the record, each missing value taken from it.
void PaintUpDownFromRecord(SkinEngine& engine, int windowNumber, int recordNumber, std::optional<bool> hover = {},
                           std::optional<bool> pressed = {}, std::optional<LPARAM> position = {});

}  // namespace norvak
