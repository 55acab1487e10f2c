#include "skin/controls/control_fonts_win.h"

#include "skin/controls/button_skin_win.h"
#include "skin/controls/header_skin_win.h"
#include "skin/window_skin_win.h"

namespace norvak {

namespace {

template <typename Record>
void TakeFont(Record& record) {
  // A record outlives its control with a null window; its font fields then stay unchanged.
  if (!record.window) return;
  const FontDescription font = FontOf(record.window);
  record.fontName = font.name;
  record.fontSize = font.size;
  record.fontStyle = font.style;
}

}  // namespace

void RereadControlFonts(WindowSkin& skin) {
  // Headers are not among them: each takes its font at its own WM_SETFONT.
  for (ButtonSkin& button : skin.buttons) {
    if (button.window) ReadButtonFont(button.window, button);
  }
  for (PanelSkin& panel : skin.panels) {
    if (panel.rounded) TakeFont(panel);
  }
}

}  // namespace norvak
