#include "skin/system_look_win.h"

namespace norvak {

namespace {

bool MachineHighContrast() {
  HIGHCONTRASTW setting{};
  setting.cbSize = sizeof setting;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0) &&
         (setting.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

COLORREF MachineColour(int index) { return GetSysColor(index); }

}  // namespace

SystemLookSource MachineLook() { return {MachineHighContrast, MachineColour}; }

SystemInks ReadSystemInks(const SystemLookSource& source) {
  SystemInks inks;
  if (!source.colour) return inks;
  inks.window = source.colour(COLOR_WINDOW);
  inks.windowText = source.colour(COLOR_WINDOWTEXT);
  inks.face = source.colour(COLOR_BTNFACE);
  inks.faceText = source.colour(COLOR_BTNTEXT);
  inks.highlight = source.colour(COLOR_HIGHLIGHT);
  inks.highlightText = source.colour(COLOR_HIGHLIGHTTEXT);
  inks.grayText = source.colour(COLOR_GRAYTEXT);
  inks.link = source.colour(COLOR_HOTLIGHT);
  return inks;
}

}  // namespace norvak
