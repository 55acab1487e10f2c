/* Resource numbers shared by resources.rc and the program. Plain macros:
   windres reads this file too. */
#ifndef NORVAK_RESOURCE_IDS_H
#define NORVAK_RESOURCE_IDS_H

/* Looked up first at start; the program itself carries only DEFAULT_ICON. */
#define kIconResource129 129

/* Pictures and sound as raw bytes (RCDATA), loaded into memory streams. */
#define IDR_BACKGROUND_JPEG 200
#define IDR_CAPTION_HELP_PNG 210
#define IDR_CAPTION_MENU_PNG 211
#define IDR_CAPTION_MIN_PNG 212
#define IDR_CAPTION_MAX_PNG 213
#define IDR_CAPTION_RESTORE_PNG 214
#define IDR_CAPTION_CLOSE_PNG 215
#define IDR_CHECK_EMPTY_PNG 220
#define IDR_CHECK_CHECKED_PNG 221
#define IDR_COMBO_ARROW_PNG 230
#define IDR_SPIN_UP_PNG 231
#define IDR_SPIN_DOWN_PNG 232
#define IDR_SPIN_LEFT_PNG 233
#define IDR_SPIN_RIGHT_PNG 234
#define IDR_NOTIFY_WAV 240

#endif
