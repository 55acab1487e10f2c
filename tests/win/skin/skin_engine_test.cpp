// The engine's bookkeeping on real windows: records, properties, numbers,
// caption commands and the flags that decide when the window is repainted.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstring>
#include <vector>

#include "skin/window_properties_win.h"
#include "ui/window_subclass_win.h"
#include "skin_fixture_win.h"
#include "support/screenshot_win.h"

namespace norvak {
namespace {

using test::SkinTest;

TEST_F(SkinTest, AttachBuildsTheCaptionFromTheWindowStyle) {
  struct Case {
    bool boxes;
    std::size_t buttons;
    int stripWidth;
  };
  for (const Case c : {Case{false, 1, 41}, Case{true, 3, 95}}) {
    HWND window = MakeWindow(400, 300, c.boxes);
    LONG_PTR ownProc = GetWindowLongPtrW(window, GWLP_WNDPROC);
    engine_->AttachWindow(window);
    WindowSkin& skin = Skin(window);
    EXPECT_EQ(skin.captionButtons.size(), c.buttons);
    EXPECT_EQ(skin.strip.width, c.stripWidth);
    EXPECT_EQ(skin.strip.x, 400 - c.stripWidth + 1);
    EXPECT_EQ(skin.captionButtons.back().kind, CaptionButtonKind::Close);
    EXPECT_EQ(skin.captionButtons.back().tooltip, "关闭");
    EXPECT_EQ(skin.captionHeight, 25);
    // One tool for each button once the mouse comes (the tooltips' own test).
    SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(skin.captionTooltipCount, static_cast<int>(c.buttons));
    EXPECT_TRUE(GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ(skin_prop::Number(window, skin_prop::kWindowNumber), engine_->WindowNumberOf(window));
    // Wine may hand out another value for the same procedure: compare by effect.
    auto previous = reinterpret_cast<WNDPROC>(GetPropW(window, skin_prop::kPreviousProc));
    ASSERT_NE(previous, nullptr);
    EXPECT_NE(reinterpret_cast<LONG_PTR>(previous), reinterpret_cast<LONG_PTR>(&SkinEngine::WindowProcEntry));
    EXPECT_NE(ownProc, 0);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SkinEngine::WindowProcEntry));
  }
  EXPECT_EQ(engine_->Windows().At(2)->captionButtons[0].kind, CaptionButtonKind::Minimize);
  EXPECT_EQ(engine_->MaximizeButtonNumber(2), 2);
  EXPECT_EQ(engine_->MaximizeButtonNumber(1), 0);
}

TEST_F(SkinTest, AttachingTwiceKeepsOneRecord) {
  HWND window = MakeWindow(300, 200);
  engine_->AttachWindow(window);
  engine_->AttachWindow(window);
  EXPECT_EQ(engine_->Windows().Count(), 1);
  // The second attach did not wrap the engine's procedure around itself.
  EXPECT_NE(reinterpret_cast<WNDPROC>(GetPropW(window, skin_prop::kPreviousProc)), &SkinEngine::WindowProcEntry);
}

TEST_F(SkinTest, ClosingTheFirstWindowRenumbersTheSecondAndItsControls) {
  HWND first = MakeWindow(300, 200);
  HWND second = MakeWindow(300, 200);
  engine_->AttachWindow(first);
  engine_->AttachWindow(second);
  HWND button = AddChild(second, L"Button", 10, 40, 80, 24);
  HWND label = AddChild(second, L"Static", 10, 80, 80, 24);
  WindowSkin& skin = Skin(second);
  // The control entries are made by hand, so the test covers the renumbering and not the skinning
  // of controls. Buttons and labels keep their owner under different property names, and both must
  // be updated.
  skin.buttons.push_back({});
  skin.buttons.back().window = button;
  skin_prop::SetNumber(button, skin_prop::kOwnerNumber, 2);
  skin.labels.push_back({});
  skin.labels.back().window = label;
  skin_prop::SetNumber(label, skin_prop::kLabelOwner, 2);

  // Removing record 1 moves the second window from 2 to 1. The number is also stored as a property
  // on the window and on its controls, and a stale 2 there would point to no record.
  DestroyWindow(first);
  EXPECT_EQ(engine_->Windows().Count(), 1);
  EXPECT_EQ(engine_->WindowNumberOf(second), 1);
  EXPECT_EQ(skin_prop::Number(second, skin_prop::kWindowNumber), 1);
  EXPECT_EQ(skin_prop::Number(button, skin_prop::kOwnerNumber), 1);
  EXPECT_EQ(skin_prop::Number(label, skin_prop::kLabelOwner), 1);
  // The second window still works through the engine under its new number.
  SendMessageW(second, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"renamed"));
  EXPECT_EQ(engine_->WindowNumberOf(second), 1);
}

TEST_F(SkinTest, CaptionCommandsActAndOutOfRangeNumbersDoNothing) {
  HWND window = MakeWindow(400, 300, true);
  engine_->AttachWindow(window);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  test::PumpMessagesFor(30);
  const int number = engine_->WindowNumberOf(window);
  // Three buttons make 1 to 3 the valid numbers, so these lie just outside and far outside. The
  // call after the loop tries a valid button on a window number that does not exist.
  for (int outside : {0, 4, -1, 100}) engine_->RunCaptionButton(number, outside);
  engine_->RunCaptionButton(7, 1);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsIconic(window));

  // The back buffer must exist already, so that the higher generation checked later means a new
  // composition and not the first one.
  ASSERT_NE(Skin(window).backBufferBitmap, nullptr);
  const unsigned before = Skin(window).backBufferGeneration;
  engine_->RunCaptionButton(number, 1);  // minimize
  EXPECT_TRUE(IsIconic(window));
  EXPECT_EQ(Skin(window).minimized, 1);
  // Restoring clears the minimized mark and asks for a full repaint, and that request stays set
  // until the window has painted.
  SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_FALSE(IsIconic(window));
  EXPECT_EQ(Skin(window).minimized, 0);
  EXPECT_EQ(Skin(window).fullRepaintPending, 1);
  // RDW_UPDATENOW paints before the call returns, so the flag and the generation can be read right
  // after it.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(Skin(window).fullRepaintPending, 0);
  EXPECT_GT(Skin(window).backBufferGeneration, before) << "the back buffer is composed again after a restore";

  // Closing destroys the window within the call, so the record is already gone at the next line.
  engine_->RunCaptionButton(number, 3);  // close
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(engine_->Windows().Count(), 0);
}

// What a window's own procedure does while the skin is inside a message
// for it: the doomed window destroys itself, the bystander notes every
// message the skin hands it for another window.
struct OwnProcedures {
  static inline HWND doomed = nullptr;
  static inline UINT destroyOn = 0;
  static inline HWND bystander = nullptr;
  static inline int strayMessages = 0;
  static inline WNDPROC doomedOwn = nullptr, bystanderOwn = nullptr;

  static LRESULT CALLBACK Doomed(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == destroyOn) {
      DestroyWindow(window);
      // Returns without calling the original procedure, since the window it would work on no
      // longer exists.
      return 0;
    }
    return CallWindowProcW(doomedOwn, window, message, wParam, lParam);
  }
  static LRESULT CALLBACK Bystander(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A stray message shows by its handle: an engine that kept using number 1 would find the
    // bystander's record there and call this procedure with the doomed window's handle.
    if (window != bystander) ++strayMessages;
    return CallWindowProcW(bystanderOwn, window, message, wParam, lParam);
  }
};

// A window may be destroyed while the skin waits in a call for it (the
// move loop of a caption drag, the procedure a button release is passed
// to): its record is gone and the next window has taken its number, so the
// skin must not go on with that number.
TEST_F(SkinTest, AWindowDestroyedInsideAMessageLeavesTheOtherWindowsAlone) {
  struct Case {
    const char* name;
    UINT destroyOn;
    std::vector<UINT> messages;  // to the doomed window, at (x, 10)
    bool onCloseButton;          // else on the caption, over the narrower bystander's close button
  };
  // In the first case the press on the caption leads the engine to send WM_NCLBUTTONDOWN, which
  // destroys the window. In the second the pointer first moves onto the close button and the
  // release destroys it.
  const Case cases[] = {
      {"destroyed in the caption's move loop", WM_NCLBUTTONDOWN, {WM_LBUTTONDOWN}, false},
      {"destroyed as the caption button is released", WM_LBUTTONUP, {WM_MOUSEMOVE, WM_LBUTTONUP}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND doomed = MakeWindow(400, 300, true);
    HWND bystander = MakeWindow(200, 150, true);
    OwnProcedures::doomed = doomed;
    OwnProcedures::bystander = bystander;
    OwnProcedures::destroyOn = c.destroyOn;
    OwnProcedures::strayMessages = 0;
    // Both procedures go in before the engine attaches, so the engine saves them as the windows'
    // own and calls them from inside its handling. Installed afterwards, they would sit in front
    // of the engine instead.
    OwnProcedures::doomedOwn = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(doomed, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnProcedures::Doomed)));
    OwnProcedures::bystanderOwn = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(bystander, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnProcedures::Bystander)));
    engine_->AttachWindow(doomed);
    engine_->AttachWindow(bystander);
    for (HWND window : {doomed, bystander}) ShowWindow(window, SW_SHOWNOACTIVATE);
    test::PumpMessagesFor(30);
    // The doomed window has to be number 1, so that the bystander moves from 2 to 1 when it goes.
    ASSERT_EQ(engine_->WindowNumberOf(doomed), 1);

    const int bystanderClose = static_cast<int>(Skin(bystander).captionButtons.back().rect.x) + 5;
    // The look is taken before any message, as the reference for the check that the button was not
    // drawn pressed.
    const COLORREF bystanderLook = test::BackBufferPixel(Skin(bystander), bystanderClose, 4);
    // In the first case the point must be plain caption for the doomed window but the close button
    // for the bystander. The 200-wide bystander has its strip from 106 on, the 400-wide doomed
    // window only from 306 on, so the same x serves both.
    const int x = c.onCloseButton ? static_cast<int>(Skin(doomed).captionButtons.back().rect.x) + 5 : bystanderClose;
    for (UINT message : c.messages) {
      SendMessageW(doomed, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(x, 10));
    }
    EXPECT_FALSE(IsWindow(doomed));
    EXPECT_TRUE(IsWindow(bystander)) << "the other window's close button did not run";
    EXPECT_EQ(OwnProcedures::strayMessages, 0) << "the other window's procedure got the doomed window's message";
    EXPECT_EQ(engine_->WindowNumberOf(bystander), 1);
    EXPECT_EQ(Skin(bystander).window, bystander);
    EXPECT_EQ(test::BackBufferPixel(Skin(bystander), bystanderClose, 4), bystanderLook)
        << "the other window's close button is not drawn pressed";
    // The next case counts on numbering that starts at 1 again, so no record may be left.
    DestroyWindow(bystander);
    ASSERT_EQ(engine_->Windows().Count(), 0);
  }
}

TEST_F(SkinTest, OnlyTheFirstSizeOfTheProcessSkipsTheFullRepaint) {
  HWND first = MakeWindow(300, 200);
  engine_->AttachWindow(first);
  // Cleared by hand, so that a 1 seen later can only come from the size message.
  Skin(first).fullRepaintPending = 0;
  ASSERT_EQ(engine_->Settings().firstSizePending, 1);
  SendMessageW(first, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  EXPECT_EQ(Skin(first).fullRepaintPending, 0);
  EXPECT_EQ(engine_->Settings().firstSizePending, 0);
  SendMessageW(first, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  EXPECT_EQ(Skin(first).fullRepaintPending, 1);

  // The pending mark belongs to the engine's settings and not to a window, so the first window has
  // used it up and the second gets a full repaint at its first size.
  HWND second = MakeWindow(300, 200);
  engine_->AttachWindow(second);
  Skin(second).fullRepaintPending = 0;
  SendMessageW(second, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 200));
  EXPECT_EQ(Skin(second).fullRepaintPending, 1);
}

TEST_F(SkinTest, AScreenSizedWindowIsShrunkToLeaveTheTaskbar) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  WNDCLASSW trayClass{};
  trayClass.lpfnWndProc = DefWindowProcW;
  trayClass.hInstance = GetModuleHandleW(nullptr);
  trayClass.lpszClassName = L"Shell_TrayWnd";
  RegisterClassW(&trayClass);
  // A 30-pixel strip at the bottom under the taskbar's class name gives the test a known height:
  // on a screen 1080 high the window should end at 1050.
  HWND tray = CreateWindowExW(0, L"Shell_TrayWnd", L"", WS_POPUP, 0, screenHeight - 30, screenWidth, 30, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
  // Listed with the test's other windows, so that TearDown destroys it.
  windows_.push_back(tray);

  HWND window = MakeWindow(400, 300, true);
  engine_->AttachWindow(window);
  SetWindowPos(window, nullptr, 0, 0, screenWidth, screenHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT rect{};
  GetWindowRect(window, &rect);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right - rect.left, screenWidth);
  EXPECT_EQ(rect.bottom - rect.top, screenHeight - 30);
  EXPECT_EQ(Skin(window).maximized, 1);

  MINMAXINFO limits{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, 200);
  EXPECT_EQ(limits.ptMinTrackSize.y, 150);
  EXPECT_EQ(limits.ptMaxTrackSize.y, screenHeight - 30);

  // Without a maximize box the window keeps the size it was given.
  HWND fixed = MakeWindow(400, 300, false);
  engine_->AttachWindow(fixed);
  SetWindowPos(fixed, nullptr, 0, 0, screenWidth, screenHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(fixed, &rect);
  EXPECT_EQ(rect.bottom - rect.top, screenHeight);
}

TEST_F(SkinTest, PictureOfOneColourGivesExactlyThatBackColour) {
  const COLORREF colour = RGB(12, 200, 99);
  // The picture is stored without loss, so the colour taken from it can be compared exactly. With
  // no accent given, the default accent applies.
  EXPECT_TRUE(engine_->SetSkinPicture({}, SolidPicture(64, 48, colour), std::nullopt, std::nullopt,
                                      PictureMode::Stretched));
  EXPECT_EQ(engine_->GetBackColour(), colour);
  EXPECT_EQ(engine_->Settings().accentColour, kDefaultAccentColour);
  EXPECT_EQ(engine_->Settings().pictureMode, PictureMode::Stretched);

  // An accent of -1 follows the back colour; a given back colour wins.
  engine_->SetSkinPicture({}, SolidPicture(8, 8, colour), RGB(1, 2, 3), -1, std::nullopt);
  EXPECT_EQ(engine_->GetBackColour(), RGB(1, 2, 3));
  EXPECT_EQ(engine_->Settings().accentColour, RGB(1, 2, 3));
  EXPECT_EQ(engine_->Settings().pictureMode, PictureMode::Natural);

  // Only a back colour: the picture goes.
  engine_->SetSkinPicture({}, {}, RGB(9, 9, 9), std::nullopt, std::nullopt);
  EXPECT_TRUE(engine_->Settings().picture.empty());
  EXPECT_EQ(engine_->GetBackColour(), RGB(9, 9, 9));
}

TEST_F(SkinTest, PrefetchedPicturesAreTheOnesWindowsAreSkinnedWith) {
  // Decoded on other threads, one after the other, while this one goes on.
  const std::vector<std::uint8_t> first = SolidPicture(640, 480, RGB(12, 200, 99));
  const std::vector<std::uint8_t> second = SolidPicture(320, 200, RGB(200, 40, 7));
  engine_->PrefetchPicture(first);
  engine_->PrefetchPicture(second);
  const GfxBitmap* decoded = engine_->Images().Get(first);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->GetWidth(), 640u);
  EXPECT_TRUE(engine_->SetSkinPicture({}, second, std::nullopt, std::nullopt, PictureMode::Stretched));
  EXPECT_EQ(engine_->GetBackColour(), RGB(200, 40, 7));
  EXPECT_TRUE(engine_->SetSkinPicture({}, first, std::nullopt, std::nullopt, PictureMode::Stretched));
  EXPECT_EQ(engine_->GetBackColour(), RGB(12, 200, 99));
  EXPECT_EQ(engine_->Images().Get(first), decoded) << "decoded once";
  // An engine that goes while a prefetch still runs waits for it.
  const std::vector<std::uint8_t> large = SolidPicture(1000, 574, RGB(1, 2, 3));
  engine_->PrefetchPicture(large);
  engine_.reset();
}

// A bottom-up 8-bit palette bitmap file: the left half one colour, the right
// half another.
std::vector<std::uint8_t> PaletteBitmapFile(int width, int height, COLORREF left, COLORREF right) {
  const int stride = (width + 3) / 4 * 4;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 8;
  info.biClrUsed = 2;
  const RGBQUAD palette[2] = {{GetBValue(left), GetGValue(left), GetRValue(left), 0},
                              {GetBValue(right), GetGValue(right), GetRValue(right), 0}};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info + sizeof palette;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
  std::vector<std::uint8_t> bytes(file.bfSize, 0);
  std::memcpy(bytes.data(), &file, sizeof file);
  std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
  std::memcpy(bytes.data() + sizeof file + sizeof info, palette, sizeof palette);
  for (int y = 0; y < height; ++y) {
    for (int x = width / 2; x < width; ++x) bytes[file.bfOffBits + static_cast<std::size_t>(y * stride + x)] = 1;
  }
  return bytes;
}

TEST_F(SkinTest, KeptPicturesHoldTheirPixelsWithAPaletteOneInFullColour) {
  const std::vector<std::uint8_t> paletted = PaletteBitmapFile(6, 4, RGB(10, 120, 230), RGB(250, 5, 60));
  const GfxBitmap* kept = engine_->Images().Get(paletted);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetPixelFormat(), PixelFormat32bppARGB);
  EXPECT_EQ(kept->GetWidth(), 6u);
  EXPECT_EQ(kept->GetHeight(), 4u);
  EXPECT_EQ(kept->GetPixel(0, 0), 0xFF0A78E6u);
  EXPECT_EQ(kept->GetPixel(5, 3), 0xFFFA053Cu);

  // The program's background stays in its own 24-bit format, whole.
  const std::vector<std::uint8_t> background = BackgroundPicture();
  GfxBitmap decoded;
  ASSERT_TRUE(decoded.LoadFromBytes(background));
  kept = engine_->Images().Get(background);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->GetPixelFormat(), decoded.GetPixelFormat());
  EXPECT_EQ(kept->GetWidth(), decoded.GetWidth());
  EXPECT_EQ(kept->GetHeight(), decoded.GetHeight());
  const int right = static_cast<int>(decoded.GetWidth()) - 1, bottom = static_cast<int>(decoded.GetHeight()) - 1;
  for (const auto& [x, y] : {std::pair{0, 0}, {right / 2, bottom / 2}, {right, bottom}}) {
    EXPECT_EQ(kept->GetPixel(x, y), decoded.GetPixel(x, y)) << x << "," << y;
  }
}

std::vector<std::uint32_t> BackBufferOf(const WindowSkin& skin) {
  const auto* pixels = static_cast<const std::uint32_t*>(skin.backBufferBits);
  if (!pixels) return {};
  return {pixels, pixels + static_cast<std::size_t>(skin.backBufferWidth) * skin.backBufferHeight};
}

// The first window's picture may come stretched from the prefetching
// thread: painted from it, the window looks as one that stretched it
// itself. A layout of another size is left aside, and one serves once.
TEST_F(SkinTest, APictureStretchedAheadPaintsTheFirstWindowAsItsOwnStretchWould) {
  const std::vector<std::uint8_t> background = BackgroundPicture();
  struct Case {
    const char* what;
    SIZE prefetched;
  };
  for (const Case& c : {Case{"the window's size", SIZE{420, 270}}, Case{"another size", SIZE{421, 270}}}) {
    SCOPED_TRACE(c.what);
    engine_->PrefetchPicture(background, c.prefetched);
    HWND ahead = MakeWindow(420, 270);
    SkinAndShow(ahead, 0, background);
    HWND own = MakeWindow(420, 270);
    SkinAndShow(own, 0, background);
    const std::vector<std::uint32_t> fromAhead = BackBufferOf(Skin(ahead)), fromOwn = BackBufferOf(Skin(own));
    ASSERT_EQ(fromAhead.size(), 420u * 270u);
    EXPECT_TRUE(fromAhead == fromOwn);
    std::vector<std::uint32_t> target(420u * 270u);
    EXPECT_FALSE(engine_->Images().TakeFitted(background, {target.data(), 420, 270, 420}));
  }
}

TEST_F(SkinTest, OptionsAndTheVeilOfTheLastAppliedWindow) {
  // A veil that is left out becomes 160 and is marked as not given, which keeps it apart from a
  // caller who asks for 160. A trackbar style that is left out becomes 1.
  engine_->SetSkinOptions(1, std::nullopt, std::nullopt);
  EXPECT_EQ(engine_->Settings().veilOpacity, 160);
  EXPECT_EQ(engine_->Settings().veilGiven, 0);
  EXPECT_EQ(engine_->Settings().trackbarStyle, 1);
  engine_->SetSkinOptions(1, 99, 2);
  EXPECT_EQ(engine_->Settings().veilOpacity, 99);
  EXPECT_EQ(engine_->Settings().veilGiven, 1);
  EXPECT_EQ(engine_->Settings().trackbarStyle, 2);
}

}  // namespace
}  // namespace norvak

namespace norvak {
namespace {

// What a tooltip was handed through TTM_RELAYEVENT.
std::vector<MSG>* relayed = nullptr;

LRESULT CALLBACK NoteRelays(HWND tooltip, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == TTM_RELAYEVENT && relayed) relayed->push_back(*reinterpret_cast<const MSG*>(lParam));
  return CallNextSubclass(tooltip, message, wParam, lParam);
}

// The caption's tooltips are fed the window's mouse messages by the engine
// (the tools carry no TTF_SUBCLASS, whose window-property reads cost a trip
// to the server under Wine for every message of the window). Their window
// is made at the first mouse message, not with the skin.
TEST_F(SkinTest, TheCaptionTooltipsAreHandedTheWindowsMouseMessages) {
  HWND window = MakeWindow(400, 300);
  engine_->AttachWindow(window);
  const WindowSkin& skin = Skin(window);
  EXPECT_EQ(skin.captionTooltips, nullptr);
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(200, 150));
  ASSERT_NE(skin.captionTooltips, nullptr);
  TTTOOLINFOW closeTool{};
  closeTool.cbSize = sizeof closeTool;
  EXPECT_TRUE(SendMessageW(skin.captionTooltips, TTM_ENUMTOOLSW, skin.captionButtons.size() - 1,
                           reinterpret_cast<LPARAM>(&closeTool)));
  EXPECT_EQ(closeTool.rect.left, static_cast<LONG>(skin.captionButtons.back().rect.x));
  std::vector<MSG> seen;
  relayed = &seen;
  AddSubclass(skin.captionTooltips, NoteRelays, 1, 0);
  const auto& close = skin.captionButtons.back().rect;
  const int x = static_cast<int>(close.x + close.width / 2), y = static_cast<int>(close.y + close.height / 2);
  SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"not a mouse message"));
  RemoveSubclass(skin.captionTooltips, NoteRelays, 1);
  relayed = nullptr;
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].hwnd, window);
  EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_MOUSEMOVE));
  POINT screen{x, y};
  ClientToScreen(window, &screen);
  EXPECT_EQ(seen[0].pt.x, screen.x);
  EXPECT_EQ(seen[0].pt.y, screen.y);
}

}  // namespace
}  // namespace norvak
