// The main window's number list and the update window's progress bar, skinned
// as the program skins them: rows taken from the simulator through the take
// button over the veiled picture, a long list scrolled by the wheel, and the
// download bar at 42 %.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "control_pixels_win.h"
#include "program_windows_fixture_win.h"
#include "skin/control_background_win.h"
#include "skin/window_properties_win.h"
#include "support/screenshot_win.h"

namespace norvak {
namespace {

using test::ColourNear;
using test::ControlPixels;
using test::Over;

class SkinnedListsAndBarsTest : public test::ProgramWindowsTest {
 protected:
  // Takes numbers of a project through the real take button.
  static void Take(MainWindow& window, const std::string& projectId, int count) {
    bool chosen = false;
    for (int i = 0; i < window.ItemCount("组合框1") && !chosen; ++i) {
      if (window.ItemText("组合框1", i).find("ID:" + projectId + "    ") != std::string::npos) {
        window.Select("组合框1", i);
        chosen = true;
      }
    }
    ASSERT_TRUE(chosen) << projectId;
    window.SetText("编辑框2", std::to_string(count));
    const int before = window.NumberList().RowCount();
    SendMessageW(window.Control("按钮4"), BM_CLICK, 0, 0);
    ASSERT_EQ(window.NumberList().RowCount(), before + count) << window.Text("编辑框_提示");
  }

  // The share of the list's client pixels below the header that show the
  // window picture under the veil at exactly their own place.
  double VeiledShare(HWND window, HWND list) {
    const WindowSkin& skin = Skin(window);
    RECT header{};
    GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &header);
    const RECT offset = OffsetInWindow(list);
    const RECT client = ClientInWindowRect(list);
    ControlPixels shown(list);
    int matching = 0, all = 0;
    for (int y = client.top + (header.bottom - header.top); y < client.bottom; y += 2) {
      for (int x = client.left; x < client.right; x += 3) {
        const COLORREF expected = Over(test::BackBufferPixel(skin, offset.left + x, offset.top + y), 0xFFFFFF, 35);
        matching += ColourNear(shown.At(x, y), expected, 6) ? 1 : 0;
        ++all;
      }
    }
    return all ? static_cast<double>(matching) / all : 0;
  }
};

TEST_F(SkinnedListsAndBarsTest, NumberListShowsTakenRowsOverTheVeiledPictureAndScrollsCleanly) {
  auto main = OpenMain(L"lists.ini");
  HWND window = main->Handle();
  HWND list = main->Control("超级列表框_模式");
  const WindowSkin& skin = Skin(window);
  ASSERT_EQ(skin.lists.size(), 1u);
  EXPECT_EQ(skin.lists[0].window, list);
  EXPECT_EQ(skin_prop::Number(list, skin_prop::kWindowNumber), 1);
  EXPECT_EQ(static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTBKCOLOR, 0, 0)), CLR_NONE);

  Take(*main, "12", 5);
  Repaint(window);
  // Rows are written over the picture: much of the list shows the veiled
  // picture, the rest is text and grid lines.
  EXPECT_GT(VeiledShare(window, list), 0.4);
  ControlPixels rows(list);
  RECT first{};
  first.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  // The texts are in the list's ink, which the skin picked to stand out
  // from the veiled picture.
  const auto ink = static_cast<COLORREF>(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0));
  int inked = 0;
  for (int y = first.top; y < first.bottom; ++y) {
    for (int x = 0; x < rows.Width(); ++x) inked += test::ColourNear(rows.At(x, y), ink, 40) ? 1 : 0;
  }
  EXPECT_GT(inked, 40) << "the first row's texts";
  test::SaveWindowScreenshot(window, L"skin_main_window_rows");

  for (int i = main->NumberList().RowCount(); i < 100; ++i) {
    main->AddNumberRow("1", "12", "1390000" + std::to_string(1000 + i));
  }
  Repaint(window);
  const double before = VeiledShare(window, list);
  for (int notch = 0; notch < 6; ++notch) {
    SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(300, 300));
    ::UpdateWindow(list);
    test::PumpMessagesFor(20);
  }
  test::PumpMessagesFor(60);
  EXPECT_GT(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 10) << "the list scrolled";
  const double after = VeiledShare(window, list);
  EXPECT_GT(before, 0.4);
  EXPECT_GT(after, before - 0.05) << "a smeared picture no longer lies at its place";
  test::SaveWindowScreenshot(window, L"skin_main_window_scrolled");
}

TEST_F(SkinnedListsAndBarsTest, UpdateWindowBarAt42PercentFillsItsShare) {
  auto update = OpenUpdate();
  HWND window = update->Handle();
  ASSERT_NE(window, nullptr);
  HWND bar = update->Control("进度条1");
  ASSERT_EQ(Skin(window).progressBars.size(), 1u);
  EXPECT_EQ(Skin(window).progressBars[0].window, bar);

  SendMessageW(bar, PBM_SETPOS, 0, 0);
  Repaint(window);
  ControlPixels empty(bar);
  SendMessageW(bar, PBM_SETPOS, 42, 0);
  ::UpdateWindow(bar);
  test::PumpMessagesFor(30);
  ControlPixels filled(bar);
  // 42 x (601 / 100) = 252 pixels; the fill shape is 3 smaller from x = 1.
  int lastFilled = 0;
  for (int x = 0; x < filled.Width(); ++x) {
    const COLORREF a = filled.At(x, 12), b = empty.At(x, 12);
    const int difference = std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                                      std::abs(GetBValue(a) - GetBValue(b))});
    if (difference > 8) lastFilled = x;
  }
  EXPECT_GE(lastFilled, 248);
  EXPECT_LE(lastFilled, 252);
  test::SaveWindowScreenshot(window, L"skin_update_window_42");
}

}  // namespace
}  // namespace norvak
