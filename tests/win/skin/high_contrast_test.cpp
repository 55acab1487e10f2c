// The program's windows under a high-contrast theme: the picture and veils
// give way to the system colours, every text stands out from its ground,
// and a switch of the theme is followed at once, both ways. The schemes are
// the test's own: the engine reads them through its look source, so the
// machine's colours (shared by every test program) stay as they are.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "canvas_pixels_win.h"
#include "program_windows_fixture_win.h"
#include "support/screenshot_win.h"
#include "text_legibility_win.h"

namespace norvak {
namespace {

struct Scheme {
  const wchar_t* name;
  COLORREF window, windowText, face, faceText, highlight, highlightText, grayText, link;
};

// The two schemes users meet most: white on black and black on white.
constexpr Scheme kWhiteOnBlack{L"white_on_black", RGB(0, 0, 0),       RGB(255, 255, 255), RGB(0, 0, 0),
                               RGB(255, 255, 255), RGB(26, 235, 255), RGB(0, 0, 0),      RGB(63, 242, 63),
                               RGB(255, 255, 0)};
constexpr Scheme kBlackOnWhite{L"black_on_white", RGB(255, 255, 255), RGB(0, 0, 0),       RGB(255, 255, 255),
                               RGB(0, 0, 0),       RGB(55, 0, 110),   RGB(255, 255, 255), RGB(96, 0, 0),
                               RGB(0, 0, 159)};

// What the fake theme shows now.
bool themeOn = false;
const Scheme* themeColours = &kWhiteOnBlack;

bool ThemeOn() { return themeOn; }

COLORREF ThemeColour(int index) {
  const Scheme& s = *themeColours;
  switch (index) {
    case COLOR_WINDOW: return s.window;
    case COLOR_WINDOWTEXT: return s.windowText;
    case COLOR_BTNFACE: return s.face;
    case COLOR_BTNTEXT: return s.faceText;
    case COLOR_HIGHLIGHT: return s.highlight;
    case COLOR_HIGHLIGHTTEXT: return s.highlightText;
    case COLOR_GRAYTEXT: return s.grayText;
    case COLOR_HOTLIGHT: return s.link;
    default: return GetSysColor(index);
  }
}

class HighContrastTest : public test::ProgramWindowsTest {
 protected:
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    themeOn = false;
    engine_->SetSystemLookSource({ThemeOn, ThemeColour});
  }

  // The theme switched as Windows announces it, to every top-level window.
  static void SwitchTheme(HWND window, bool on, const Scheme& colours) {
    themeOn = on;
    themeColours = &colours;
    SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    test::PumpMessagesFor(150);
  }
};

TEST_F(HighContrastTest, EveryTextOfTheThreeWindowsStandsOutUnderBothSchemes) {
  std::vector<test::TextReading> readings;
  auto add = [&](std::vector<test::TextReading> more) { readings.insert(readings.end(), more.begin(), more.end()); };
  for (const Scheme* scheme : {&kWhiteOnBlack, &kBlackOnWhite}) {
    themeOn = true;
    themeColours = scheme;
    engine_->FollowSystemLook();
    const std::string name(scheme->name, scheme->name + wcslen(scheme->name));
    const std::wstring suffix = std::wstring(L"_") + scheme->name;
    {
      auto login = OpenLogin(L"hc_login.ini");
      HWND window = login->Handle();
      EXPECT_TRUE(test::ColourNear(test::BackBufferPixel(Skin(window), 200, 300), scheme->window, 0))
          << "the picture gives way to the window colour";
      SetForegroundWindow(window);
      SetFocus(login->Control("编辑框_帐号"));
      test::PumpMessagesFor(60);
      test::SaveWindowScreenshot(window, L"hc_login_focused" + suffix);
      add(test::MeasureTextsAndTitle(window, name + " login", L"hc_login" + suffix));
    }
    {
      auto main = OpenMain(L"hc_main.ini");
      main->AddNumberRow("1", "1000", "13800000000");
      main->AddNumberRow("1", "1000", "13900000001");
      main->ShowStatus("已取到号码:13800000000");
      test::PumpMessagesFor(100);
      add(test::MeasureTextsAndTitle(main->Handle(), name + " main", L"hc_main_rows" + suffix));
    }
    {
      auto update = OpenUpdate();
      update->SetText("标签_进度", "42%");
      SendMessageW(update->Control("进度条1"), PBM_SETPOS, 42, 0);
      test::PumpMessagesFor(100);
      add(test::MeasureTextsAndTitle(update->Handle(), name + " update", L"hc_update" + suffix));
    }
  }
  test::ExpectEveryTextReadable(readings);
}

TEST_F(HighContrastTest, SwitchingTheThemeOnAndOffRepaintsTheOpenWindow) {
  auto login = OpenLogin(L"hc_switch.ini");
  HWND window = login->Handle();
  HWND loginButton = login->Control("按钮2");
  const COLORREF picture = test::BackBufferPixel(Skin(window), 200, 300);
  const COLORREF button = test::ScreenPixel(loginButton, 20, 12);

  SwitchTheme(window, true, kBlackOnWhite);
  EXPECT_TRUE(test::ColourNear(test::BackBufferPixel(Skin(window), 200, 300), kBlackOnWhite.window, 0));
  EXPECT_TRUE(test::ColourNear(test::ScreenPixel(loginButton, 20, 12), kBlackOnWhite.face, 0))
      << "the button takes the button face";
  EXPECT_GE(Skin(window).captionButtons.size(), 2u) << "the caption buttons stay";

  // A new scheme's colours arrive with WM_SYSCOLORCHANGE.
  themeColours = &kWhiteOnBlack;
  SendMessageW(window, WM_SYSCOLORCHANGE, 0, 0);
  test::PumpMessagesFor(150);
  EXPECT_TRUE(test::ColourNear(test::BackBufferPixel(Skin(window), 200, 300), kWhiteOnBlack.window, 0));

  SwitchTheme(window, false, kWhiteOnBlack);
  EXPECT_TRUE(test::ColourNear(test::BackBufferPixel(Skin(window), 200, 300), picture, 2)) << "the picture is back";
  EXPECT_TRUE(test::ColourNear(test::ScreenPixel(loginButton, 20, 12), button, 4)) << "and the skin's button";
}

// The machine's own setting, through SystemParametersInfo: the flag is set
// for this process only (not written to the profile, not broadcast) and put
// back on every path out. Wine 8 stores no high-contrast flag (it answers
// "off" whatever was set): there the test says so and stops, on Windows it
// runs.
class MachineHighContrast {
 public:
  MachineHighContrast() {
    before_.cbSize = sizeof before_;
    SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof before_, &before_, 0);
    HIGHCONTRASTW on = before_;
    on.dwFlags |= HCF_HIGHCONTRASTON;
    set_ = SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof on, &on, 0) != FALSE;
  }
  ~MachineHighContrast() {
    if (set_) SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof before_, &before_, 0);
  }
  MachineHighContrast(const MachineHighContrast&) = delete;
  MachineHighContrast& operator=(const MachineHighContrast&) = delete;

  static bool On() {
    HIGHCONTRASTW now{};
    now.cbSize = sizeof now;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof now, &now, 0) && (now.dwFlags & HCF_HIGHCONTRASTON);
  }

 private:
  HIGHCONTRASTW before_{};
  bool set_ = false;
};

TEST_F(HighContrastTest, TheMachinesSettingIsFollowed) {
  engine_->SetSystemLookSource(MachineLook());
  auto login = OpenLogin(L"hc_machine.ini");
  HWND window = login->Handle();
  {
    MachineHighContrast theme;
    if (!MachineHighContrast::On()) GTEST_SKIP() << "this system keeps no high-contrast flag (Wine 8)";
    SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
    test::PumpMessagesFor(150);
    EXPECT_TRUE(engine_->SystemLook());
    EXPECT_TRUE(test::ColourNear(test::BackBufferPixel(Skin(window), 200, 300), GetSysColor(COLOR_WINDOW), 0));
  }
  SendMessageW(window, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  test::PumpMessagesFor(150);
  EXPECT_FALSE(engine_->SystemLook());
}

}  // namespace
}  // namespace norvak
