#pragma once
// The program's caption button pictures, at the size nearest a DPI.
#include "skin/skin_engine_win.h"

namespace norvak {

CaptionPictures ProgramCaptionPictures(int dpi);

}  // namespace norvak
