/*
 * Starts and stops GDI+ through functions looked up by name, with a zero token standing for "not
 * running".
 */
#include "gfx/gdiplus_startup_win.h"

#include "gfx/gdiplus_flat_win.h"

namespace norvak {

ULONG_PTR GfxStartup() {
  using Startup = decltype(&Gdiplus::GdiplusStartup);
  const auto startup = gfx_detail::FlatFunction<"GdiplusStartup", Startup>();
  if (startup == nullptr) return 0;
  Gdiplus::GdiplusStartupInput input;  // version 1, everything else zero
  ULONG_PTR token = 0;
  // The output argument may be null because the default input leaves GDI+'s own background thread
  // on.
  if (startup(&token, &input, nullptr) != Gdiplus::Ok) return 0;
  return token;
}

void GfxShutdown(ULONG_PTR token) {
  if (token == 0) return;
  using Shutdown = decltype(&Gdiplus::GdiplusShutdown);
  const auto shutdown = gfx_detail::FlatFunction<"GdiplusShutdown", Shutdown>();
  if (shutdown) shutdown(token);
}

}  // namespace norvak
