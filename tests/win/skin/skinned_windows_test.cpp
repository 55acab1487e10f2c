// The program's three windows with the skin applied as the program applies
// it: their frames, captions and the veil their controls show. Screenshots
// of each window, normal, with a caption button hot and pressed.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "account/login_layout.h"
#include "control_pixels_win.h"
#include "program_windows_fixture_win.h"
#include "account/login_layout.h"
#include "skin/apply_window_skin_win.h"
#include "skin/caption_geometry.h"
#include "skin/controls/panel_skin_win.h"
#include "skin/window_properties_win.h"
#include "support/screenshot_win.h"
#include "text_legibility_win.h"

namespace norvak {
namespace {

class SkinnedWindowsTest : public test::ProgramWindowsTest {
 protected:
  // Every control lies inside the borderless window.
  static void ExpectControlsInside(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      RECT rect{};
      GetWindowRect(child, &rect);
      wchar_t className[32]{};
      GetClassNameW(child, className, 32);
      if (lstrcmpiW(className, L"ComboBox") == 0) continue;  // its height includes the drop-down list
      // The main window's web link starts one pixel above the window, as designed.
      EXPECT_GE(rect.top, frame.top - 1) << GetDlgCtrlID(child);
      EXPECT_GE(rect.left, frame.left) << GetDlgCtrlID(child);
      EXPECT_LE(rect.right, frame.right) << GetDlgCtrlID(child);
      EXPECT_LE(rect.bottom, frame.bottom) << GetDlgCtrlID(child);
    }
  }

  // Saves the window as it is, with its close button hot under the real
  // cursor, and pressed.
  void SaveCaptionStates(HWND window, const std::wstring& name) {
    Repaint(window);
    test::SaveWindowScreenshot(window, name);
    WindowSkin& skin = Skin(window);
    const int close = static_cast<int>(skin.captionButtons.size());
    POINT over{static_cast<LONG>(skin.captionButtons.back().rect.x) + 12, 8};
    ClientToScreen(window, &over);
    SetCursorPos(over.x, over.y);
    // The display is shared with other test programs that move the cursor
    // too: the hover itself is checked message by message elsewhere, this
    // only waits for the picture.
    test::PumpUntil([&] { return skin.fadeIn.button == close && skin.fadeIn.step >= 8; }, 3000);
    test::SaveWindowScreenshot(window, name + L"_close_hot");
    engine_->DrawCaptionButton(engine_->WindowNumberOf(window), close, nullptr, CaptionButtonState::Pressed, 0);
    test::SaveWindowScreenshot(window, name + L"_close_pressed");
    SetCursorPos(over.x - 300, over.y + 300);
    test::PumpUntil([&] { return skin.captionTimerRunning == 0; }, 3000);
  }

  COLORREF EditBrushPixel(HWND window, HWND edit) {
    HDC dc = GetDC(edit);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(edit)));
    ReleaseDC(edit, dc);
    RECT client{};
    GetClientRect(edit, &client);
    return brush ? test::BrushPixel(brush, client.right, client.bottom, client.right / 2, client.bottom / 2)
                 : CLR_INVALID;
  }
};

TEST_F(SkinnedWindowsTest, LoginWindowIsBorderlessWithItsOwnCaption) {
  auto login = OpenLogin(L"login.ini");
  HWND window = login->Handle();
  ASSERT_TRUE(IsWindow(window));
  RECT frame{}, client{};
  GetWindowRect(window, &frame);
  GetClientRect(window, &client);
  EXPECT_EQ(frame.right - frame.left, 850);
  EXPECT_EQ(frame.bottom - frame.top, 550);
  EXPECT_EQ(client.right, 850);
  EXPECT_EQ(client.bottom, 550);
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION, 0);
  ExpectControlsInside(window);

  WindowSkin& skin = Skin(window);
  EXPECT_EQ(skin.captionButtons.size(), 2u);  // minimize and close
  EXPECT_EQ(engine_->Settings().veilOpacity, kLoginVeilOpacity);
  EXPECT_EQ(engine_->Settings().pictureMode, PictureMode::Stretched);
  EXPECT_NE(engine_->GetBackColour(), GetSysColor(COLOR_BTNFACE)) << "the picture's average colour";

  // The account box shows the picture brightened by the veil.
  HWND account = login->Control("编辑框_帐号");
  RECT box{};
  GetWindowRect(account, &box);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&box), 2);
  COLORREF under = test::BackBufferPixel(skin, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
  COLORREF shown = EditBrushPixel(window, account);
  for (int shift : {0, 8, 16}) {
    const int ground = static_cast<int>((under >> shift) & 0xFF);
    const int veiled = static_cast<int>((shown >> shift) & 0xFF);
    EXPECT_NEAR(veiled, ground + (255 - ground) * kLoginVeilOpacity / 255, 6) << "channel " << shift;
  }
  SaveCaptionStates(window, L"skin_login_window");
}

TEST_F(SkinnedWindowsTest, MainWindowIsSkinnedWithAThinnerVeil) {
  auto main = OpenMain(L"main.ini");
  HWND window = main->Handle();
  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.right - frame.left, 795);
  EXPECT_EQ(frame.bottom - frame.top, 461);
  ExpectControlsInside(window);
  EXPECT_EQ(engine_->Settings().veilOpacity, kMainVeilOpacity);
  SaveCaptionStates(window, L"skin_main_window");
}

TEST_F(SkinnedWindowsTest, UpdateWindowShowsTheBarePictureBehindItsLabels) {
  auto update = OpenUpdate();
  HWND window = update->Handle();
  RECT frame{};
  GetWindowRect(window, &frame);
  EXPECT_EQ(frame.right - frame.left, 660);
  EXPECT_EQ(frame.bottom - frame.top, 134);
  ExpectControlsInside(window);
  EXPECT_EQ(engine_->Settings().veilOpacity, 0);
  SendMessageW(update->Control("进度条1"), PBM_SETPOS, 42, 0);

  // The label's face is keyed out: beside its text it shows the bare picture.
  HWND label = update->Control("标签1");
  RECT box{};
  GetWindowRect(label, &box);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&box), 2);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test::PumpMessagesFor(50);
  HDC dc = GetDC(label);
  const COLORREF shown = GetPixel(dc, 300, 80);
  ReleaseDC(label, dc);
  EXPECT_TRUE(test::ColourNear(shown, test::BackBufferPixel(Skin(window), box.left + 300, box.top + 80), 2));
  SaveCaptionStates(window, L"skin_update_window");
}

TEST_F(SkinnedWindowsTest, ClosingTheLoginWindowThroughItsCaptionClosesIt) {
  auto login = OpenLogin(L"login.ini");
  HWND window = login->Handle();
  WindowSkin& skin = Skin(window);
  const int x = static_cast<int>(skin.captionButtons.back().rect.x) + 8;
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, 10));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 10));
  SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, 10));
  test::PumpMessagesFor(20);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(engine_->Windows().Count(), 0);
}

// What a label shows on the screen: mostly the exact picture behind it, the
// rest its text (in its text colour, or blended with the face at the edges
// of the glyphs); no face colour and no veil over the picture.
testing::AssertionResult LabelShowsOnlyTextAndPicture(const WindowSkin& skin, HWND window, HWND label) {
  RECT box{};
  GetWindowRect(label, &box);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&box), 2);
  const auto ink = static_cast<COLORREF>(skin_prop::Number(label, skin_prop::kTextColour));
  HDC dc = GetDC(label);
  int text = 0, picture = 0, other = 0;
  for (int y = 0; y < box.bottom - box.top; ++y) {
    for (int x = 0; x < box.right - box.left; ++x) {
      // The main window's web link starts a pixel above the window.
      if (box.top + y < 0 || box.left + x < 0 || box.top + y >= skin.ClientHeight() ||
          box.left + x >= skin.ClientWidth()) {
        continue;
      }
      const COLORREF shown = GetPixel(dc, x, y);
      if (test::ColourNear(shown, test::BackBufferPixel(skin, box.left + x, box.top + y), 3)) {
        ++picture;
      } else if (test::ColourNear(shown, ink, 40)) {
        ++text;
      } else {
        ++other;
      }
    }
  }
  ReleaseDC(label, dc);
  if (text > 0 && picture > text + other && other <= 2 * text) return testing::AssertionSuccess();
  return testing::AssertionFailure() << text << " text, " << picture << " picture, " << other << " other pixels";
}

TEST_F(SkinnedWindowsTest, LoginPanelsFrameTheirControlsAndLabelsShowThePictureBehindTheirText) {
  auto login = OpenLogin(L"login.ini");
  HWND window = login->Handle();
  WindowSkin& skin = Skin(window);
  auto expectPanel = [&](const char* name) {
    const int number = engine_->PanelNumberOf(1, login->Control(name));
    ASSERT_GE(number, 1) << name;
    const PanelSkin& panel = skin.panels[static_cast<std::size_t>(number) - 1];
    EXPECT_EQ(panel.rounded, 1);
    EXPECT_EQ(panel.veilColour, 0u);
    EXPECT_EQ(panel.veilAlpha, kLoginVeilOpacity);
  };
  // The registration panel, hidden, is not made until it is first shown.
  const int registrationId = ControlIdOf(LoginLayout(), "分组框_注册");
  EXPECT_EQ(GetDlgItem(window, registrationId), nullptr);
  ASSERT_EQ(skin.panels.size(), 1u);
  expectPanel("分组框_登录");
  EXPECT_EQ(skin.labels.size(), 4u) << "every label of the login panel and the web link";

  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test::PumpMessagesFor(100);
  EXPECT_TRUE(LabelShowsOnlyTextAndPicture(skin, window, login->Control("标签_帐号")));
  EXPECT_TRUE(LabelShowsOnlyTextAndPicture(skin, window, login->Control("透明标签3")));

  // Inside the login box, away from its frame and controls: the bare picture.
  HWND box = login->Control("分组框_登录");
  RECT rect{};
  GetWindowRect(box, &rect);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
  HDC dc = GetDC(box);
  EXPECT_TRUE(test::ColourNear(GetPixel(dc, 10, 150), test::BackBufferPixel(skin, rect.left + 10, rect.top + 150), 3));
  ReleaseDC(box, dc);
  test::SaveWindowScreenshot(window, L"composite_login_window");

  // The registration panel, shown the way its button shows it: made then,
  // under its layout id, and skinned as the login panel was.
  login->SetShown("分组框_登录", false);
  login->SetShown("分组框_注册", true);
  test::PumpMessagesFor(100);
  EXPECT_EQ(GetDlgItem(window, registrationId), login->Control("分组框_注册"));
  ASSERT_EQ(skin.panels.size(), 2u);
  expectPanel("分组框_注册");
  EXPECT_EQ(skin.labels.size(), 12u) << "every label of both panels and the web link";
  EXPECT_TRUE(LabelShowsOnlyTextAndPicture(skin, window, login->Control("标签_注册帐号")));
  test::SaveWindowScreenshot(window, L"composite_login_window_register");
}

TEST_F(SkinnedWindowsTest, MainWindowHeaderAndLabelsAreSkinned) {
  auto main = OpenMain(L"main.ini");
  HWND window = main->Handle();
  WindowSkin& skin = Skin(window);
  ASSERT_EQ(skin.headers.size(), 1u);
  HWND list = main->Control("超级列表框_模式");
  EXPECT_EQ(skin.headers[0].window, reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)));
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test::PumpMessagesFor(100);
  for (const char* name : {"标签1", "透明标签2", "透明标签3"}) {
    EXPECT_TRUE(LabelShowsOnlyTextAndPicture(skin, window, main->Control(name))) << name;
  }
  test::SaveWindowScreenshot(window, L"composite_main_window");
}

TEST_F(SkinnedWindowsTest, UpdateWindowLabelsAreKeyedOverTheBarePicture) {
  auto update = OpenUpdate();
  HWND window = update->Handle();
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  test::PumpMessagesFor(100);
  // As the download reports: new text, and no repaint of the window.
  SendMessageW(update->Control("进度条1"), PBM_SETPOS, 42, 0);
  update->SetText("标签_进度", "42%");
  test::PumpMessagesFor(100);
  EXPECT_TRUE(LabelShowsOnlyTextAndPicture(Skin(window), window, update->Control("标签1")));
  EXPECT_TRUE(LabelShowsOnlyTextAndPicture(Skin(window), window, update->Control("标签_进度")));
  test::SaveWindowScreenshot(window, L"composite_update_window");
}

std::vector<test::TextReading> MeasureTexts(HWND window, const std::string& name) {
  return test::MeasureTextsAndTitle(window, name, L"legible_" + std::wstring(name.begin(), name.end()));
}

// The usual accessibility bar for text, in relative luminance, against the
// mean of the pixels behind each text.
TEST_F(SkinnedWindowsTest, EveryTextOfTheThreeWindowsStandsOutFromThePictureBehindIt) {
  std::vector<test::TextReading> readings;
  auto add = [&](std::vector<test::TextReading> more) { readings.insert(readings.end(), more.begin(), more.end()); };
  {
    auto login = OpenLogin(L"login.ini");
    add(MeasureTexts(login->Handle(), "login"));
    login->SetShown("分组框_登录", false);
    login->SetShown("分组框_注册", true);
    test::PumpMessagesFor(100);
    add(test::MeasureWindowTexts(login->Handle(), "login/register"));
    test::SaveWindowScreenshot(login->Handle(), L"legible_login_register");
  }
  {
    auto main = OpenMain(L"main.ini");
    add(test::MeasureWindowTexts(main->Handle(), "main/news"));  // the news shows until a number is taken
    main->AddNumberRow("1", "1000", "13800000000");
    main->ShowStatus("已取到号码:13800000000");
    test::PumpMessagesFor(100);
    add(MeasureTexts(main->Handle(), "main"));
  }
  {
    auto update = OpenUpdate();
    update->SetText("标签_进度", "42%");
    add(MeasureTexts(update->Handle(), "update"));
  }
  test::ExpectEveryTextReadable(readings);
}

TEST_F(SkinnedWindowsTest, EveryLabelOfTheThreeWindowsShowsItsWholeText) {
  std::vector<std::pair<std::string, test::LabelOverflow>> overflows;
  auto add = [&](const std::string& name, HWND window) {
    for (auto& overflow : test::LabelsThatDoNotFit(window)) overflows.emplace_back(name, overflow);
  };
  add("login", OpenLogin(L"login.ini")->Handle());
  add("main", OpenMain(L"main.ini")->Handle());
  add("update", OpenUpdate()->Handle());
  for (const auto& [window, label] : overflows) {
    ADD_FAILURE() << window << " \"" << label.text << "\" needs " << label.needed.cx << "x" << label.needed.cy
                  << " in a box of " << label.box.cx << "x" << label.box.cy;
  }
}

// How many pixels two pictures of the same size differ in clearly (some
// channel by more than 60): the ink a text adds to what lies beneath it.
template <typename Before, typename After>
int ClearlyChanged(int width, int height, Before before, After after) {
  int changed = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF a = before(x, y), b = after(x, y);
      for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 60) {
          ++changed;
          break;
        }
      }
    }
  }
  return changed;
}

// The caption's left half, where the title stands beside the icon: drawn
// with the window's title, and with no text for the reference.
int CaptionTitleInk(SkinEngine& engine, const WindowSkin& skin) {
  const int number = engine.WindowNumberOf(skin.window);
  const int width = skin.ClientWidth() / 2, height = kStripHeight;
  auto read = [&] {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) pixels.push_back(test::BackBufferPixel(skin, x, y));
    }
    return pixels;
  };
  engine.DrawTitle(number, nullptr, std::wstring());
  const std::vector<COLORREF> bare = read();
  engine.DrawTitle(number, nullptr, std::nullopt);
  const std::vector<COLORREF> titled = read();
  auto at = [width](const std::vector<COLORREF>& pixels) {
    return [&pixels, width](int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; };
  };
  return ClearlyChanged(width, height, at(bare), at(titled));
}

// Each header item's ink: the header shown with the item's title, and with
// the title taken away for the reference. Hidden (zero-width) items are left out.
std::map<int, int> HeaderTitleInk(HWND header) {
  std::map<int, int> ink;
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const std::wstring text = test::HeaderTitle(header, i);
    RECT rect{};
    SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect));
    if (rect.right - rect.left < 20) continue;
    auto shown = [&](const std::wstring& title) {
      test::SetHeaderTitle(header, i, title);
      RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
      test::PumpMessagesFor(30);
      return test::ControlPixels(header);
    };
    const test::ControlPixels bare = shown(L"");
    const test::ControlPixels titled = shown(text);
    // Inside the item, away from its divider.
    const int width = rect.right - rect.left - 2, height = rect.bottom - rect.top;
    ink[i] = (ClearlyChanged(
        width, height, [&](int x, int y) { return bare.At(rect.left + x, rect.top + y); },
        [&](int x, int y) { return titled.At(rect.left + x, rect.top + y); }));
  }
  return ink;
}

// On Windows the Chinese face names may exist only as FontSubstitutes
// aliases, which GDI+ does not follow by name. The same checks run in a
// prefix set up that way (skinned_windows_test_substitute_fonts).
TEST_F(SkinnedWindowsTest, CaptionTitlesAndHeaderTitlesAreDrawn) {
  {
    auto login = OpenLogin(L"login.ini");
    const int ink = CaptionTitleInk(*engine_, Skin(login->Handle()));
    EXPECT_GT(ink, 150) << "the login window's caption title";
    std::printf("login caption title: %d pixels of ink\n", ink);
    test::SaveWindowScreenshot(login->Handle(), L"fonts_login_window");
  }
  auto main = OpenMain(L"main.ini");
  HWND window = main->Handle();
  const int captionInk = CaptionTitleInk(*engine_, Skin(window));
  EXPECT_GT(captionInk, 150) << "the main window's caption title";
  std::printf("main caption title: %d pixels of ink\n", captionInk);
  main->AddNumberRow("1", "12", "13900001000");  // the number list shows once it has a row
  test::PumpMessagesFor(100);
  HWND header = reinterpret_cast<HWND>(SendMessageW(main->Control("超级列表框_模式"), LVM_GETHEADER, 0, 0));
  const std::map<int, int> ink = HeaderTitleInk(header);
  EXPECT_EQ(ink.size(), 6u) << "类型 ID 进度 号码 验证码 持续使用";
  for (const auto& [item, changed] : ink) {
    EXPECT_GT(changed, 20) << "header item " << item;
    std::printf("header item %d: %d pixels of ink\n", item, changed);
  }
  test::SaveWindowScreenshot(window, L"fonts_main_window");
}

}  // namespace
}  // namespace norvak
