#pragma once
// The order in which a window's (or a panel's) direct children are given
// their skins: each control kind contributes one step.
#include <windows.h>

#include <span>
#include <vector>

namespace norvak {

class SkinEngine;

// `children` are the parent's direct children, listed once for all steps:
// under Wine each step of a walk of its own is a trip to the server.
using AttachStep = void (*)(SkinEngine& engine, int windowNumber, HWND parent, std::span<const HWND> children);

// Push buttons, check and radio buttons, edit and combo boxes, trackbars,
// progress bars, list controls, up-down controls, list-view headers.
std::span<const AttachStep> ChildSkinningSteps();

// The direct children of `parent`, first to last.
std::vector<HWND> DirectChildren(HWND parent);

// Runs every step for the children of `parent` (the window or a panel).
void SkinChildren(SkinEngine& engine, int windowNumber, HWND parent);

}  // namespace norvak
