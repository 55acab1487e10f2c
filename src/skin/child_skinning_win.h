#pragma once
// The order in which a window's (or a panel's) direct children are given
// their skins: each control kind contributes one step.
#include <windows.h>

#include <span>

namespace norvak {

class SkinEngine;

using AttachStep = void (*)(SkinEngine& engine, int windowNumber, HWND parent);

// Push buttons, check and radio buttons, edit and combo boxes, trackbars,
// progress bars, list controls, up-down controls, list-view headers.
std::span<const AttachStep> ChildSkinningSteps();

// Runs every step for the children of `parent` (the window or a panel).
void SkinChildren(SkinEngine& engine, int windowNumber, HWND parent);

}  // namespace norvak
