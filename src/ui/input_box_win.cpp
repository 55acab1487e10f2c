#include "ui/input_box_win.h"

#include "ui/dialog_template_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

struct InputBoxState {
  std::wstring prompt;
  std::wstring text;
};

INT_PTR CALLBACK InputBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Kept in the dialog so that the later WM_COMMAND can find the state.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      auto* state = reinterpret_cast<InputBoxState*>(lParam);
      SetDlgItemTextW(dialog, kInputBoxPromptId, state->prompt.c_str());
      SetDlgItemTextW(dialog, kInputBoxEditId, state->text.c_str());
      HWND edit = GetDlgItem(dialog, kInputBoxEditId);
      // Selects the whole initial text, so typing replaces it.
      SendMessageW(edit, EM_SETSEL, 0, -1);
      SetFocus(edit);
      return FALSE;  // focus set here
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
        HWND edit = GetDlgItem(dialog, kInputBoxEditId);
        int length = GetWindowTextLengthW(edit);
        // The extra character is room for the terminator; the resize then cuts to the count really
        // copied. For "abc" the buffer has 4 characters and the result 3.
        state->text.assign(static_cast<std::size_t>(length) + 1, L'\0');
        state->text.resize(static_cast<std::size_t>(GetWindowTextW(edit, state->text.data(), length + 1)));
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      // Esc and the caption's close button arrive here as well.
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default: break;
  }
  return FALSE;
}

}  // namespace

bool AskForText(HWND owner, std::string_view prompt, std::string_view title, std::string& text) {
  DialogTemplate layout;
  // Sizes and positions are in dialog units, which follow the dialog's font. The 4 must match the
  // number of Item calls below.
  layout.Begin(ToWideText(title), 220, 74, 4);
  layout.Item(kInputBoxPromptId, kStaticAtom, SS_LEFT, 8, 8, 204, 20, L"");
  layout.Item(kInputBoxEditId, kEditAtom, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 30, 204, 13, L"");
  layout.Item(IDOK, kButtonAtom, BS_DEFPUSHBUTTON | WS_TABSTOP, 104, 52, 50, 14, L"确定");
  layout.Item(IDCANCEL, kButtonAtom, BS_PUSHBUTTON | WS_TABSTOP, 162, 52, 50, 14, L"取消");
  InputBoxState state{ToWideText(prompt), ToWideText(text)};
  INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), layout.Get(), owner, InputBoxProc,
                                           reinterpret_cast<LPARAM>(&state));
  // Covers a dialog that could not be created as well as a cancel; the caller's text stays
  // untouched.
  if (result != IDOK) return false;
  text = FromWideText(state.text, CP_UTF8);
  return true;
}

}  // namespace norvak
