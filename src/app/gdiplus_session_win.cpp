/*
 * Starts GDI+ on construction; the zeroed token lets the destructor follow an explicit Shutdown
 * harmlessly.
 */
#include "app/gdiplus_session_win.h"

#include "gfx/gdiplus_startup_win.h"

namespace norvak {

GdiplusSession::GdiplusSession() : token_(GfxStartup()) {}

GdiplusSession::~GdiplusSession() { Shutdown(); }

void GdiplusSession::Shutdown() {
  GfxShutdown(token_);
  token_ = 0;
}

}  // namespace norvak
