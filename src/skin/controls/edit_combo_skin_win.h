#pragma once
// Edit boxes and combo boxes of a skinned window: attaching them, their
// subclass procedures and the frame and drop-button painters.
#include <windows.h>

#include <span>

#include <optional>

#include "skin/control_records_win.h"

namespace norvak {

class SkinEngine;

// Attach steps for the direct children of `parent` (the window or a panel).
void AttachEdits(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children);
void AttachCombos(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children);
// One Edit (also the one inside a combo box), unless it has a record.
void AttachOneEdit(SkinEngine& engine, int windowNumber, HWND edit);

// Paints the frame on the edit's window DC; a missing state is the record's.
void PaintEditFrame(SkinEngine& engine, HWND edit, std::optional<bool> focused, std::optional<bool> hot);
// The frame of a W × H edit into `target` at (0, 0); the inner area
// (client plus scroll bars) is left untouched.
void PaintEditFrameTo(SkinEngine& engine, HWND edit, bool focused, bool hot, HDC target);
// The picture under the white veil behind the edit's client area, into
// `target` at (0, 0), or onto the edit's window DC when none is given.
void PaintVeiledEditBackground(SkinEngine& engine, HWND edit, HDC target);

void PaintCombo(SkinEngine& engine, int windowNumber, int entryNumber, std::optional<bool> hot,
                std::optional<bool> focused);
// The whole combo box (frame, drop button, list text) into `target` at (0, 0).
void PaintComboTo(SkinEngine& engine, HWND combo, bool hot, bool focused, HDC target);

}  // namespace norvak
