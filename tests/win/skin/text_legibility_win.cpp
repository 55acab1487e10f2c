/*
 * Reads text contrast off live controls and checks it against a limit. MeasureWindowTexts walks
 * the descendants of a window, picks a measuring helper by window class and collects the readings;
 * MeasureTextsAndTitle adds the caption and ExpectEveryTextReadable judges the list. The helpers
 * differ in how they make text vanish and return, and hand those two steps to MeasureInk, which
 * does the capturing and the arithmetic. Since the controls themselves are changed, the show step
 * must put back what the hide step took away. LabelsThatDoNotFit stands apart: it compares text
 * sizes with label boxes and captures nothing.
 */
#include "text_legibility_win.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "control_pixels_win.h"
#include "support/screenshot_win.h"
#include "web/wide_text_win.h"

namespace norvak::test {

namespace {

constexpr wchar_t kSampleText[] = L"测试文字 Ab12";
// A channel that moved by more than this between the captures is ink, not
// the noise of a repaint.
constexpr int kInkThreshold = 30;

// Undoes the sRGB curve, since luminance is a weighted sum of linear light. Channels 0 to 10 take
// the straight part (10 / 255 = 0.0392), 11 and up the power; 255 gives 1.
double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

void Repaint(HWND control) {
  // RDW_UPDATENOW paints before the call returns, so a capture never meets a pending paint.
  // RDW_FRAME brings in the non-client area, which the caption measurement depends on.
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessagesFor(60);
}

// One channel is enough, and the limit itself does not count: a grey going from 200 to 230 is
// unchanged, to 231 it is ink.
bool Differs(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) > kInkThreshold ||
         std::abs(GetGValue(a) - GetGValue(b)) > kInkThreshold ||
         std::abs(GetBValue(a) - GetBValue(b)) > kInkThreshold;
}

std::wstring ClassOf(HWND control) {
  wchar_t name[64]{};
  GetClassNameW(control, name, 64);
  return name;
}

std::wstring TextOf(HWND control) {
  // One character more than the length, because GetWindowTextW also writes a terminator. It
  // returns the count without it, so the resize trims the string to the text, or to nothing when
  // there is none.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::string Describe(const std::string& windowName, HWND control, const std::wstring& text) {
  return windowName + " " + FromWideText(ClassOf(control), CP_UTF8) + " \"" + FromWideText(text, CP_UTF8) + "\"";
}

// Measures a control whose text is its window text.
std::optional<InkOnGround> MeasureWindowText(HWND control, const std::wstring& text) {
  // The show step writes `text`, not what the control held, so a caller must pass the control's
  // present text.
  return MeasureInk(
      control, [&] { SetWindowTextW(control, L""); }, [&] { SetWindowTextW(control, text.c_str()); });
}

// A one-line edit hides its text behind a password character of spaces:
// emptied, some boxes would put their text back at once.
std::optional<InkOnGround> MeasureEdit(HWND edit, const std::wstring& text) {
  if (GetWindowLongPtrW(edit, GWL_STYLE) & ES_MULTILINE) return MeasureWindowText(edit, text);
  // Zero for an ordinary edit, and setting zero again shows plain characters. A password box gets
  // its own character back, so there the bullets are what is measured.
  const auto bullet = static_cast<WPARAM>(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0));
  return MeasureInk(
      edit, [&] { SendMessageW(edit, EM_SETPASSWORDCHAR, L' ', 0); },
      [&] { SendMessageW(edit, EM_SETPASSWORDCHAR, bullet, 0); });
}

// Hides the text by clearing the selection, so an item must be selected first: item 0 if none is,
// and the sample text if the list is empty. `shown` receives the text that was measured.
// CB_SETCURSEL sends the parent no CBN_SELCHANGE, so the form does not react to these steps.
std::optional<InkOnGround> MeasureCombo(HWND combo, std::wstring& shown) {
  bool sampled = false;
  auto selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) {
    if (SendMessageW(combo, CB_GETCOUNT, 0, 0) <= 0) {
      SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kSampleText));
      sampled = true;
    }
    selected = 0;
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
  }
  shown = TextOf(combo);
  auto reading = MeasureInk(
      combo, [&] { SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0); },
      [&] { SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0); });
  // This empties the whole list, so it may run only when the sample was its sole item.
  if (sampled) SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  return reading;
}

std::wstring CellText(HWND list, int row, int column) {
  wchar_t buffer[512]{};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = 512;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

void SetCellText(HWND list, int row, int column, const std::wstring& text) {
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<wchar_t*>(text.c_str());
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

std::optional<InkOnGround> MeasureListRows(HWND list) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  // Without a header control the list counts as one column, the item's own label.
  const int columns = header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
  const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  std::vector<std::wstring> cells;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) cells.push_back(CellText(list, row, column));
  }
  auto setAll = [&](bool shown) {
    // `next` relies on the cells having been stored in this same row-by-row order: with 3 columns,
    // row 2 column 1 is cell 7. Changing one loop means changing the other.
    std::size_t next = 0;
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column, ++next) {
        SetCellText(list, row, column, shown ? cells[next] : std::wstring());
      }
    }
  };
  return MeasureInk(list, [&] { setAll(false); }, [&] { setAll(true); });
}

std::optional<InkOnGround> MeasureHeader(HWND header) {
  const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
  std::vector<std::wstring> titles;
  for (int i = 0; i < count; ++i) titles.push_back(HeaderTitle(header, i));
  auto setAll = [&](bool shown) {
    for (int i = 0; i < count; ++i) SetHeaderTitle(header, i, shown ? titles[static_cast<std::size_t>(i)] : L"");
  };
  return MeasureInk(header, [&] { setAll(false); }, [&] { setAll(true); });
}

BOOL CALLBACK CollectDescendant(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
  return TRUE;
}

// EnumChildWindows goes down through grandchildren by itself, so a list view's header turns up
// here as a window of its own. Gathering the handles first keeps the measuring, which pumps
// messages, out of the enumeration.
std::vector<HWND> Descendants(HWND window) {
  std::vector<HWND> all;
  EnumChildWindows(window, CollectDescendant, reinterpret_cast<LPARAM>(&all));
  return all;
}

}  // namespace

std::wstring HeaderTitle(HWND header, int item) {
  wchar_t buffer[260]{};
  HDITEMW title{};
  title.mask = HDI_TEXT;
  title.pszText = buffer;
  title.cchTextMax = 260;
  SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&title));
  return buffer;
}

void SetHeaderTitle(HWND header, int item, const std::wstring& title) {
  HDITEMW change{};
  // The mask limits the change to the text; the column's width and format stay as they are.
  change.mask = HDI_TEXT;
  change.pszText = const_cast<wchar_t*>(title.c_str());
  SendMessageW(header, HDM_SETITEMW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&change));
}

double RelativeLuminance(COLORREF colour) {
  // The weights add up to 1, so white gives 1, while pure green alone gives 0.7152.
  return 0.2126 * Linear(GetRValue(colour)) + 0.7152 * Linear(GetGValue(colour)) +
         0.0722 * Linear(GetBValue(colour));
}

double ContrastRatio(COLORREF a, COLORREF b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::optional<InkOnGround> MeasureInk(HWND area, const std::function<void()>& hideText,
                                      const std::function<void()>& showText) {
  // Both captures follow the same forced repaint, so what differs between them is the text.
  // `hideText` must not resize the area, as both captures are read at the same coordinates.
  Repaint(area);
  const ControlPixels withText(area);
  hideText();
  Repaint(area);
  const ControlPixels withoutText(area);
  showText();
  // Leaves the text painted again for whatever is captured next.
  Repaint(area);

  // Starts inside out so that the first ink pixel sets all four sides. Right and bottom are
  // exclusive: ink from x 4 to 9 gives left 4, right 10, width 6.
  RECT span{withText.Width(), withText.Height(), 0, 0};
  std::vector<POINT> ink;
  for (int y = 0; y < withText.Height(); ++y) {
    for (int x = 0; x < withText.Width(); ++x) {
      if (!Differs(withText.At(x, y), withoutText.At(x, y))) continue;
      ink.push_back({x, y});
      span = {std::min<LONG>(span.left, x), std::min<LONG>(span.top, y), std::max<LONG>(span.right, x + 1),
              std::max<LONG>(span.bottom, y + 1)};
    }
  }
  // Past this point the box holds at least one pixel, so the mean below never divides by zero.
  if (ink.empty()) return std::nullopt;

  double red = 0, green = 0, blue = 0;
  for (int y = span.top; y < span.bottom; ++y) {
    for (int x = span.left; x < span.right; ++x) {
      const COLORREF behind = withoutText.At(x, y);
      red += GetRValue(behind);
      green += GetGValue(behind);
      blue += GetBValue(behind);
    }
  }
  const double count = static_cast<double>(span.right - span.left) * (span.bottom - span.top);
  InkOnGround result;
  result.ground = RGB(std::lround(red / count), std::lround(green / count), std::lround(blue / count));
  // Glyph edges blend into the ground: the solid ink is what the strongest
  // tenth of the changed pixels show.
  std::vector<std::pair<double, COLORREF>> ranked;
  for (POINT p : ink) {
    const COLORREF shown = withText.At(p.x, p.y);
    ranked.emplace_back(ContrastRatio(shown, result.ground), shown);
  }
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The index stays below the size: 50 pixels give 45, a single pixel gives 0. Taking one real
  // pixel, not an average, keeps the ink colour and its ratio a matching pair.
  const auto& solid = ranked[ranked.size() * 9 / 10];
  result.ink = solid.second;
  result.ratio = solid.first;
  result.inkPixels = static_cast<int>(ink.size());
  return result;
}

std::vector<TextReading> MeasureWindowTexts(HWND window, const std::string& windowName) {
  // No hover, focus frame or caret may change between the two captures.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  SetFocus(nullptr);
  PumpMessagesFor(50);

  std::vector<TextReading> readings;
  auto note = [&](HWND control, const std::wstring& text, std::optional<InkOnGround> reading) {
    // A text that was not seen is kept as a default reading with 0 ink pixels and ratio 1, so it
    // fails the later check and does not drop out of the list.
    readings.push_back({Describe(windowName, control, text), reading.value_or(InkOnGround{})});
  };
  for (HWND control : Descendants(window)) {
    // Also skips a control whose parent is hidden, as on a page that is not showing.
    if (!IsWindowVisible(control)) continue;
    const std::wstring className = ClassOf(control);
    std::wstring text = TextOf(control);
    // Group boxes, check boxes and radio buttons share the Button class. A label or button without
    // text, such as an icon, has nothing to measure and gets no reading.
    if (lstrcmpiW(className.c_str(), L"Static") == 0 || lstrcmpiW(className.c_str(), L"Button") == 0) {
      if (!text.empty()) note(control, text, MeasureWindowText(control, text));
    } else if (lstrcmpiW(className.c_str(), L"Edit") == 0) {
      const bool sampled = text.empty();
      if (sampled) SetWindowTextW(control, kSampleText);
      const std::wstring shown = sampled ? std::wstring(kSampleText) : text;
      note(control, shown, MeasureEdit(control, shown));
      if (sampled) SetWindowTextW(control, L"");
    } else if (lstrcmpiW(className.c_str(), L"ComboBox") == 0) {
      std::wstring shown;
      auto reading = MeasureCombo(control, shown);
      note(control, shown, reading);
    } else if (lstrcmpiW(className.c_str(), WC_LISTVIEWW) == 0) {
      // A list without rows gets no reading, as it would otherwise count as text not seen.
      if (SendMessageW(control, LVM_GETITEMCOUNT, 0, 0) > 0) note(control, L"rows", MeasureListRows(control));
    } else if (lstrcmpiW(className.c_str(), WC_HEADERW) == 0) {
      note(control, L"titles", MeasureHeader(control));
    }
  }
  return readings;
}

std::vector<LabelOverflow> LabelsThatDoNotFit(HWND window) {
  std::vector<LabelOverflow> overflows;
  for (HWND label : Descendants(window)) {
    if (lstrcmpiW(ClassOf(label).c_str(), L"Static") != 0) continue;
    const std::wstring text = TextOf(label);
    if (text.empty()) continue;
    RECT client{};
    GetClientRect(label, &client);
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT oneLine{0, 0, client.right, client.bottom};
    // With DT_CALCRECT nothing is drawn; the rectangle becomes the size of the text, however wide
    // the label is.
    DrawTextW(dc, text.c_str(), -1, &oneLine, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    RECT wrapped{0, 0, client.right, client.bottom};
    // Here the width is kept and the bottom grows with the lines, but a single word wider than the
    // box still pushes the right side out. That is why the wrapped check looks at the width too.
    DrawTextW(dc, text.c_str(), -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(label, dc);

    const bool fitsOneLine = oneLine.right <= client.right && oneLine.bottom <= client.bottom;
    // SS_LEFT is zero, so the masked type has to be compared; testing for a bit would never find
    // it.
    const bool wraps = (GetWindowLongPtrW(label, GWL_STYLE) & SS_TYPEMASK) == SS_LEFT;
    // With a line height of 16, a box 32 high may wrap and one 30 high must fit on one line. Text
    // 180 wide in a box of 100 by 30 is thus reported, needing 180 by 16.
    const bool holdsLines = client.bottom >= 2 * metrics.tmHeight;
    const bool fitsWrapped = wrapped.right <= client.right && wrapped.bottom <= client.bottom;
    if (fitsOneLine || (wraps && holdsLines && fitsWrapped)) continue;
    overflows.push_back({FromWideText(text, CP_UTF8), {oneLine.right, oneLine.bottom}, {client.right, client.bottom}});
  }
  return overflows;
}

std::vector<TextReading> MeasureTextsAndTitle(HWND window, const std::string& windowName,
                                              const std::wstring& screenshot) {
  std::vector<TextReading> readings = MeasureWindowTexts(window, windowName);
  const std::wstring title = TextOf(window);
  // The caption is drawn from the window text, so the top-level window goes through the same hide
  // and show steps.
  auto reading = MeasureInk(
      window, [&] { SetWindowTextW(window, L""); }, [&] { SetWindowTextW(window, title.c_str()); });
  readings.push_back({windowName + " caption title", reading.value_or(InkOnGround{})});
  SaveWindowScreenshot(window, screenshot);
  return readings;
}

void ExpectEveryTextReadable(const std::vector<TextReading>& readings) {
  // Leaves the function when the list is empty, before front() is called on it.
  ASSERT_FALSE(readings.empty());
  const TextReading* lowest = &readings.front();
  for (const TextReading& text : readings) {
    // A COLORREF holds blue in its high byte, so the hex digits read blue, green, red: pure red
    // prints as 0000FF.
    std::printf("contrast %5.2f : 1  ink %06lX on %06lX (%d px)  %s\n", text.reading.ratio,
                static_cast<unsigned long>(text.reading.ink), static_cast<unsigned long>(text.reading.ground),
                text.reading.inkPixels, text.what.c_str());
    EXPECT_GT(text.reading.inkPixels, 0) << text.what << ": no text seen";
    // Grey 119 on white gives 1.05 / 0.234 = 4.48 and fails; grey 118 gives 4.54 and passes.
    // EXPECT lets the loop go on, so the table is printed in full after a failure.
    EXPECT_GE(text.reading.ratio, 4.5) << text.what;
    if (text.reading.ratio < lowest->reading.ratio) lowest = &text;
  }
  std::printf("lowest contrast %.2f : 1 (%s) over %zu texts\n", lowest->reading.ratio, lowest->what.c_str(),
              readings.size());
}

}  // namespace norvak::test
