#include "app/gdiplus_session_win.h"

#include "gfx/gdiplus_flat_win.h"

namespace norvak {

GdiplusSession::GdiplusSession() {
  auto startup = gfx_detail::FlatFunction<"GdiplusStartup", decltype(&Gdiplus::GdiplusStartup)>();
  if (!startup) return;
  Gdiplus::GdiplusStartupInput input;
  input.GdiplusVersion = 1;
  ULONG_PTR token = 0;
  if (startup(&token, &input, nullptr) == Gdiplus::Ok) token_ = token;
}

GdiplusSession::~GdiplusSession() { Shutdown(); }

void GdiplusSession::Shutdown() {
  if (!token_) return;
  if (auto shutdown = gfx_detail::FlatFunction<"GdiplusShutdown", decltype(&Gdiplus::GdiplusShutdown)>()) {
    shutdown(token_);
  }
  token_ = 0;
}

}  // namespace norvak
