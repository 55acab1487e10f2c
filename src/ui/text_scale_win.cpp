#include "ui/text_scale_win.h"

#include <windows.h>

namespace norvak {

int SystemTextScale() {
  DWORD value = 0, size = sizeof value;
  if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Accessibility", L"TextScaleFactor", RRF_RT_REG_DWORD,
                   nullptr, &value, &size) != ERROR_SUCCESS) {
    return kNormalTextScale;
  }
  return UsableTextScale(value);
}

}  // namespace norvak
