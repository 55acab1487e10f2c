#pragma once
// A skin engine over the program's own caption pictures, GDI+ running, and
// plain test windows to attach.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/gdiplus_session_win.h"
#include "skin/skin_engine_win.h"

namespace norvak::test {

class SkinTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A borderless top-level window of the given client size; with
  // `boxes` it has minimize and maximize boxes. Shown, not activated.
  HWND MakeWindow(int width, int height, bool boxes = false);
  HWND AddChild(HWND parent, const wchar_t* className, int x, int y, int width, int height, DWORD style = 0);

  WindowSkin& Skin(HWND window);

  // Skins the window over `picture` (stretched) under the white veil, shows
  // it without activating it and paints it.
  void SkinAndShow(HWND window, int veil, const std::vector<std::uint8_t>& picture);
  // Repaints the window and its children, frames included, and lets the
  // controls that repaint after their parent (headers) do so.
  static void Repaint(HWND window);

  // A PNG of one colour (COLORREF).
  static std::vector<std::uint8_t> SolidPicture(int width, int height, COLORREF colour);
  // The program's background picture.
  static std::vector<std::uint8_t> BackgroundPicture();

  std::unique_ptr<GdiplusSession> gdiplus_;
  std::unique_ptr<SkinEngine> engine_;
  std::vector<HWND> windows_;
};

// A pixel of the window's back buffer as COLORREF.
COLORREF BackBufferPixel(const WindowSkin& skin, int x, int y);

// Each of red, green and blue within `tolerance`.
testing::AssertionResult ColourNear(COLORREF actual, COLORREF expected, int tolerance);

// What a brush paints, read from a 32-bit surface of the given size.
COLORREF BrushPixel(HBRUSH brush, int width, int height, int x, int y);

}  // namespace norvak::test
