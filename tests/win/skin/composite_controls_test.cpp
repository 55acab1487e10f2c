// The composite control skins on plain test windows over a one-colour
// picture: what each shows, read back from the screen, and when it repaints.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "skin/controls/header_skin_win.h"
#include "skin/controls/image_buttons_win.h"
#include "skin/controls/label_skin_win.h"
#include "skin/controls/panel_skin_win.h"
#include "skin/window_properties_win.h"
#include "skin_fixture_win.h"
#include "support/screenshot_win.h"

namespace norvak {
namespace {

using test::ColourNear;
using test::SkinTest;

constexpr COLORREF kPictureColour = RGB(40, 80, 160);
// The tests look for exactly this colour: still there means not repainted, gone means repainted.
constexpr COLORREF kMarker = RGB(255, 0, 255);

// The sum of the channels, from 0 for black to 765 for white. The picture colour gives 40 + 80 +
// 160 = 280, which is the level to compare the thresholds in these tests with.
int Brightness(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour); }

// Takes client coordinates. GetPixel gives CLR_INVALID for a point outside the clipping region,
// and Brightness would read that as 765, pure white, so callers must stay inside the visible
// control.
COLORREF ScreenPixel(HWND control, int x, int y) {
  HDC dc = GetDC(control);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(control, dc);
  return pixel;
}

// Paints a marker over the control as if something else had drawn there: a
// repaint of the control removes it.
void Mark(HWND control, int x, int y) {
  HDC dc = GetDC(control);
  // Right and bottom are exclusive, so the spot is 3 × 3 pixels. The tests read its middle: a mark
  // at (8, 4) is checked at (9, 5).
  RECT spot{x, y, x + 3, y + 3};
  HBRUSH brush = CreateSolidBrush(kMarker);
  FillRect(dc, &spot, brush);
  DeleteObject(brush);
  ReleaseDC(control, dc);
}

class CompositeControlsTest : public SkinTest {
 protected:
  // A window with the given children, skinned as the program does it.
  HWND Skinned(int width, int height, const std::function<void(HWND)>& addChildren, int veil = 99) {
    // The children are added between making and skinning the window, so that the attach finds
    // them. A control created after Skinned returns has to be attached or registered by the test
    // itself.
    HWND window = MakeWindow(width, height);
    addChildren(window);
    SkinAndShow(window, veil, SolidPicture(100, 60, kPictureColour));
    return window;
  }
};

// --- up-down controls

TEST_F(CompositeControlsTest, UpDownIsRecordedWithItsOrientationAndRepaintsOnlyWhenTheHotHalfChanges) {
  HWND vertical = nullptr, horizontal = nullptr;
  HWND window = Skinned(300, 200, [&](HWND w) {
    vertical = AddChild(w, UPDOWN_CLASSW, 40, 60, 20, 40);
    horizontal = AddChild(w, UPDOWN_CLASSW, 100, 60, 40, 20, UDS_HORZ);
  });
  WindowSkin& skin = Skin(window);
  ASSERT_EQ(skin.upDowns.size(), 2u);
  // Exactly one of the two is horizontal. The sum is used so that the test does not depend on the
  // order in which the records were made.
  EXPECT_EQ(skin.upDowns[0].horizontal + skin.upDowns[1].horizontal, 1);
  EXPECT_EQ(skin_prop::Number(vertical, skin_prop::kOwnerNumber), 1);
  EXPECT_GE(skin_prop::Number(horizontal, skin_prop::kWindowNumber), 1);

  Mark(vertical, 8, 4);
  SendMessageW(vertical, WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
  // Read at (3, 10), outside the marked spot, while the top half is hot. The same point is read
  // again after the leave, so the two colours differ only by the hot look.
  const COLORREF hotTop = ScreenPixel(vertical, 3, 10);
  EXPECT_NE(ScreenPixel(vertical, 9, 5), kMarker) << "entering the control paints it";
  Mark(vertical, 8, 4);
  SendMessageW(vertical, WM_MOUSEMOVE, 0, MAKELPARAM(11, 8));
  EXPECT_EQ(ScreenPixel(vertical, 9, 5), kMarker) << "moving within the top half repaints nothing";
  // The control is 40 pixels high, so its halves meet near y = 20: the moves to 5 and 8 stay in
  // the top half and this one, at 30, crosses over. The mark lies in the half being left, which
  // must be repainted too.
  SendMessageW(vertical, WM_MOUSEMOVE, 0, MAKELPARAM(11, 30));
  EXPECT_NE(ScreenPixel(vertical, 9, 5), kMarker) << "crossing into the bottom half repaints";
  SendMessageW(vertical, WM_MOUSELEAVE, 0, 0);
  const COLORREF coldTop = ScreenPixel(vertical, 3, 10);
  // The hot half carries more of the accent colour (blue-green) than white.
  EXPECT_NE(hotTop, coldTop);
  EXPECT_EQ(skin.upDowns[0].hover + skin.upDowns[1].hover, 0);
  test::SaveWindowScreenshot(window, L"skin_up_downs");
}

// --- headers

class HeaderTest : public CompositeControlsTest {
 protected:
  void SetUp() override {
    CompositeControlsTest::SetUp();
    window_ = Skinned(400, 200, [this](HWND w) {
      // The columns take 100 + 80 + 90 = 270 of the list's 380 pixels. Their right edges are at
      // 100, 180 and 270, and the space beyond is what the tests of the last face need.
      list_ = AddChild(w, WC_LISTVIEWW, 10, 40, 380, 120, LVS_REPORT);
      const wchar_t* titles[] = {L"号码", L"状态", L"一个很长很长很长很长的标题"};
      const int widths[] = {100, 80, 90};
      for (int i = 0; i < 3; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        // The structure also serves for reading titles back, so its text pointer is not const.
        // Inserting a column only reads the text, which makes the cast harmless here.
        column.pszText = const_cast<wchar_t*>(titles[i]);
        column.cx = widths[i];
        SendMessageW(list_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
      }
    });
    header_ = reinterpret_cast<HWND>(SendMessageW(list_, LVM_GETHEADER, 0, 0));
    Repaint(window_);
  }

  HWND window_ = nullptr, list_ = nullptr, header_ = nullptr;
};

TEST_F(HeaderTest, MouseOverADividerHasNoHotItemAndMovingWithinAnItemRepaintsNothing) {
  WindowSkin& skin = Skin(window_);
  ASSERT_EQ(skin.headers.size(), 1u);
  const HeaderSkin& record = skin.headers[0];
  EXPECT_EQ(record.window, header_);

  struct Case {
    int x;
    // One-based, with 0 for none. The dividers are at 100, 180 and 270: points 4 pixels from one
    // (96, 104, 176) have no hot item, points 6 pixels away (106, 174) do. x = 300 is past the
    // last column and has none either.
    int hotItem;
  } cases[] = {{50, 1}, {96, 0}, {104, 0}, {106, 2}, {174, 2}, {176, 0}, {200, 3}, {300, 0}};
  for (const Case& c : cases) {
    SendMessageW(header_, WM_MOUSEMOVE, 0, MAKELPARAM(c.x, 5));
    EXPECT_EQ(record.hotItem, c.hotItem) << "x " << c.x;
  }

  SendMessageW(header_, WM_MOUSEMOVE, 0, MAKELPARAM(20, 5));
  Mark(header_, 60, 3);
  SendMessageW(header_, WM_MOUSEMOVE, 0, MAKELPARAM(40, 6));
  EXPECT_EQ(ScreenPixel(header_, 61, 4), kMarker) << "within item 1";
  SendMessageW(header_, WM_MOUSEMOVE, 0, MAKELPARAM(98, 6));
  EXPECT_NE(ScreenPixel(header_, 61, 4), kMarker) << "into the divider's zone";
  Mark(header_, 60, 3);
  SendMessageW(header_, WM_MOUSEMOVE, 0, MAKELPARAM(99, 6));
  EXPECT_NE(ScreenPixel(header_, 61, 4), kMarker) << "every move in the zone repaints";
  // Goes to item 2 before the mark is made, so that the move back to x = 20 is a real change of
  // item.
  SendMessageW(header_, WM_MOUSEMOVE, 0, MAKELPARAM(130, 6));
  Mark(header_, 60, 3);
  SendMessageW(header_, WM_MOUSEMOVE, 0, MAKELPARAM(20, 6));
  EXPECT_NE(ScreenPixel(header_, 61, 4), kMarker) << "into another item";
}

TEST_F(HeaderTest, LastFaceRunsToTheListsEdgeWhileItsDividerStaysAtTheColumn) {
  RECT last{};
  SendMessageW(header_, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&last));
  RECT list{};
  GetClientRect(list_, &list);
  // The checks below sample up to 30 pixels beyond the column, so the list must be clearly wider
  // than its columns.
  ASSERT_LT(last.right + 20, list.right);
  const int y = (last.bottom - last.top) / 2;
  const COLORREF face = ScreenPixel(header_, last.right + 10, y);
  // 180 + 87 = 267, just left of the divider at 269. Both are read in row 2, so shading from top
  // to bottom cannot cause the difference.
  const COLORREF inside = ScreenPixel(header_, last.left + 87, 2);
  EXPECT_TRUE(ColourNear(face, ScreenPixel(header_, last.right + 30, y), 3)) << "one face beyond the column";
  EXPECT_GT(Brightness(face), Brightness(kPictureColour) + 60) << "a light face, not the bare picture";
  // The divider: a darker line at the column's last pixel.
  EXPECT_LT(Brightness(ScreenPixel(header_, last.right - 1, 2)), Brightness(inside));
  test::SaveWindowScreenshot(window_, L"skin_header");
}

TEST_F(HeaderTest, AHiddenLastColumnShowsNoTitleOnTheFaceThatRunsToTheEdge) {
  RECT shown{};
  SendMessageW(header_, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&shown));
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.pszText = const_cast<wchar_t*>(L"语音url");
  // A column of no width starts and ends at the right edge of the one before it. Its title would
  // land on the face that runs on from there.
  column.cx = 0;
  SendMessageW(list_, LVM_INSERTCOLUMNW, 3, reinterpret_cast<LPARAM>(&column));
  Repaint(window_);
  RECT list{};
  GetClientRect(list_, &list);
  ASSERT_LT(shown.right + 100, list.right);
  // Each row of the face is one colour from the last shown column on.
  for (int y = 2; y < shown.bottom - 2; ++y) {
    // The reference is taken 100 pixels out, and each row has its own because the face may be
    // shaded from top to bottom. Ink from the hidden title would make some pixel between 1 and 79
    // differ from it.
    const COLORREF face = ScreenPixel(header_, shown.right + 100, y);
    for (int x = shown.right + 1; x < shown.right + 80; ++x) {
      ASSERT_TRUE(ColourNear(ScreenPixel(header_, x, y), face, 3)) << x << "," << y;
    }
  }
}

TEST_F(HeaderTest, TitlesFollowTheFontTheListIsGiven) {
  // The rows of the first item that carry ink.
  auto inkRows = [this] {
    RECT first{};
    SendMessageW(header_, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    int rows = 0;
    for (int y = first.top; y < first.bottom; ++y) {
      for (int x = first.left + 2; x < first.right - 4; ++x) {
        // Only dark text is below 80: the bare picture is at 280 and the face is lighter still.
        // The break counts a row once however many dark pixels it has, and the loop's bounds keep
        // the divider out.
        if (Brightness(ScreenPixel(header_, x, y)) < 80) {
          ++rows;
          break;
        }
      }
    }
    return rows;
  };
  const int before = inkRows();
  // A negative height asks for the size of the characters themselves, so -24 is the 24 that the
  // record must show. The font goes to the list, not the header, because the titles are to follow
  // the list.
  HFONT larger = CreateFontW(-24, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"宋体");
  SendMessageW(list_, WM_SETFONT, reinterpret_cast<WPARAM>(larger), TRUE);
  Repaint(window_);
  EXPECT_EQ(Skin(window_).headers[0].fontSize, 24);
  EXPECT_GT(inkRows(), before * 3 / 2) << before;
  // WM_SETFONT does not hand the font over to the control. The list is taken off it first, so that
  // nothing still draws with a deleted font.
  SendMessageW(list_, WM_SETFONT, 0, FALSE);
  DeleteObject(larger);
}

TEST_F(HeaderTest, LongerTextMeasuresWiderAndTooLongTextEndsWithinItsItem) {
  const int shortWidth = MeasureTextWidth(L"状态", "宋体", 12, 0);
  // Thirteen characters at about 12 pixels each need about 156, well over the 90 of the column, so
  // the title has to be trimmed.
  const int longWidth = MeasureTextWidth(L"一个很长很长很长很长的标题", "宋体", 12, 0);
  EXPECT_GT(shortWidth, 12);
  EXPECT_GT(longWidth, 90) << "wider than its column";
  // The trimmed text leaves the last pixels of its item free of ink.
  RECT last{};
  SendMessageW(header_, HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&last));
  const int margin = static_cast<int>(SendMessageW(header_, HDM_GETBITMAPMARGIN, 0, 0));
  // Stops before last.right - 1, where the divider is drawn. With a margin of 6 and a right edge
  // of 270, the columns checked are 265 to 268.
  for (int x = last.right - margin + 1; x < last.right - 1; ++x) {
    for (int y = 2; y < last.bottom - 2; ++y) {
      EXPECT_GT(Brightness(ScreenPixel(header_, x, y)), 200) << x << "," << y;
    }
  }
}

// --- panels

TEST_F(CompositeControlsTest, APanelAttachedTwiceIsRegisteredOnceAndSkinsItsChildren) {
  HWND box = nullptr, spin = nullptr;
  HWND window = Skinned(300, 200, [&](HWND w) {
    box = AddChild(w, L"Button", 20, 40, 200, 120, BS_GROUPBOX);
    // The up-down's parent is the box, not the window. Its single record is expected once the box
    // has been attached as a panel, even though that is done twice.
    spin = AddChild(box, UPDOWN_CLASSW, 20, 30, 20, 40);
  });
  AttachPanel(*engine_, box, {1, 0, 99, 0});
  const auto procedure = GetWindowLongPtrW(box, GWLP_WNDPROC);
  AttachPanel(*engine_, box, {1, 0, 99, 0});
  WindowSkin& skin = Skin(window);
  ASSERT_EQ(skin.panels.size(), 1u);
  EXPECT_EQ(GetWindowLongPtrW(box, GWLP_WNDPROC), procedure);
  EXPECT_EQ(skin.panels[0].rounded, 1);
  EXPECT_EQ(skin_prop::Number(box, skin_prop::kWindowNumber), 1);
  ASSERT_EQ(skin.upDowns.size(), 1u);
  EXPECT_EQ(skin.upDowns[0].window, spin);
}

TEST_F(CompositeControlsTest, GroupBoxCaptionIsCentredWithBsCenterAndTenPixelsFromTheRightWithoutAlignment) {
  HWND centred = nullptr, plain = nullptr;
  HWND window = Skinned(500, 200, [&](HWND w) {
    centred = AddChild(w, L"Button", 20, 40, 200, 120, BS_GROUPBOX | BS_CENTER);
    plain = AddChild(w, L"Button", 260, 40, 200, 120, BS_GROUPBOX);
  });
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"宋体");
  for (HWND box : {centred, plain}) {
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowTextW(box, L"登录");
    engine_->SetTextColour(box, RGB(255, 255, 0));
    AttachPanel(*engine_, box, {1, 0, 99, 0});
  }
  Repaint(window);
  // The caption's ink (yellow) spans these columns of the top rows.
  auto inkColumns = [](HWND box) {
    // Starts as an empty span: the first ink column replaces both ends. Without ink the right end
    // stays -1, which the ASSERT_GE below catches before any arithmetic on it.
    std::pair<int, int> span{10000, -1};
    for (int x = 0; x < 200; ++x) {
      for (int y = 0; y < 16; ++y) {
        const COLORREF p = ScreenPixel(box, x, y);
        // Yellow needs high red and green with low blue. The picture, (40, 80, 160), fails on all
        // three, so only the caption counts.
        if (GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) < 120) {
          span = {std::min(span.first, x), std::max(span.second, x)};
        }
      }
    }
    return span;
  };
  const int width = MeasureTextWidth(L"登录", "宋体", 12, 0);
  const auto [centredLeft, centredRight] = inkColumns(centred);
  const auto [plainLeft, plainRight] = inkColumns(plain);
  ASSERT_GE(centredRight, 0) << "the caption is drawn";
  EXPECT_NEAR((centredLeft + centredRight) / 2, 100, 3);
  // Centred in its measured width, which ends 10 pixels from the right edge.
  EXPECT_NEAR((plainLeft + plainRight) / 2, 200 - 10 - width / 2, 3);
  EXPECT_LE(plainRight, 200 - 10);
  test::SaveWindowScreenshot(window, L"skin_group_boxes");
  // The boxes still use the font, so the window goes first and the font after it.
  DestroyWindow(window);
  DeleteObject(font);
}

TEST_F(CompositeControlsTest, PanelVeilFollowsSetPanelVeilAlphaAndChildrenGetTheWindowsColourAnswers) {
  HWND box = nullptr, edit = nullptr;
  HWND window = Skinned(300, 200, [&](HWND w) {
    box = AddChild(w, L"Static", 20, 40, 200, 120);
  });
  // Created after the window was skinned, so it is the panel's attach that has to deal with it.
  edit = AddChild(box, L"Edit", 20, 30, 100, 24);
  AttachPanel(*engine_, box, {1, RGB(255, 0, 0), 255, 1});
  Repaint(window);
  EXPECT_TRUE(ColourNear(ScreenPixel(box, 100, 100), RGB(255, 0, 0), 2)) << "an opaque red veil";
  SetPanelVeilAlpha(*engine_, box, 128);
  Repaint(window);
  const COLORREF half = ScreenPixel(box, 100, 100);
  // Alpha 128 is about half: red lies midway between 40 and 255, while green and blue fall to half
  // of the picture's 80 and 160.
  EXPECT_TRUE(ColourNear(half, RGB((255 + 40) / 2, 80 / 2, 160 / 2), 4)) << std::hex << half;

  HDC dc = GetDC(edit);
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(box, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
  ReleaseDC(edit, dc);
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(GetPropW(edit, skin_prop::kAnsweredBrush), brush) << "the panel answers as the window does";
  // The veiled picture under the panel's veil: brighter than the half red.
  EXPECT_GT(Brightness(test::BrushPixel(brush, 96, 20, 50, 10)), Brightness(half));
}

// --- labels

TEST_F(CompositeControlsTest, LabelsShowThePictureBehindTheirTextAndLoseTextInTheirBackColour) {
  HWND plain = nullptr, hidden = nullptr;
  HWND window = Skinned(300, 200, [&](HWND w) {
    plain = CreateWindowExW(0, L"Static", L"帐 号：", WS_CHILD | WS_VISIBLE, 20, 40, 100, 24, w, nullptr, nullptr,
                            nullptr);
    hidden = CreateWindowExW(0, L"Static", L"密 码：", WS_CHILD | WS_VISIBLE, 20, 80, 100, 24, w, nullptr, nullptr,
                             nullptr);
  });
  AttachLabel(*engine_, plain);
  AttachLabel(*engine_, hidden);
  AttachLabel(*engine_, hidden);  // a second attach changes nothing
  WindowSkin& skin = Skin(window);
  ASSERT_EQ(skin.labels.size(), 2u);
  EXPECT_EQ(skin.labels[0].backColour, GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(skin_prop::Number(hidden, skin_prop::kLabelNumber), 2);
  engine_->SetTextColour(plain, RGB(255, 255, 255));
  // The label's back colour is the button face, as checked above, so this text has exactly the
  // colour that is made transparent.
  engine_->SetTextColour(hidden, GetSysColor(COLOR_BTNFACE));
  Repaint(window);

  auto count = [](HWND label, auto predicate) {
    int n = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 100; ++x) n += predicate(ScreenPixel(label, x, y)) ? 1 : 0;
    return n;
  };
  auto isPicture = [](COLORREF p) { return ColourNear(p, kPictureColour, 2); };
  auto isInk = [](COLORREF p) { return Brightness(p) > 600; };
  EXPECT_GT(count(plain, isInk), 20) << "white text over the picture";
  // No pixel can be in both counts, as the picture is at 280 and ink needs over 600. The total of
  // 2400 therefore leaves no room for a blended edge pixel or a remnant of the face colour.
  EXPECT_EQ(count(plain, isInk) + count(plain, isPicture), 24 * 100) << "nothing else: no face colour, no veil";
  EXPECT_EQ(count(hidden, isPicture), 24 * 100) << "text in the key colour is keyed out with the face";
  test::SaveWindowScreenshot(window, L"skin_labels");
}

// --- image buttons and tooltips

int ToolCount(HWND tooltip) { return static_cast<int>(SendMessageW(tooltip, TTM_GETTOOLCOUNT, 0, 0)); }

// A tool is identified by its owner window together with its id, here 1, so both must match the
// registration. The buffer starts zeroed: if no such tool exists the result is an empty string,
// and text is limited to 80 characters with the terminator.
std::wstring ToolText(HWND tooltip, HWND owner) {
  wchar_t text[80]{};
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = owner;
  tool.uId = 1;
  tool.lpszText = text;
  SendMessageW(tooltip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
  return text;
}

TEST_F(CompositeControlsTest, ImageButtonsAreOwnerDrawnAndKeepOneToolWhoseTextARegistrationUpdates) {
  HWND button = nullptr, quiet = nullptr;
  HWND window = Skinned(300, 200, [&](HWND w) {
    // Begins as a check box, so the attach has already given it a record of another kind.
    // Registering it has to change both that record and the window's style.
    button = CreateWindowExW(0, L"Button", L"取号", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 20, 40, 80, 24, w,
                             nullptr, nullptr, nullptr);
    quiet = CreateWindowExW(0, L"Button", L"", WS_CHILD | WS_VISIBLE, 120, 40, 80, 24, w, nullptr, nullptr, nullptr);
  });
  const auto picture = SolidPicture(16, 16, RGB(200, 0, 0));
  ASSERT_EQ(RegisterImageButton(*engine_, button, picture, 1, "第一次"), 1);
  WindowSkin& skin = Skin(window);
  // Push buttons and check boxes already have records from the attach;
  // registering one updates its record instead of adding another.
  const std::size_t records = skin.buttons.size();
  // Searches afresh on each call, so the result stays right even if the records have moved or
  // changed order since the last one.
  auto recordOf = [&skin](HWND control) -> const ButtonSkin* {
    for (const ButtonSkin& r : skin.buttons) {
      if (r.window == control) return &r;
    }
    return nullptr;
  };
  ASSERT_NE(recordOf(button), nullptr);
  const ButtonSkin& record = *recordOf(button);
  EXPECT_EQ(record.kind, 1);
  EXPECT_EQ(record.text, "取号");
  EXPECT_EQ(record.normalImage, picture);
  EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  EXPECT_GE(skin_prop::Number(button, skin_prop::kWindowNumber), 1);
  ASSERT_NE(record.tooltip, nullptr);
  HWND tooltip = record.tooltip;

  const auto other = SolidPicture(16, 16, RGB(0, 200, 0));
  // A second registration with another kind of picture: the record's kind goes from 1 to 3, while
  // the tooltip window and its one tool are kept and only the text changes.
  ASSERT_EQ(RegisterStateImageButton(*engine_, button, other, other, other, other, "第二次"), 1);
  EXPECT_EQ(skin.buttons.size(), records);
  EXPECT_EQ(recordOf(button)->kind, 3);
  EXPECT_EQ(recordOf(button)->tooltip, tooltip);
  EXPECT_EQ(ToolCount(tooltip), 1);
  EXPECT_EQ(ToolText(tooltip, button), L"第二次");

  ASSERT_EQ(RegisterImageButton(*engine_, quiet, picture, 0, ""), 1);
  ASSERT_NE(recordOf(quiet), nullptr);
  EXPECT_EQ(recordOf(quiet)->tooltip, nullptr) << "no text, no tooltip window";

  // A button without a parent has no skinned window to belong to, so the registration is refused
  // with 0 and the test destroys the button itself.
  HWND stray = CreateWindowExW(0, L"Button", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(RegisterImageButton(*engine_, stray, picture, 0, "x"), 0);
  DestroyWindow(stray);
}

// The commands a window receives from its buttons.
struct ButtonCommands {
  static inline int clicks = 0, doubleClicks = 0;
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // lParam is the control's window; menu and accelerator commands have 0 there and are not
    // counted.
    if (message == WM_COMMAND && lParam) {
      if (HIWORD(wParam) == BN_CLICKED) ++clicks;
      if (HIWORD(wParam) == BN_DOUBLECLICKED) ++doubleClicks;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

// A button registered as an image button gets its record there and then
// (it was created after the attach) and behaves as the skin's push buttons:
// it lights up under the pointer, shows focus, and a double click is one
// click.
TEST_F(CompositeControlsTest, ImageButtonsLightUpShowFocusAndTakeADoubleClickAsOneClick) {
  HWND window = Skinned(300, 200, [](HWND w) {
    // Installed before the skin attaches, so the skin's procedure sits on top of this one. What is
    // counted is what the skin passes on.
    SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonCommands::Proc));
  });
  HWND button = AddChild(window, L"Button", 20, 40, 80, 40, BS_PUSHBUTTON);
  ASSERT_EQ(RegisterImageButton(*engine_, button, SolidPicture(16, 16, RGB(200, 0, 0)), 1, ""), 1);
  Repaint(window);
  // A 16 × 16 picture centred in 80 × 40 covers x 32 to 47 and y 12 to 27. (10, 20) is therefore
  // plain face, and (40, 20) is inside the picture.
  const int x = 10, y = 20;  // on the face, beside the centred picture
  const COLORREF normal = ScreenPixel(button, x, y);
  EXPECT_TRUE(ColourNear(ScreenPixel(button, 40, 20), RGB(200, 0, 0), 8)) << "the picture";

  SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  const COLORREF hot = ScreenPixel(button, x, y);
  EXPECT_GT(Brightness(hot), Brightness(normal) + 30) << "lit under the pointer";
  SendMessageW(button, WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(ColourNear(ScreenPixel(button, x, y), normal, 3)) << "and dark again when it leaves";

  // Test programs share the display and take the foreground from each other.
  ASSERT_TRUE(test::PumpUntil(
      [&] {
        // Tried again on each round until the button has the focus, as another program may take
        // the foreground in between.
        SetForegroundWindow(window);
        SetFocus(button);
        return GetFocus() == button;
      },
      3000));
  test::PumpMessagesFor(30);
  const COLORREF focused = ScreenPixel(button, x, y);
  EXPECT_GT(Brightness(focused), Brightness(normal) + 30) << "focus shows";
  // Entering and leaving must bring back the focused look, not the normal one that the earlier
  // leave restored.
  SendMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageW(button, WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(ColourNear(ScreenPixel(button, x, y), focused, 3)) << "still focused after the pointer left";

  // The counters are static and outlive a window, so they are cleared just before the clicks that
  // are to be counted.
  ButtonCommands::clicks = ButtonCommands::doubleClicks = 0;
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  test::PumpMessagesFor(30);
  EXPECT_EQ(ButtonCommands::clicks, 1);
  // An owner-drawn button normally reports BN_DOUBLECLICKED to its parent, so the zero shows that
  // the skin handles the second press differently.
  EXPECT_EQ(ButtonCommands::doubleClicks, 0);
  test::SaveWindowScreenshot(window, L"skin_image_button_focused");
}

TEST_F(CompositeControlsTest, CaptionButtonPicturesAreReplacedOnlyWhereGiven) {
  engine_->SetSkinOptions(1, 99, std::nullopt);
  HWND window = MakeWindow(300, 200, true);
  engine_->AttachWindow(window);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  test::PumpMessagesFor(30);
  WindowSkin& skin = Skin(window);
  ASSERT_EQ(skin.captionButtons.size(), 3u);
  // A copy, not a reference: it has to keep the old picture for comparison after the call.
  const auto oldMinimize = skin.captionButtons[0].image;
  const auto maximize = SolidPicture(26, 18, RGB(1, 2, 3));
  const auto restore = SolidPicture(26, 18, RGB(4, 5, 6));
  const auto close = SolidPicture(38, 18, RGB(7, 8, 9));
  EXPECT_EQ(SetCaptionButtonPictures(*engine_, window, std::nullopt, maximize, restore, close), 1);
  EXPECT_EQ(skin.captionButtons[0].image, oldMinimize);
  EXPECT_EQ(skin.captionButtons[1].image, maximize);
  // The maximize button holds two pictures, and the restore one is its second. That is how four
  // arguments fill three caption buttons.
  EXPECT_EQ(skin.captionButtons[1].secondImage, restore);
  EXPECT_EQ(skin.captionButtons[2].image, close);
  // The desktop window is not skinned, so there is nothing to replace and the result is 0.
  EXPECT_EQ(SetCaptionButtonPictures(*engine_, GetDesktopWindow(), maximize, {}, {}, {}), 0);
}

}  // namespace
}  // namespace norvak
