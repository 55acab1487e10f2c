#pragma once
#include <windows.h>

namespace norvak {

// Starts GDI+ (version 1, no debug callback, background thread and external
// codecs allowed), reached by name like every other flat call. Returns the
// token for GfxShutdown; 0 when GDI+ could not be started.
ULONG_PTR GfxStartup();

// Shuts GDI+ down; a zero token is ignored.
void GfxShutdown(ULONG_PTR token);

}  // namespace norvak
