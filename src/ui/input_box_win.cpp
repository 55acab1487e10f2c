/*
 * Asks for one line of text in a modal dialog whose template is assembled as bytes at run time.
 * AskForText writes the header and four items, then runs the dialog with a state struct on its own
 * stack; the dialog procedure fills the controls from it and, on OK, writes the edited text back.
 * The pointer to that struct stays valid because the modal call returns only after the dialog has
 * ended.
 */
#include "ui/input_box_win.h"

#include <cstdint>
#include <vector>

#include "web/wide_text_win.h"

namespace norvak {

namespace {

// Builds a dialog template in memory: the layout lives in code rather than in
// the resource script, so the box needs no resource of its own.
class DialogTemplate {
 public:
  // Call this once, before any Item; the system then reads exactly itemCount items from the bytes.
  void Begin(const std::wstring& title, short width, short height, WORD itemCount) {
    Align(4);
    DLGTEMPLATE dialog{};
    dialog.style = DS_MODALFRAME | DS_CENTER | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.cdit = itemCount;
    dialog.cx = width;
    dialog.cy = height;
    Append(&dialog, sizeof dialog);
    Word(0);  // no menu
    Word(0);  // standard dialog class
    Text(title);
    // DS_SETFONT in the style makes the system expect this size and the face name right after the
    // title.
    Word(9);  // font size in points
    Text(L"宋体");
  }

  void Item(WORD id, WORD classAtom, DWORD style, short x, short y, short cx, short cy, const std::wstring& text) {
    // An item must start on a 4-byte boundary. With a one-character title the header ends at
    // 18+2+2+4+2+6 = 34 bytes, so two zeros are added.
    Align(4);
    DLGITEMTEMPLATE item{};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    Append(&item, sizeof item);
    // 0xFFFF says that a predefined class atom follows instead of a class name.
    Word(0xFFFF);
    Word(classAtom);
    Text(text);
    Word(0);  // no creation data
  }

  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }

 private:
  void Append(const void* data, std::size_t size) {
    auto* begin = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), begin, begin + size);
  }
  void Word(WORD value) { Append(&value, sizeof value); }
  // The terminating zero is copied too, so an empty text still fills its place with one word.
  void Text(const std::wstring& text) { Append(text.c_str(), (text.size() + 1) * sizeof(wchar_t)); }
  void Align(std::size_t boundary) {
    while (bytes_.size() % boundary) bytes_.push_back(0);
  }

  std::vector<std::uint8_t> bytes_;
};

constexpr WORD kButtonAtom = 0x0080, kEditAtom = 0x0081, kStaticAtom = 0x0082;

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
