#pragma once
// Whether the skin shows its own look or the system's: under a high-contrast
// theme the windows drop the picture and veils and paint with the system
// colours. The engine reads both through the source below, which a test can
// replace to try a scheme without changing the machine's setting.
#include <windows.h>

namespace norvak {

// The system colours the skin paints with while the system's look is shown.
struct SystemInks {
  COLORREF window = 0xFFFFFF, windowText = 0;
  COLORREF face = 0xF0F0F0, faceText = 0;
  COLORREF highlight = 0xD77800, highlightText = 0xFFFFFF;
  COLORREF grayText = 0x6D6D6D, link = 0xCC6600;
};

struct SystemLookSource {
  bool (*highContrast)() = nullptr;
  COLORREF (*colour)(int index) = nullptr;
};

// SPI_GETHIGHCONTRAST with HCF_HIGHCONTRASTON, and GetSysColor.
SystemLookSource MachineLook();

SystemInks ReadSystemInks(const SystemLookSource& source);

}  // namespace norvak
