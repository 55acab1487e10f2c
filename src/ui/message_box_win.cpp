/*
 * Converts both UTF-8 texts to UTF-16 and passes MessageBoxW's result through unchanged.
 */
#include "ui/message_box_win.h"

#include "web/wide_text_win.h"

namespace norvak {

int ShowMessageBox(HWND owner, std::string_view text, std::string_view title, UINT flags) {
  return MessageBoxW(owner, ToWideText(text).c_str(), ToWideText(title).c_str(), flags);
}

}  // namespace norvak
