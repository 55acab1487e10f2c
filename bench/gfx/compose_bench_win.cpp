// Time to compose one window picture through the drawing layer: the
// background stretched onto an 850 × 550 ARGB bitmap, a white veil and the
// rounded two-line border. This is the cost of one full window paint. Two
// ways of stretching, in turns: GDI+'s own, and the CPU resampler the skin
// uses for an opaque picture (straight into the target's pixels).
// Usage: gfx_compose_bench [picture]  (default: the program's background)
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "gfx/gfx_win.h"

namespace {

using namespace norvak;

// Loads one source picture, or draws a gradient if that fails, then composes it again and again
// into a single reused target and reports the wall-clock spread. GDI+ starts before any bitmap
// exists, and after the runs the bitmaps leave an inner block before GDI+ is shut down. A failed
// timed run turns the exit status to 1 but does not stop the rest.
constexpr int kWidth = 850;
constexpr int kHeight = 550;
constexpr int kRuns = 20;

std::vector<std::uint8_t> ReadFile(const char* path) {
  // A file that cannot be opened gives an empty vector rather than an error, so the caller learns
  // of it from LoadFromBytes.
  std::ifstream file(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Stands in when the picture file is missing: 1000 × 574 with a gradient.
bool MakePicture(GfxBitmap& picture) {
  if (!picture.Create(1000, 574)) return false;
  GfxGraphics graphics;
  GfxLinearBrush brush;
  return graphics.Create(picture) && brush.Create(0, 0, 1000, 574, 0xFF2060A0, 0xFFE0C080) &&
         graphics.FillRectangle(brush, 0, 0, 1000, 574);
}

bool Resample(const GfxBitmap& picture, GfxBitmap& target) {
  Gdiplus::BitmapData pixels{};
  if (!target.LockBits(Gdiplus::Rect(0, 0, kWidth, kHeight), Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB,
                       pixels)) {
    return false;
  }
  const bool ok = picture.ResampleInto({static_cast<std::uint32_t*>(pixels.Scan0), kWidth, kHeight, pixels.Stride / 4});
  return target.UnlockBits(pixels) && ok;
}

bool Compose(const GfxBitmap& picture, GfxBitmap& target, bool resampled) {
  bool ok = !resampled || Resample(picture, target);
  GfxGraphics graphics;
  if (!graphics.Create(target)) return false;
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  if (!resampled) {
    graphics.Clear(0x00000000);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeBilinear);
    ok = graphics.DrawImageStretched(picture, 0, 0, kWidth, kHeight);
  }
  ok = graphics.FillRectangle(GfxSolidBrush(ToArgb(0xFFFFFF, 99)), 0, 0, kWidth, kHeight) && ok;
  GfxPath outer;
  GfxPath inner;
  GfxPen dark;
  GfxPen light;
  ok = outer.Create() && RoundRectPath(outer, 0, 0, kWidth - 1, kHeight - 1, 7) && ok;
  ok = inner.Create() && RoundRectPath(inner, 1, 1, kWidth - 3, kHeight - 3, 6) && ok;
  ok = dark.Create(ToArgb(0x000000, 180)) && graphics.DrawPath(dark, outer) && ok;
  ok = light.Create(ToArgb(0xFFFFFF, 180)) && graphics.DrawPath(light, inner) && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const ULONG_PTR token = GfxStartup();
  if (token == 0) {
    std::fprintf(stderr, "GDI+ did not start\n");
    return 1;
  }
  int status = 0;
  {
    const char* path = argc > 1 ? argv[1] : NORVAK_BACKGROUND_JPEG;
    GfxBitmap picture;
    const bool fromFile = picture.LoadFromBytes(ReadFile(path));
    if (!fromFile && !MakePicture(picture)) {
      std::fprintf(stderr, "no picture\n");
      GfxShutdown(token);
      return 1;
    }
    GfxBitmap target;
    target.Create(kWidth, kHeight);

    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    // Warm-up: first calls resolve the flat API.
    Compose(picture, target, false);
    Compose(picture, target, true);
    std::vector<double> times[2];
    for (int run = 0; run < kRuns; ++run) {
      for (int way = 0; way < 2; ++way) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        if (!Compose(picture, target, way == 1)) status = 1;
        QueryPerformanceCounter(&end);
        times[way].push_back(1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                             static_cast<double>(frequency.QuadPart));
      }
    }
    for (int way = 0; way < 2; ++way) {
      std::vector<double>& sorted = times[way];
      std::sort(sorted.begin(), sorted.end());
      std::printf("compose %dx%d from %s %ux%u, %s, %d runs: median %.2f ms, min %.2f ms, max %.2f ms\n", kWidth,
                  kHeight, fromFile ? "picture file" : "generated picture", picture.GetWidth(), picture.GetHeight(),
                  way ? "resampled on the CPU" : "stretched by GDI+", kRuns,
                  (sorted[kRuns / 2 - 1] + sorted[kRuns / 2]) / 2, sorted.front(), sorted.back());
    }
    std::printf("check pixel (425, 275) = 0x%08lX\n",
                static_cast<unsigned long>(target.GetPixel(425, 275)));
  }
  GfxShutdown(token);
  return status;
}
