// The focus mark of every kind of skinned control that takes the keyboard
// focus, on a dark and on a light picture: focus moved to the control for
// real, the control read back as shown, and the mark measured against the
// ground beside it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "control_pixels_win.h"
#include "skin/apply_window_skin_win.h"
#include "skin_fixture_win.h"
#include "support/screenshot_win.h"
#include "text_legibility_win.h"

namespace norvak {
namespace {

using test::ColourNear;
using test::ContrastRatio;
using test::ControlPixels;

// A mark is the focus look only where it changed the control's pixels.
constexpr int kChangeTolerance = 24;
// WCAG 2.x, non-text contrast.
constexpr double kLeastRatio = 3.0;

struct Picture {
  const char* name;
  const wchar_t* screenshot;
  COLORREF colour;
  int veil;
};

struct Mark {
  std::string kind;
  HWND control;
  RECT within;      // where the mark must lie, in the control's window coordinates
  COLORREF ground;  // what lies beside the mark when the control has no focus
};

// The smallest rectangle holding every pixel the focus changed.
RECT ChangedBox(const ControlPixels& plain, const ControlPixels& focused) {
  RECT box{plain.Width(), plain.Height(), 0, 0};
  for (int y = 0; y < plain.Height(); ++y) {
    for (int x = 0; x < plain.Width(); ++x) {
      if (ColourNear(plain.At(x, y), focused.At(x, y), kChangeTolerance)) continue;
      box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
             std::max<LONG>(box.bottom, y + 1)};
    }
  }
  return box;
}

class FocusMarksTest : public test::SkinTest {
 protected:
  HWND Child(HWND parent, const wchar_t* className, DWORD style, DWORD exStyle, int x, int y, int width, int height,
             const wchar_t* text = L"") {
    return CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, width, height,
                           parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  }

  static HWND ReportList(HWND list, int rows) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 70;
    column.pszText = const_cast<wchar_t*>(L"号码");
    ListView_InsertColumn(list, 0, &column);
    column.pszText = const_cast<wchar_t*>(L"状态");
    ListView_InsertColumn(list, 1, &column);
    for (int row = 0; row < rows; ++row) {
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.pszText = const_cast<wchar_t*>(L"13800000000");
      ListView_InsertItem(list, &item);
      ListView_SetItemText(list, row, 1, const_cast<wchar_t*>(L"准备开始取码"));
    }
    if (rows) ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    return list;
  }

  static RECT WholeWindow(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    return {0, 0, rect.right - rect.left, rect.bottom - rect.top};
  }

  // The picture beside the control, from the window's back buffer.
  COLORREF PictureBeside(HWND window, HWND control) {
    RECT rect{}, root{};
    GetWindowRect(control, &rect);
    GetWindowRect(window, &root);
    return test::BackBufferPixel(Skin(window), rect.left - root.left - 3, (rect.top + rect.bottom) / 2 - root.top);
  }
};

struct SideReading {
  double covered = 0;  // the share of the side's points where the focus changed a pixel
  double ratio = 1;    // the contrast nine in ten of those points reach
};

// How a side of the mark stands out: at each point along it (its corners
// aside) where the focus changed one of the mark's two outer pixels, the
// better contrast of the two against the ground. Text may lie over a
// label's ring: points it covers change nothing and are left out.
SideReading ReadSide(const ControlPixels& focused, const ControlPixels& plain, COLORREF ground, POINT from,
                     POINT along, int length, POINT inward) {
  std::vector<double> ratios;
  int points = 0;
  for (int step = 3; step < length - 3; ++step, ++points) {
    double best = 0;
    bool changed = false;
    for (int depth = 0; depth < 2; ++depth) {
      const int x = from.x + along.x * step + inward.x * depth, y = from.y + along.y * step + inward.y * depth;
      const COLORREF shown = focused.At(x, y);
      if (shown == CLR_INVALID) continue;
      changed = changed || !ColourNear(shown, plain.At(x, y), kChangeTolerance);
      best = std::max(best, ContrastRatio(shown, ground));
    }
    if (changed) ratios.push_back(best);
  }
  SideReading reading;
  if (ratios.empty() || points == 0) return reading;
  std::sort(ratios.begin(), ratios.end());
  reading.covered = static_cast<double>(ratios.size()) / points;
  reading.ratio = ratios[ratios.size() / 10];
  return reading;
}

TEST_F(FocusMarksTest, EveryFocusableControlShowsAMarkThatStandsOutFromThePicture) {
  const Picture pictures[] = {{"dark", L"dark", RGB(22, 26, 38), 35},
                              {"light", L"light", RGB(236, 232, 220), 128}};
  double lowest = 99;
  for (const Picture& picture : pictures) {
    SCOPED_TRACE(picture.name);
    HWND window = MakeWindow(440, 300);
    HWND push = Child(window, L"Button", BS_PUSHBUTTON, 0, 20, 40, 100, 30, L"确 定");
    HWND check = Child(window, L"Button", BS_AUTOCHECKBOX, 0, 20, 80, 94, 31, L"记住密码");
    HWND radio = Child(window, L"Button", BS_AUTORADIOBUTTON, 0, 130, 88, 88, 16, L"开发者");
    HWND edit = Child(window, L"Edit", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 20, 125, 200, 25, L"user01");
    HWND combo = Child(window, L"ComboBox", CBS_DROPDOWNLIST | WS_VSCROLL, 0, 20, 165, 150, 200);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"全部地区"));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    HWND link = Child(window, L"Static", SS_LEFT | SS_NOTIFY, 0, 20, 210, 200, 24, L"点我访问官方网页");
    HWND rows = ReportList(Child(window, WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, 0, 250, 40,
                                 170, 110),
                           3);
    HWND empty = ReportList(Child(window, WC_LISTVIEWW, LVS_REPORT, 0, 250, 170, 170, 90), 0);
    SkinAndShow(window, picture.veil, SolidPicture(100, 60, picture.colour));
    AttachPanelsAndLabels(*engine_, window, picture.veil);
    SetForegroundWindow(window);
    Repaint(window);

    RECT row{};
    ListView_GetItemRect(rows, 0, &row, LVIR_BOUNDS);
    RECT rowsArea = WholeWindow(empty);
    RECT header{};
    GetWindowRect(ListView_GetHeader(empty), &header);
    rowsArea.top += header.bottom - header.top;
    const ControlPixels listGround(rows);
    const std::vector<Mark> marks = {
        {"push button", push, WholeWindow(push), PictureBeside(window, push)},
        {"check box", check, WholeWindow(check), PictureBeside(window, check)},
        {"radio button", radio, WholeWindow(radio), PictureBeside(window, radio)},
        {"edit box", edit, WholeWindow(edit), PictureBeside(window, edit)},
        {"combo box", combo, WholeWindow(combo), PictureBeside(window, combo)},
        {"link label", link, WholeWindow(link), PictureBeside(window, link)},
        {"list without rows", empty, rowsArea, PictureBeside(window, empty)},
        // The focused row against the list's ground below the rows.
        {"list's focused row", rows, row, listGround.At(5, listGround.Height() - 5)},
    };
    for (const Mark& mark : marks) {
      SetFocus(nullptr);
      test::PumpMessagesFor(60);
      const ControlPixels plain(mark.control);
      SetFocus(mark.control);
      test::PumpMessagesFor(60);
      ASSERT_EQ(GetFocus(), mark.control) << mark.kind;
      const ControlPixels focused(mark.control);
      // The mark is what changed; each of its sides must stand out.
      const RECT r = ChangedBox(plain, focused);
      ASSERT_LT(r.left, r.right) << mark.kind << ": focus changes nothing";
      EXPECT_TRUE(r.left >= mark.within.left && r.top >= mark.within.top && r.right <= mark.within.right &&
                  r.bottom <= mark.within.bottom)
          << mark.kind << ": the mark lies outside its place";
      const int width = r.right - r.left, height = r.bottom - r.top;
      struct Side {
        const char* name;
        POINT from, along;
        int length;
        POINT inward;
      };
      const Side sides[] = {{"left", {r.left, r.top}, {0, 1}, height, {1, 0}},
                            {"top", {r.left, r.top}, {1, 0}, width, {0, 1}},
                            {"right", {r.right - 1, r.top}, {0, 1}, height, {-1, 0}},
                            {"bottom", {r.left, r.bottom - 1}, {1, 0}, width, {0, -1}}};
      for (const Side& side : sides) {
        const SideReading reading =
            ReadSide(focused, plain, mark.ground, side.from, side.along, side.length, side.inward);
        EXPECT_GE(reading.covered, 0.6) << mark.kind << ", " << side.name << " side: the mark has gaps";
        EXPECT_GE(reading.ratio, kLeastRatio) << mark.kind << ", " << side.name << " side";
        lowest = std::min(lowest, reading.ratio);
      }
    }
    test::SaveWindowScreenshot(window, std::wstring(L"skin_focus_marks_") + picture.screenshot);
    // Focus leaving takes the mark away again.
    SetFocus(push);
    test::PumpMessagesFor(60);
    const ControlPixels left(rows);
    EXPECT_TRUE(ColourNear(left.At(row.left, (row.top + row.bottom) / 2),
                           listGround.At(row.left, (row.top + row.bottom) / 2), kChangeTolerance))
        << "the row's mark goes with the focus";
    DestroyWindow(window);
  }
  std::printf("lowest contrast of a focus mark against its ground: %.2f : 1\n", lowest);
}

}  // namespace
}  // namespace norvak
