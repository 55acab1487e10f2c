#include "skin/apply_window_skin_win.h"

namespace norvak {

// Panels and label-like controls keep their own look until their skins exist.
void AttachPanelsAndLabels(SkinEngine&, HWND, int) {}

}  // namespace norvak
