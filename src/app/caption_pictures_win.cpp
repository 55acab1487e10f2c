/*
 * Gathers the six caption pictures for one DPI; they are passed by position, so their order must
 * match the order CaptionPictures expects.
 */
#include "app/caption_pictures_win.h"

#include "app/resource_bytes_win.h"
#include "resources/resource_ids.h"

namespace norvak {

CaptionPictures ProgramCaptionPictures(int dpi) {
  return {GlyphBytes(IDR_CAPTION_HELP_PNG, dpi),    GlyphBytes(IDR_CAPTION_MENU_PNG, dpi),
          GlyphBytes(IDR_CAPTION_MIN_PNG, dpi),     GlyphBytes(IDR_CAPTION_MAX_PNG, dpi),
          GlyphBytes(IDR_CAPTION_RESTORE_PNG, dpi), GlyphBytes(IDR_CAPTION_CLOSE_PNG, dpi)};
}

}  // namespace norvak
