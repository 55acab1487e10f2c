#include "skin/child_skinning_win.h"

#include <array>

#include "skin/controls/button_skin_win.h"
#include "skin/controls/edit_combo_skin_win.h"
#include "skin/controls/header_skin_win.h"
#include "skin/controls/list_skin_win.h"
#include "skin/controls/progress_bar_skin_win.h"
#include "skin/controls/trackbar_skin_win.h"
#include "skin/controls/up_down_skin_win.h"
#include "skin/skin_engine_win.h"

namespace norvak {

std::span<const AttachStep> ChildSkinningSteps() {
  // Static storage keeps the returned span valid after the function has ended.
  static constexpr std::array<AttachStep, 9> kSteps{
      &AttachPushButtons, &AttachCheckAndRadio, &AttachEdits,   &AttachCombos,  &AttachTrackbars,
      &AttachProgressBars, &AttachLists,        &AttachUpDowns, &AttachHeaders};
  return kSteps;
}

std::vector<HWND> DirectChildren(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) children.push_back(child);
  return children;
}

void SkinChildren(SkinEngine& engine, int windowNumber, HWND parent) {
  if (!engine.Settings().childSkinning) return;
  const std::vector<HWND> children = DirectChildren(parent);
  for (AttachStep step : ChildSkinningSteps()) step(engine, windowNumber, parent, children);
}

}  // namespace norvak
