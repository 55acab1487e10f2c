// The history window over a full book of 100 000 numbers: the time from
// Open() to the window shown and painted (its list included), plain and
// skinned, and a search for a code through the window (read the boxes,
// search the book, show the result). Medians of 11 runs. With a smaller
// NUMBERS, what the window costs whatever the book's size. Run under Wine:
//   scripts/wine-run build/win64-release/bench/history/history_window_bench.exe [NUMBERS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/gdiplus_session_win.h"
#include "app/resource_bytes_win.h"
#include "history/history_search.h"
#include "history/history_window_win.h"
#include "resources/resource_ids.h"
#include "skin/apply_window_skin_win.h"
#include "skin/skin_engine_win.h"

namespace {

using namespace norvak;

constexpr int kRuns = 11;
constexpr std::int64_t kNow = 1797321600;
// The time ApplyWindowSkin took in the open being timed: the skin's part.
double skinMilliseconds = 0;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Runs what the window has asked for (paints, posted work) until nothing
// is left; a quit posted by the closed window is taken out too.
void Drain() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// A year of use: ten numbers an hour over 100 000 numbers, a few projects
// and filters, most with one SMS, some with two, some with none.
void FillBook(HistoryBook& book, int count) {
  const char* projects[][2] = {{"1001", "微信"}, {"2002", "支付宝"}, {"3003", "美团外卖"}, {"4004", "抖音"}, {"5005", "京东"}};
  const char* areas[] = {"", "广东", "浙江", ""};
  for (int i = count - 1; i >= 0; --i) {
    HistoryNumber number;
    number.takenAtUnixSeconds = kNow - static_cast<std::int64_t>(i) * 360;
    number.id = "row" + std::to_string(i) + "@" + std::to_string(number.takenAtUnixSeconds);
    number.typeCode = i % 17 == 0 ? "3" : "1";
    number.projectId = projects[i % 5][0];
    number.projectName = projects[i % 5][1];
    number.filters.area = areas[i % 4];
    if (i % 7 == 0) number.filters.carrier = "移动";
    number.price = i % 3 == 0 ? "1.20" : "0.50";
    number.number = "13" + std::to_string(800000000 + i);
    const std::string code = std::to_string(100000 + (i * 7919) % 900000);
    if (i % 5 != 4) {
      number.messages.push_back({number.takenAtUnixSeconds + 20 + i % 90, false,
                                 "【" + std::string(projects[i % 5][1]) + "】您的验证码是" + code + "，10分钟内有效，请勿泄露。",
                                 code});
    }
    if (i % 11 == 0) number.messages.push_back({number.takenAtUnixSeconds + 200, false, "您已成功登录。", ""});
    number.end = i % 5 == 4 ? HistoryEnd::Released : HistoryEnd::Finished;
    number.endedAtUnixSeconds = number.takenAtUnixSeconds + 300;
    book.Add(std::move(number));
  }
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

HistoryWindowServices Services(const HistoryBook& book, bool skinned) {
  HistoryWindowServices services;
  services.book = &book;
  services.unixNow = [] { return kNow; };
  services.utcOffsetSeconds = [] { return std::int64_t{8 * 3600}; };
  if (skinned) {
    services.applySkin = [](HWND window) {
      LARGE_INTEGER start, end;
      QueryPerformanceCounter(&start);
      ApplyWindowSkin(window, ResourceBytes(IDR_BACKGROUND_JPEG), kMainVeilOpacity);
      QueryPerformanceCounter(&end);
      skinMilliseconds = Milliseconds(start, end);
    };
  }
  return services;
}

struct OpenFigures {
  std::vector<double> times, skinTimes;
};

OpenFigures OpenTimes(const HistoryBook& book, bool skinned) {
  OpenFigures figures;
  for (int run = 0; run <= kRuns; ++run) {
    HistoryWindow window(Services(book, skinned));
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    skinMilliseconds = 0;
    if (!window.Open()) return {};
    Drain();
    QueryPerformanceCounter(&end);
    if (run > 0) {  // the first warms caches up
      figures.times.push_back(Milliseconds(start, end));
      figures.skinTimes.push_back(skinMilliseconds);
    }
    window.Destroy();
    Drain();
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 100000) : 100000;
  GdiplusSession gdiplus;
  if (!gdiplus.Started()) {
    std::fprintf(stderr, "GDI+ did not start\n");
    return 1;
  }
  SkinEngine engine(LoadIconW(nullptr, MAKEINTRESOURCEW(32512)),
                    {ResourceBytes(IDR_CAPTION_HELP_PNG), ResourceBytes(IDR_CAPTION_MENU_PNG),
                     ResourceBytes(IDR_CAPTION_MIN_PNG), ResourceBytes(IDR_CAPTION_MAX_PNG),
                     ResourceBytes(IDR_CAPTION_RESTORE_PNG), ResourceBytes(IDR_CAPTION_CLOSE_PNG)});
  HistoryBook book;
  FillBook(book, count);

  const OpenFigures plain = OpenTimes(book, false);
  const OpenFigures skinned = OpenTimes(book, true);
  if (plain.times.empty() || skinned.times.empty()) {
    std::fprintf(stderr, "the window did not open\n");
    return 1;
  }

  HistoryWindow window(Services(book, true));
  window.Open();
  Drain();
  std::vector<double> searches;
  std::size_t found = 0;
  for (int run = 0; run < kRuns; ++run) {
    // A code that one number received, then every number again.
    window.SetText("编辑框_搜索", run % 2 == 0 ? std::to_string(100000 + (run * 7919) % 900000) : "");
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    window.Search();
    UpdateWindow(window.Handle());
    Drain();
    QueryPerformanceCounter(&end);
    if (run % 2 == 0) {
      searches.push_back(Milliseconds(start, end));
      found = window.ShownRows().size();
    }
  }
  // The book's search alone, to tell the search from the showing.
  std::vector<double> bookSearches;
  std::size_t matches = 0;
  for (int run = 0; run < kRuns; ++run) {
    HistoryQuery query;
    query.text = std::to_string(100000 + (run * 2 * 7919) % 900000);
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    matches += SearchHistory(book, query).size();
    QueryPerformanceCounter(&end);
    bookSearches.push_back(Milliseconds(start, end));
  }
  std::printf("history window open, %zu numbers, plain: median %.1f ms over %d runs\n", book.Size(),
              Median(plain.times), kRuns);
  std::printf("history window open, %zu numbers, skinned: median %.1f ms over %d runs (ApplyWindowSkin: median %.1f ms)\n",
              book.Size(), Median(skinned.times), kRuns, Median(skinned.skinTimes));
  std::printf("history window search for a code, %zu numbers (%zu found): median %.1f ms over %zu runs\n",
              book.Size(), found, Median(searches), searches.size());
  std::printf("history book search alone for a code, %zu numbers (%zu found in all): median %.1f ms over %d runs\n",
              book.Size(), matches, Median(bookSearches), kRuns);
  return 0;
}
