// Edit boxes and combo boxes of a skinned test window: records and
// properties, the frame of each state, the drop button and the closed text.
#include <windows.h>

#include <gtest/gtest.h>

#include "canvas_pixels_win.h"
#include "skin/controls/edit_combo_skin_win.h"
#include "skin/window_properties_win.h"
#include "skin_fixture_win.h"
#include "support/screenshot_win.h"

namespace norvak {
namespace {

using test::ColourNear;
using test::Mix;
using test::Over;
using test::PixelCanvas;

constexpr COLORREF kPictureColour = RGB(40, 80, 160);
// A COLORREF holds blue in its high byte, so this is red 34, green 202, blue 221.
constexpr COLORREF kAccent = 0xDDCA22;
constexpr COLORREF kWhite = 0xFFFFFF, kBlack = 0;
// Fills a canvas before painting, so a pixel that is still magenta afterwards was not painted.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Property names can be atoms instead of strings, so IS_INTRESOURCE must be ruled out before
// lstrcmpW reads the name. Returning TRUE keeps the enumeration going.
BOOL CALLBACK NoteProperty(HWND, LPWSTR name, HANDLE, ULONG_PTR found) {
  if (!IS_INTRESOURCE(name) && lstrcmpW(name, skin_prop::kTextColour) == 0) *reinterpret_cast<bool*>(found) = true;
  return TRUE;
}

// GetPropW returns null both for a missing property and for one whose value is 0, and black is 0.
// Walking the property list tells the two apart.
bool HasTextColourProperty(HWND control) {
  bool found = false;
  EnumPropsExW(control, NoteProperty, reinterpret_cast<LPARAM>(&found));
  return found;
}

class EditComboSkinTest : public test::SkinTest {
 protected:
  // The picture is one solid colour, so stretching it cannot change the colour expected at a given
  // point. Passing nullopt leaves the veil out. The window is not attached here: tests add their
  // controls first and then call AttachAndShow.
  HWND NewWindow(std::optional<int> veil = 99) {
    engine_->SetSkinPicture({}, SolidPicture(100, 60, kPictureColour), std::nullopt, std::nullopt, PictureMode::Stretched);
    engine_->SetSkinOptions(1, veil, std::nullopt);
    return MakeWindow(400, 300);
  }
  HWND Edit(HWND parent, int x, int y, int width, int height, DWORD style = ES_AUTOHSCROLL) {
    // The client edge gives the edit a non-client border, which is where the tests look for the
    // skin's frame.
    HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    return edit;
  }
  HWND Combo(HWND parent, DWORD type, int x, int y, int width) {
    // The height of 200 includes the drop-down list; the closed control is much lower, so tests
    // measure it with WindowSize.
    HWND combo = AddChild(parent, L"ComboBox", x, y, width, 200, type | WS_VSCROLL);
    for (const wchar_t* item : {L"甲项目", L"乙项目", L"丙项目"}) {
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    return combo;
  }
  // Call this once all controls exist, so that attaching finds them. The window is shown without
  // being activated, which keeps focus out of the picture until a test sets it, and the pumping
  // lets queued messages finish before pixels are read.
  void AttachAndShow(HWND window) {
    engine_->AttachWindow(window);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
    test::PumpMessagesFor(30);
  }
  // Measures the whole window, not the client area, because the frames are painted and sampled in
  // window coordinates.
  static SIZE WindowSize(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
  }
};

TEST_F(EditComboSkinTest, EditsAndCombosGetRecordsAndTheComboEditOnlyWithAVeil) {
  for (bool veilGiven : {true, false}) {
    SCOPED_TRACE(veilGiven ? "veil given" : "no veil");
    HWND window = NewWindow(veilGiven ? std::optional<int>(99) : std::nullopt);
    HWND edit = Edit(window, 10, 40, 200, 25);
    HWND dropDown = Combo(window, CBS_DROPDOWN, 10, 80, 150);
    HWND list = Combo(window, CBS_DROPDOWNLIST, 10, 120, 150);
    // A CBS_DROPDOWN combo owns a child edit, while a CBS_DROPDOWNLIST combo has none, so only the
    // first can add a second edit record.
    HWND inner = FindWindowExW(dropDown, nullptr, L"Edit", nullptr);
    ASSERT_NE(inner, nullptr);
    AttachAndShow(window);
    const WindowSkin& skin = Skin(window);
    const int number = engine_->WindowNumberOf(window);

    ASSERT_EQ(skin.edits.size(), veilGiven ? 2u : 1u);
    EXPECT_EQ(skin.edits[0].window, edit);
    if (veilGiven) {
      EXPECT_EQ(skin.edits[1].window, inner);
    }
    EXPECT_EQ(GetPropW(inner, skin_prop::kWindowNumber) != nullptr, veilGiven);
    ASSERT_EQ(skin.combos.size(), 2u);
    EXPECT_EQ(skin.combos[0].window, dropDown);
    EXPECT_EQ(skin.combos[1].window, list);
    for (HWND control : {edit, dropDown, list}) {
      EXPECT_EQ(skin_prop::Number(control, skin_prop::kOwnerNumber), number);
      EXPECT_NE(GetPropW(control, skin_prop::kPreviousProc), nullptr);
    }
    // Control numbers start at 1 and count within one kind: the list is the second combo, so it is
    // 2 although other controls were created before it.
    EXPECT_EQ(skin_prop::Number(list, skin_prop::kWindowNumber), 2);
    EXPECT_TRUE(HasTextColourProperty(edit)) << "Kj_Ztys is set, to black";
    EXPECT_EQ(skin_prop::Number(edit, skin_prop::kTextColour), 0);
  }
}

TEST_F(EditComboSkinTest, EditFrameFollowsHotOverFocusedOverNormal) {
  HWND window = NewWindow();
  HWND edit = Edit(window, 20, 40, 200, 25);
  AttachAndShow(window);
  const SIZE size = WindowSize(edit);
  const COLORREF veiled = Over(kPictureColour, kWhite, 99);
  const int midY = size.cy / 2;
  struct Case {
    const char* name;
    bool focused, hot;
    COLORREF outer, second;  // pixels (0, mid) and (1, mid)
  };
  const Case cases[] = {
      {"normal", false, false, Over(veiled, kBlack, 80), veiled},
      {"focused", true, false, kBlack, kWhite},  // the focus ring
      {"hot", false, true, Over(veiled, kAccent, 180), Over(veiled, kAccent, 180)},
      {"hot and focused", true, true, kBlack, kWhite},
  };
  for (const Case& c : cases) {
    PixelCanvas canvas(size.cx, size.cy, kMagenta);
    PaintEditFrameTo(*engine_, edit, c.focused, c.hot, canvas.Dc());
    EXPECT_TRUE(ColourNear(canvas.Pixel(0, midY), c.outer, 6)) << c.name;
    EXPECT_TRUE(ColourNear(canvas.Pixel(1, midY), c.second, 6)) << c.name;
    EXPECT_TRUE(ColourNear(canvas.Pixel(size.cx / 2, 0), c.outer, 6)) << c.name << ": top edge";
    EXPECT_EQ(canvas.Pixel(size.cx / 2, midY), kMagenta) << c.name << ": the inner area is the edit's own";
  }
}

TEST_F(EditComboSkinTest, EditFrameOnTheWindowFollowsMouseAndFocus) {
  HWND window = NewWindow();
  HWND edit = Edit(window, 20, 40, 200, 25);
  HWND other = Edit(window, 20, 80, 200, 25);
  AttachAndShow(window);
  WindowSkin& skin = Skin(window);
  const int midY = WindowSize(edit).cy / 2;
  const COLORREF veiled = Over(kPictureColour, kWhite, 99);
  auto frame = [&](HWND control) { return test::ScreenPixel(control, 1, midY, true); };

  EXPECT_TRUE(ColourNear(frame(edit), veiled, 6)) << "normal: the 1-pixel outline lies outside";
  SendMessageW(edit, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(skin.hotControlKind, 1);
  EXPECT_EQ(skin.hotControlNumber, 1);
  EXPECT_EQ(skin.hotEditParent, window);
  EXPECT_TRUE(ColourNear(frame(edit), Over(veiled, kAccent, 180), 6)) << "hot";
  SendMessageW(other, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(skin.hotControlNumber, 2);
  SendMessageW(edit, WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(ColourNear(frame(edit), veiled, 6)) << "not hot after leaving";
  EXPECT_EQ(skin.hotControlNumber, 0);

  SetForegroundWindow(window);
  SetFocus(edit);
  test::PumpMessagesFor(30);
  ASSERT_EQ(GetFocus(), edit);
  EXPECT_EQ(skin.edits[0].focused, 1);
  EXPECT_TRUE(ColourNear(test::ScreenPixel(edit, 0, midY, true), kBlack, 6)) << "focused: the ring";
  EXPECT_TRUE(ColourNear(test::ScreenPixel(edit, 1, midY, true), kWhite, 6)) << "focused: the ring";
}

TEST_F(EditComboSkinTest, OneHotControlPerWindowAcrossKinds) {
  HWND window = NewWindow();
  HWND button = AddChild(window, L"Button", 20, 40, 80, 30, BS_PUSHBUTTON);
  HWND edit = Edit(window, 20, 80, 200, 25);
  HWND combo = Combo(window, CBS_DROPDOWNLIST, 20, 120, 150);
  AttachAndShow(window);
  WindowSkin& skin = Skin(window);
  struct Step {
    HWND control;
    int kind, number;
  };
  // Each control is the first of its kind, so the number stays 1 and only the kind shows which one
  // is hot: 0 for the button, 1 for the edit, 3 for the combo. Going back to the button and the
  // edit checks that an earlier control can become hot again.
  const Step steps[] = {{button, 0, 1}, {edit, 1, 1}, {combo, 3, 1}, {button, 0, 1}, {edit, 1, 1}};
  for (const Step& step : steps) {
    SendMessageW(step.control, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(skin.hotControlKind, step.kind);
    EXPECT_EQ(skin.hotControlNumber, step.number);
    EXPECT_EQ(skin.controlUnderMouse, step.number);
  }
}

TEST_F(EditComboSkinTest, TypingRepaintsTheVeiledBackground) {
  HWND window = NewWindow();
  HWND edit = Edit(window, 20, 40, 200, 25);
  AttachAndShow(window);
  RECT client{};
  GetClientRect(edit, &client);
  for (wchar_t key : std::wstring(L"abc")) {
    // Virtual-key codes of letters equal their capitals, so 'b' is sent as 'B'. WM_CHAR is sent
    // separately because sent messages do not pass through TranslateMessage, and it is the one
    // that inserts the letter.
    SendMessageW(edit, WM_KEYDOWN, key - L'a' + 'A', 1);
    SendMessageW(edit, WM_CHAR, key, 1);
    SendMessageW(edit, WM_KEYUP, key - L'a' + 'A', 0xC0000001);
  }
  UpdateWindow(edit);
  wchar_t text[16]{};
  GetWindowTextW(edit, text, 16);
  EXPECT_STREQ(text, L"abc");
  // Five pixels from the right edge lies well clear of three letters at the left, so the point
  // shows background only.
  EXPECT_TRUE(ColourNear(test::ScreenPixel(edit, client.right - 5, client.bottom / 2),
                         Over(kPictureColour, kWhite, 99), 6));
}

TEST_F(EditComboSkinTest, ComboBoxShowsItsDropButtonFrameAndClosedText) {
  HWND window = NewWindow();
  HWND list = Combo(window, CBS_DROPDOWNLIST, 20, 40, 150);
  HWND empty = Combo(window, CBS_DROPDOWNLIST, 20, 80, 150);
  // The index is zero-based, so 1 selects the second item. The other combo gets no selection and
  // later serves as the textless comparison.
  SendMessageW(list, CB_SETCURSEL, 1, 0);
  AttachAndShow(window);
  wchar_t text[32]{};
  GetWindowTextW(list, text, 32);
  EXPECT_STREQ(text, L"乙项目") << "the selected item is the window text";

  const SIZE size = WindowSize(list);
  const int w = size.cx, h = size.cy;
  const COLORREF veiled = Over(kPictureColour, kWhite, 99);
  // For a width of 150 this is 131, which puts faceX at 134.
  const int buttonX = w - 17 - 2;
  // A point of the drop button's face left of the arrow, and the frame.
  const int faceX = buttonX + 3, faceY = h / 2;
  // Position of the pixel's centre along the button's vertical gradient, from 0 at the top towards
  // 1. With h = 26, faceY is 13 and t = 10.5 / 21 = 0.5, so the accent's alpha is 65 when normal
  // and the mixed colour's is 125 when hot.
  const double t = (faceY + 0.5 - 3) / (h - 6 + 1.0);
  for (bool hot : {false, true}) {
    SCOPED_TRACE(hot ? "hot" : "normal");
    PixelCanvas canvas(w, h, kMagenta);
    PaintComboTo(*engine_, list, hot, false, canvas.Dc());
    const COLORREF face = hot ? Over(veiled, Mix(kWhite, kAccent, t), 100 + 50 * t)
                              : Over(veiled, kAccent, 30 + 70 * t);
    EXPECT_TRUE(ColourNear(canvas.Pixel(faceX, faceY), face, 10));
    EXPECT_TRUE(ColourNear(canvas.Pixel(0, h / 2), hot ? Over(veiled, kAccent, 200) : Over(veiled, kBlack, 80), 6));
    EXPECT_TRUE(ColourNear(canvas.Pixel(buttonX / 2, 1), veiled, 6)) << "the veiled picture inside";
    // Counting dark pixels against a low minimum avoids depending on exact glyph shapes. The area
    // starts two pixels in and ends before the button, so neither the outline nor the arrow is
    // counted.
    EXPECT_GT(canvas.DarkPixels(2, 2, buttonX - 4, h - 4, 80), 10) << "the selected item's text";
    EXPECT_GT(canvas.DarkPixels(buttonX + 4, 2, 10, h - 4, 80), 3) << "the arrow";
  }
  PixelCanvas none(w, h, kMagenta);
  PaintComboTo(*engine_, empty, false, false, none.Dc());
  // Zero in the same area also shows that the count above came from the text and not from the
  // background.
  EXPECT_EQ(none.DarkPixels(2, 2, buttonX - 4, h - 4, 80), 0) << "no selection, no text";

  // The same on the window, and the hot one when the mouse moves over it.
  SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(Skin(window).hotControlKind, 3);
  // A combo's outermost pixel does change when hot, unlike the second-pixel check the edits need,
  // and its accent is stronger: 200 instead of 180.
  EXPECT_TRUE(ColourNear(test::ScreenPixel(list, 0, h / 2, true), Over(veiled, kAccent, 200), 6));
  SendMessageW(list, WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(ColourNear(test::ScreenPixel(list, 0, h / 2, true), Over(veiled, kBlack, 80), 6));
}

}  // namespace
}  // namespace norvak
