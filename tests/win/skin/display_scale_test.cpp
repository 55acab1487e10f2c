// The program's three windows at the display's DPI: run in the usual
// prefix (96) and in prefixes whose display has 144 and 192 DPI. Sizes,
// every control's place, the caption's strip and the title's text are the
// 96-DPI ones scaled; a move to a monitor of another DPI scales them again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "account/login_layout.h"
#include "app/resource_bytes_win.h"
#include "program_windows_fixture_win.h"
#include "resources/resource_ids.h"
#include "skin/caption_geometry.h"
#include "support/screenshot_win.h"
#include "ui/window_dpi_win.h"
#include "update/update_layout.h"
#include "workspace/main_layout.h"

namespace norvak {
namespace {

class DisplayScaleTest : public test::ProgramWindowsTest {
 protected:
  static DisplayScale SystemScale() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return DisplayScale{dpi};
  }

  static std::wstring Named(const wchar_t* window) {
    return L"dpi" + std::to_wstring(SystemScale().dpi) + L"_" + window;
  }

  static SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
  }

  // Every control of the layout at its place scaled, within a pixel; a
  // combo box's height holds its drop-down list and the number list is as
  // tall as its rows, so their heights are left out.
  static void ExpectLayoutAt(const FormWindow& form, std::span<const ControlSpec> layout, const DisplayScale& scale) {
    for (const ControlSpec& row : layout) {
      HWND control = form.Control(row.name);
      ASSERT_TRUE(control) << row.name;
      RECT rect{};
      GetWindowRect(control, &rect);
      MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
      EXPECT_NEAR(rect.left, scale.Px(row.x), 1) << row.name;
      EXPECT_NEAR(rect.top, scale.Px(row.y), 1) << row.name;
      EXPECT_NEAR(rect.right - rect.left, scale.Px(row.width), 1) << row.name;
      if (row.kind != ControlKind::ComboBox && row.kind != ControlKind::ListView) {
        EXPECT_NEAR(rect.bottom - rect.top, scale.Px(row.height), 1) << row.name;
      }
    }
  }

  void ExpectCaptionAt(HWND window, const DisplayScale& scale) {
    const WindowSkin& skin = Skin(window);
    const CaptionMetrics metrics = CaptionMetricsFor(scale);
    EXPECT_EQ(skin.captionHeight, CaptionHeightFor(skin.requestedCaptionHeight, scale));
    EXPECT_EQ(skin.strip.height, metrics.stripHeight);
    ASSERT_FALSE(skin.captionButtons.empty());
    const int clientWidth = ClientSize(window).cx;
    EXPECT_EQ(skin.strip.x, StripXAfterLayout(clientWidth, skin.strip.width));
    for (std::size_t i = 0; i < skin.captionButtons.size(); ++i) {
      const CaptionButton& button = skin.captionButtons[i];
      const FloatRect expected = CaptionButtonRect(skin.strip.x, 0, static_cast<int>(i) + 1, button.kind, metrics);
      EXPECT_FLOAT_EQ(button.rect.x, expected.x) << i;
      EXPECT_FLOAT_EQ(button.rect.width, expected.width) << i;
      EXPECT_FLOAT_EQ(button.rect.height, static_cast<float>(scale.Px(kCaptionButtonHeight))) << i;
    }
    // The close button reaches the window's right edge at every scale.
    const FloatRect& close = skin.captionButtons.back().rect;
    EXPECT_GE(close.x + close.width, static_cast<float>(clientWidth - 1));
  }

  // Rows of the title area holding the title's white ink, in the back buffer.
  int TitleInkHeight(HWND window) {
    Repaint(window);
    const WindowSkin& skin = Skin(window);
    const PixelRect area = TitleArea(skin.backBufferWidth, skin.strip.width, 0, skin.metrics);
    const auto* pixels = static_cast<const std::uint32_t*>(skin.backBufferBits);
    if (!pixels) return 0;
    int first = -1, last = -1;
    const int left = area.x + skin.scale.Px(20);
    const int right = std::min(area.x + area.width, left + skin.scale.Px(150));
    for (int y = std::max(area.y - skin.scale.Px(4), 0); y < area.y + area.height; ++y) {
      int white = 0;
      for (int x = left; x < right; ++x) {
        const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * skin.backBufferWidth + x];
        if ((pixel & 0xF0F0F0) == 0xF0F0F0) ++white;
      }
      if (white >= 2) {
        if (first < 0) first = y;
        last = y;
      }
    }
    return first < 0 ? 0 : last - first + 1;
  }
};

TEST_F(DisplayScaleTest, WindowsControlsAndCaptionsAreTheLayoutsScaled) {
  const DisplayScale scale = SystemScale();
  {
    auto login = OpenLogin(L"display_scale_login");
    ASSERT_TRUE(login);
    EXPECT_EQ(WindowDpi(login->Handle()), scale.dpi);
    EXPECT_EQ(login->Scale().dpi, scale.dpi);
    const SIZE size = ClientSize(login->Handle());
    EXPECT_NEAR(size.cx, scale.Px(kLoginWindowWidth), 1);
    EXPECT_NEAR(size.cy, scale.Px(kLoginWindowHeight), 1);
    ExpectLayoutAt(*login, LoginLayout(), scale);
    ExpectCaptionAt(login->Handle(), scale);
    Repaint(login->Handle());
    test::SaveWindowScreenshot(login->Handle(), Named(L"login"));
  }
  test::PumpMessagesFor(50);
  {
    auto update = OpenUpdate();
    ASSERT_TRUE(update);
    const SIZE size = ClientSize(update->Handle());
    EXPECT_NEAR(size.cx, scale.Px(kUpdateWindowWidth), 1);
    EXPECT_NEAR(size.cy, scale.Px(kUpdateWindowHeight), 1);
    ExpectLayoutAt(*update, UpdateLayout(), scale);
    ExpectCaptionAt(update->Handle(), scale);
    Repaint(update->Handle());
    test::SaveWindowScreenshot(update->Handle(), Named(L"update"));
  }
  test::PumpMessagesFor(50);
  auto main = OpenMain(L"display_scale_main");
  ASSERT_TRUE(main);
  const SIZE size = ClientSize(main->Handle());
  EXPECT_NEAR(size.cx, scale.Px(kMainWindowWidth), 1);
  EXPECT_NEAR(size.cy, scale.Px(kMainWindowHeight), 1);
  ExpectLayoutAt(*main, MainLayout(), scale);
  ExpectCaptionAt(main->Handle(), scale);
  // The title is 12 pixels at 96 DPI: its ink grows with the scale.
  const int ink = TitleInkHeight(main->Handle());
  EXPECT_GE(ink, scale.Px(12) * 6 / 10);
  EXPECT_LE(ink, scale.Px(12) + scale.Px(4));
  Repaint(main->Handle());
  test::SaveWindowScreenshot(main->Handle(), Named(L"main"));
}

TEST_F(DisplayScaleTest, MovingToAMonitorOfAnotherDpiScalesTheWindowAgain) {
  const DisplayScale system = SystemScale();
  auto main = OpenMain(L"display_scale_move");
  ASSERT_TRUE(main);
  HWND window = main->Handle();
  // The other monitor: twice the scale of a 96-DPI system, 96 otherwise.
  const DisplayScale other{system.dpi == kLayoutDpi ? 2 * kLayoutDpi : kLayoutDpi};
  for (const DisplayScale& scale : {other, system}) {
    RECT frame{};
    GetWindowRect(window, &frame);
    RECT suggested{frame.left, frame.top, frame.left + scale.Px(kMainWindowWidth),
                   frame.top + scale.Px(kMainWindowHeight)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(scale.dpi, scale.dpi), reinterpret_cast<LPARAM>(&suggested));
    const std::string at = "at " + std::to_string(scale.dpi);
    EXPECT_EQ(main->Scale().dpi, scale.dpi) << at;
    const SIZE size = ClientSize(window);
    EXPECT_EQ(size.cx, scale.Px(kMainWindowWidth)) << at;
    EXPECT_EQ(size.cy, scale.Px(kMainWindowHeight)) << at;
    ExpectLayoutAt(*main, MainLayout(), scale);
    ExpectCaptionAt(window, scale);
    // The controls' font is 12 pixels at 96 DPI, 9 points at every DPI.
    auto font = reinterpret_cast<HFONT>(SendMessageW(main->Control("按钮4"), WM_GETFONT, 0, 0));
    LOGFONTW logFont{};
    ASSERT_TRUE(font && GetObjectW(font, sizeof logFont, &logFont)) << at;
    EXPECT_EQ(logFont.lfHeight, -scale.Px(12)) << at;
    // ...and the skin paints the buttons' texts at that size.
    for (const ButtonSkin& button : Skin(window).buttons) {
      EXPECT_FLOAT_EQ(button.fontSize, static_cast<float>(scale.Px(12))) << at << " " << GetDlgCtrlID(button.window);
    }
    // The caption buttons show the pictures drawn for the new scale.
    EXPECT_EQ(Skin(window).captionButtons.back().image.size(), GlyphBytes(IDR_CAPTION_CLOSE_PNG, scale.dpi).size())
        << at;
    // The back buffer is rebuilt at the new size.
    Repaint(window);
    EXPECT_EQ(Skin(window).backBufferWidth, size.cx) << at;
    EXPECT_EQ(Skin(window).backBufferHeight, size.cy) << at;
    test::SaveWindowScreenshot(window, Named(L"main_moved_to_") + std::to_wstring(scale.dpi));
  }
}

}  // namespace
}  // namespace norvak
