/*
 * Turns existing buttons into owner-drawn picture buttons and replaces the pictures of a window's
 * caption buttons. Both registrations look up the button's record in its window's skin or append
 * one, copy the pictures into it and end in the same step, which sets the tooltip, the style and,
 * for a new record, the subclass, then asks for a repaint. Records are numbered from 1, and that
 * number is handed to the subclass.
 */
#include "skin/controls/image_buttons_win.h"

#include <string>

#include "skin/controls/button_skin_win.h"
#include "skin/controls/control_subclass_win.h"
#include "skin/controls/tooltip_control_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

// The value of BS_OWNERDRAW. The types of a plain (0) and a default (1) push button lie within its
// bits, so OR-ing it in gives exactly this type.
constexpr LONG_PTR kOwnerDraw = 0xB;

// The buffer has one extra character for the terminator; the count actually copied then trims it,
// down to an empty string if the call fails.
std::string ButtonText(HWND button) {
  const int length = GetWindowTextLengthW(button);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(button, text.data(), length + 1)));
  return FromWideText(text, CP_UTF8);
}

// The button's record, appended when it has none; null outside a skinned window.
ButtonSkin* FindOrAddButton(SkinEngine& engine, HWND button, int& windowNumber, int& recordNumber, bool& added) {
  windowNumber = engine.OwnerWindowNumber(button);
  WindowSkin* skin = engine.Windows().At(windowNumber);
  if (!skin || !button) return nullptr;
  for (std::size_t i = 0; i < skin->buttons.size(); ++i) {
    if (skin->buttons[i].window == button) {
      recordNumber = static_cast<int>(i) + 1;
      added = false;
      return &skin->buttons[i];
    }
  }
  ButtonSkin record;
  record.window = button;
  record.parent = GetParent(button);
  // Appending can move the records, so the pointer is taken afterwards, and pointers to this
  // window's button records from before must not be used.
  recordNumber = control_subclass::Append(skin->buttons, std::move(record));
  added = true;
  return &skin->buttons[static_cast<std::size_t>(recordNumber) - 1];
}

// An empty text leaves an existing tooltip as it is. The handle is kept in the record, so a later
// call finds the tooltip and only changes the text of tool 1.
void ApplyTooltip(ButtonSkin& record, std::string_view text) {
  if (text.empty()) return;
  TooltipControl tooltip(record.tooltip, record.window);
  if (tooltip.Window()) {
    tooltip.UpdateText(1, text);
    return;
  }
  record.tooltip = tooltip.Create(record.window, false);
  RECT client{};
  GetClientRect(record.window, &client);
  tooltip.AddTool(client, text, 1);
}

void Finish(ButtonSkin& record, int windowNumber, int recordNumber, bool added, std::string_view tooltip) {
  ApplyTooltip(record, tooltip);
  HWND button = record.window;
  SetWindowLongPtrW(button, GWL_STYLE, GetWindowLongPtrW(button, GWL_STYLE) | kOwnerDraw);
  // Once per button: subclassing again would store ButtonSkinProc as its own predecessor, and
  // passing a message on would never end.
  if (added) {
    record.previousProc = control_subclass::Subclass(button, ButtonSkinProc, windowNumber, recordNumber);
  }
  InvalidateRect(button, nullptr, FALSE);
}

// The bytes are copied, so the caller's buffer may go after the call. An empty span clears the
// field.
void CopyInto(std::vector<std::uint8_t>& field, ImageBytes bytes) { field.assign(bytes.begin(), bytes.end()); }

}  // namespace

int RegisterImageButton(SkinEngine& engine, HWND button, ImageBytes image, int iconFlag, std::string_view tooltip) {
  int windowNumber = 0, recordNumber = 0;
  bool added = false;
  ButtonSkin* record = FindOrAddButton(engine, button, windowNumber, recordNumber, added);
  if (!record) return 0;
  record->kind = 1;
  CopyInto(record->normalImage, image);
  record->iconFlag = iconFlag;
  record->text = ButtonText(button);
  Finish(*record, windowNumber, recordNumber, added, tooltip);
  return 1;
}

int RegisterStateImageButton(SkinEngine& engine, HWND button, ImageBytes normal, ImageBytes hover,
                             ImageBytes pressed, ImageBytes disabled, std::string_view tooltip) {
  int windowNumber = 0, recordNumber = 0;
  bool added = false;
  ButtonSkin* record = FindOrAddButton(engine, button, windowNumber, recordNumber, added);
  if (!record) return 0;
  record->kind = 3;
  CopyInto(record->normalImage, normal);
  CopyInto(record->hotImage, hover);
  CopyInto(record->pressedImage, pressed);
  CopyInto(record->disabledImage, disabled);
  Finish(*record, windowNumber, recordNumber, added, tooltip);
  return 1;
}

int SetCaptionButtonPictures(SkinEngine& engine, HWND window, std::optional<ImageBytes> minimize,
                             std::optional<ImageBytes> maximize, std::optional<ImageBytes> restore,
                             std::optional<ImageBytes> close) {
  const int number = static_cast<int>(skin_prop::Number(window, skin_prop::kWindowNumber));
  WindowSkin* skin = engine.Windows().At(number);
  // The number read from the window must lead back to the same window. The check for an empty list
  // also keeps n - 1 below from wrapping round.
  if (!skin || skin->window != window || skin->captionButtons.empty()) return 0;
  auto& buttons = skin->captionButtons;
  const std::size_t n = buttons.size();
  auto put = [](std::vector<std::uint8_t>& field, const std::optional<ImageBytes>& picture) {
    if (picture) field.assign(picture->begin(), picture->end());
  };
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  const bool hasMinimize = (style & WS_MINIMIZEBOX) != 0, hasMaximize = (style & WS_MAXIMIZEBOX) != 0;
  // Places are counted from the end: close is last, then maximize, then minimize. With n = 5 these
  // are indexes 4, 3 and 2. If the window has only one of the two boxes, that one sits next to
  // close.
  if (hasMinimize && hasMaximize && n >= 3) {
    put(buttons[n - 2].image, maximize);
    put(buttons[n - 2].secondImage, restore);
    put(buttons[n - 3].image, minimize);
  } else if (hasMaximize && n >= 2) {
    put(buttons[n - 2].image, maximize);
    put(buttons[n - 2].secondImage, restore);
  } else if (hasMinimize && n >= 2) {
    put(buttons[n - 2].image, minimize);
  }
  put(buttons[n - 1].image, close);
  for (std::size_t i = 0; i < n; ++i) {
    engine.DrawCaptionButton(number, static_cast<int>(i) + 1, nullptr, CaptionButtonState::Normal, 0);
  }
  return 1;
}

}  // namespace norvak
