/*
 * Gives each test a running GDI+ session, a skin engine with the program's caption pictures, and
 * plain windows to skin. A test makes its windows through MakeWindow, which notes them for
 * TearDown, then usually calls SkinAndShow, which sets picture and veil before attaching and
 * painting. The free functions read pixels from the back buffer or a brush and compare colours
 * within a tolerance.
 */
#include "skin_fixture_win.h"

#include <cstdio>
#include <cstdlib>

#include "app/resource_bytes_win.h"
#include "gfx/gfx_win.h"
#include "resources/resource_ids.h"
#include "skin/dib_section_win.h"
#include "support/screenshot_win.h"

namespace norvak::test {

namespace {

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* PlainClass() {
  // A class name can be registered only once per process, while the fixture is built anew for each
  // test, so the flag outlives the tests.
  static bool registered = false;
  if (!registered) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    windowClass.lpszClassName = L"SkinTestWindow";
    RegisterClassW(&windowClass);
    registered = true;
  }
  return L"SkinTestWindow";
}

}  // namespace

void SkinTest::SetUp() {
  gdiplus_ = std::make_unique<GdiplusSession>();
  ASSERT_TRUE(gdiplus_->Started());
  CaptionPictures pictures{ResourceBytes(IDR_CAPTION_HELP_PNG),    ResourceBytes(IDR_CAPTION_MENU_PNG),
                           ResourceBytes(IDR_CAPTION_MIN_PNG),     ResourceBytes(IDR_CAPTION_MAX_PNG),
                           ResourceBytes(IDR_CAPTION_RESTORE_PNG), ResourceBytes(IDR_CAPTION_CLOSE_PNG)};
  ASSERT_FALSE(pictures.close.empty()) << "the test program carries the program's resources";
  HICON icon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
  engine_ = std::make_unique<SkinEngine>(icon, pictures);
}

void SkinTest::TearDown() {
  for (HWND window : windows_) {
    // Some tests close windows themselves, so a noted handle may already be dead. The engine stays
    // until the windows are gone and the messages are pumped, since their procedures lead into it;
    // the GDI+ session it was created under ends last.
    if (IsWindow(window)) DestroyWindow(window);
  }
  PumpMessagesFor(10);
  engine_.reset();
  gdiplus_.reset();
}

HWND SkinTest::MakeWindow(int width, int height, bool boxes) {
  // A popup without a border has a client area as large as the window, so sizes and pixel
  // positions in the tests need no correction.
  DWORD style = WS_POPUP | WS_CLIPCHILDREN | (boxes ? WS_MINIMIZEBOX | WS_MAXIMIZEBOX : 0);
  HWND window = CreateWindowExW(0, PlainClass(), L"Skin test 皮肤", style, 40, 40, width, height, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  EXPECT_NE(window, nullptr);
  windows_.push_back(window);
  return window;
}

HWND SkinTest::AddChild(HWND parent, const wchar_t* className, int x, int y, int width, int height, DWORD style) {
  return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

WindowSkin& SkinTest::Skin(HWND window) {
  WindowSkin* skin = engine_->Windows().At(engine_->WindowNumberOf(window));
  if (!skin) ADD_FAILURE() << "window not skinned";
  // A missing record fails the test but still yields an empty one, so the caller's reference is
  // valid. This one object is shared by all such calls.
  static WindowSkin none;
  return skin ? *skin : none;
}

void SkinTest::SkinAndShow(HWND window, int veil, const std::vector<std::uint8_t>& picture) {
  engine_->SetSkinPicture({}, picture, std::nullopt, std::nullopt, PictureMode::Stretched);
  engine_->SetSkinOptions(1, veil, std::nullopt);
  engine_->AttachWindow(window);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  Repaint(window);
}

void SkinTest::Repaint(HWND window) {
  // The children are named explicitly so that controls and frames repaint too, and the painting is
  // finished before the call returns. Pumping then lets posted messages and timers run.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessagesFor(100);
}

std::vector<std::uint8_t> SkinTest::SolidPicture(int width, int height, COLORREF colour) {
  GfxBitmap bitmap;
  bitmap.Create(width, height);
  GfxGraphics graphics;
  graphics.Create(bitmap);
  graphics.Clear(ToArgb(colour));
  graphics.Release();
  return bitmap.SaveToBytes(kPngFormatText);
}

std::vector<std::uint8_t> SkinTest::BackgroundPicture() {
  auto bytes = ResourceBytes(IDR_BACKGROUND_JPEG);
  return {bytes.begin(), bytes.end()};
}

COLORREF BackBufferPixel(const WindowSkin& skin, int x, int y) {
  if (!skin.backBufferBits) return CLR_INVALID;
  // Rows follow each other from the top without padding, one 32-bit value per pixel: at a client
  // width of 400, point (10, 2) is element 2 * 400 + 10 = 810. The point must lie inside the
  // client area.
  const auto* pixels = static_cast<const std::uint32_t*>(skin.backBufferBits);
  const std::uint32_t argb = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(skin.ClientWidth()) +
                                    static_cast<std::size_t>(x)];
  return ArgbToColorref(argb);
}

testing::AssertionResult ColourNear(COLORREF actual, COLORREF expected, int tolerance) {
  // Each channel is compared alone and the tolerance is inclusive: with 4, 40 against 44 passes
  // and 40 against 45 fails. The first channel that is too far off ends the check with both
  // colours in the message.
  for (int shift : {0, 8, 16}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF);
    const int e = static_cast<int>((expected >> shift) & 0xFF);
    if (std::abs(a - e) > tolerance) {
      char text[64];
      std::snprintf(text, sizeof text, "0x%06lX, expected 0x%06lX", static_cast<unsigned long>(actual),
                    static_cast<unsigned long>(expected));
      return testing::AssertionFailure() << text;
    }
  }
  return testing::AssertionSuccess();
}

COLORREF BrushPixel(HBRUSH brush, int width, int height, int x, int y) {
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateTopDownDib(dc, width, height, &bits);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, brush);
  // GDI may hold drawing back in a batch, so it is flushed before the bitmap's memory is read
  // directly.
  GdiFlush();
  const std::uint32_t pixel = static_cast<const std::uint32_t*>(bits)[y * width + x];
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first. The pixel was copied before, because its memory goes with the bitmap.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return ArgbToColorref(pixel);
}

}  // namespace norvak::test
