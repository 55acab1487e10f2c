#pragma once
// How well the text of a real control reads: its ink is told apart from the
// ground by capturing the control as shown, with and without its text; and
// whether a label's text fits its box in the label's own font.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace norvak::test {

// The relative luminance of a colour, 0 (black) to 1 (white).
double RelativeLuminance(COLORREF colour);
// (lighter + 0.05) / (darker + 0.05): 1 to 21.
double ContrastRatio(COLORREF a, COLORREF b);

struct InkOnGround {
  COLORREF ink = 0;     // the solid ink of the glyphs
  COLORREF ground = 0;  // the mean of the pixels behind the text
  double ratio = 1;
  int inkPixels = 0;
};

// Captures `area` (a window whose window DC shows the text) as it is, runs
// `hideText`, captures again and runs `showText`. Pixels that changed are
// ink; the ground is the mean of the second capture over the box the ink
// spans. Nothing when no pixel changed.
std::optional<InkOnGround> MeasureInk(HWND area, const std::function<void()>& hideText,
                                      const std::function<void()>& showText);

// A header item's title, read and set through the header's own messages.
std::wstring HeaderTitle(HWND header, int item);
void SetHeaderTitle(HWND header, int item, const std::wstring& title);

// One text-bearing control's reading, for the printed table.
struct TextReading {
  std::string what;
  InkOnGround reading;
};

// Measures every text-bearing control under `window` (labels, group-box,
// check-box and radio captions, buttons, edits, combo boxes, list rows and
// header); empty edits and lists are measured with a sample text.
std::vector<TextReading> MeasureWindowTexts(HWND window, const std::string& windowName);

// MeasureWindowTexts and the caption title, then a screenshot of the window
// as measured, saved under `screenshot`.
std::vector<TextReading> MeasureTextsAndTitle(HWND window, const std::string& windowName,
                                              const std::wstring& screenshot);

// Prints every reading and the lowest, and expects each text seen and at
// 4.5 : 1 or more against its ground (the usual bar for text).
void ExpectEveryTextReadable(const std::vector<TextReading>& readings);

// A label whose text does not fit its box in its own font: on one line, or,
// when the label wraps and its box holds more than one line, in its box.
struct LabelOverflow {
  std::string text;
  SIZE needed{};
  SIZE box{};
};
std::vector<LabelOverflow> LabelsThatDoNotFit(HWND window);

}  // namespace norvak::test
