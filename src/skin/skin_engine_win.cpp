#include "skin/skin_engine_win.h"

#include <chrono>
#include <random>

#include "gfx/gfx_bitmap_win.h"
#include "gfx/gfx_encoders_win.h"
#include "skin/picture_average.h"
#include "skin/window_properties_win.h"

namespace norvak {

namespace {

// Not an owner: the constructor sets it and the destructor clears it, so window procedures must be
// ready to find null.
SkinEngine* currentEngine = nullptr;

// The mean colour of a decoded picture, read through one lock of its pixels.
std::optional<COLORREF> AverageOf(GfxBitmap& bitmap) {
  const int width = static_cast<int>(bitmap.GetWidth());
  const int height = static_cast<int>(bitmap.GetHeight());
  if (width <= 0 || height <= 0) return std::nullopt;
  // A picture without alpha (the JPEG) is read in its own format: a lock in
  // another one converts the whole picture into a copy as large again.
  const bool threeBytes = bitmap.GetPixelFormat() == PixelFormat24bppRGB;
  const int pixelBytes = threeBytes ? 3 : 4;
  Gdiplus::BitmapData data{};
  if (!bitmap.LockBits({0, 0, width, height}, Gdiplus::ImageLockModeRead,
                       threeBytes ? PixelFormat24bppRGB : PixelFormat32bppARGB, data)) {
    return std::nullopt;
  }
  const auto* base = static_cast<const std::uint8_t*>(data.Scan0);
  const int stride = data.Stride;
  std::mt19937 random(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  COLORREF average = AverageColour(
      width, height,
      [&](int x, int y) {
        const std::uint8_t* pixel = base + static_cast<std::ptrdiff_t>(y) * stride + x * pixelBytes;  // B, G, R[, A]
        return static_cast<std::uint32_t>(RGB(pixel[2], pixel[1], pixel[0]));
      },
      random);
  bitmap.UnlockBits(data);
  return average;
}

}  // namespace

SkinEngine::SkinEngine(HICON applicationIcon, CaptionPictures pictures)
    : applicationIcon_(applicationIcon), pictures_(pictures) {
  settings_.backColour = GetSysColor(COLOR_BTNFACE);
  systemLook_ = lookSource_.highContrast && lookSource_.highContrast();
  inks_ = ReadSystemInks(lookSource_);
  UpdateShownSettings();
  currentEngine = this;
}

SkinEngine::~SkinEngine() {
  // A later engine may have taken the place; destroying an older one must not unregister it.
  if (currentEngine == this) currentEngine = nullptr;
}

SkinEngine* SkinEngine::Current() { return currentEngine; }

WindowSkin* SkinOf(SkinEngine& engine, int windowNumber) { return engine.Windows().At(windowNumber); }

void SkinEngine::PrefetchPicture(std::span<const std::uint8_t> bytes, std::optional<SIZE> firstWindowSize) {
  images_.Prefetch(bytes, AverageOf, firstWindowSize);
}

bool SkinEngine::SetSkinPicture(std::wstring_view fileName, std::span<const std::uint8_t> bytes,
                                std::optional<COLORREF> backColour, std::optional<std::int64_t> accentColour,
                                std::optional<PictureMode> mode) {
  const bool accentFollowsBack = accentColour && *accentColour == -1;
  if (!accentColour) {
    settings_.accentColour = kDefaultAccentColour;
  } else if (!accentFollowsBack) {
    settings_.accentColour = static_cast<COLORREF>(*accentColour);
  }
  UpdateShownSettings();
  if (fileName.empty() && bytes.empty() && !backColour) return false;
  if (fileName.empty() && bytes.empty()) {
    settings_.picture.clear();
    ++pictureGeneration_;
    settings_.backColour = *backColour;
    if (accentFollowsBack) settings_.accentColour = *backColour;
    UpdateShownSettings();
    RefreshWindows();
    return true;
  }

  // Bytes are decoded once, into the copy every window paints from.
  GfxBitmap bitmap;
  const bool loaded = fileName.empty() ? images_.Get(bytes) != nullptr : bitmap.LoadFromFile(fileName);
  std::optional<COLORREF> average = !loaded              ? std::nullopt
                                    : fileName.empty() ? images_.MeanColour(bytes, AverageOf)
                                                       : AverageOf(bitmap);
  COLORREF back = backColour ? *backColour : average.value_or(settings_.backColour);
  settings_.backColour = back;
  if (accentFollowsBack) settings_.accentColour = back;

  settings_.pictureMode = mode.value_or(PictureMode::Natural);
  if (!fileName.empty()) {
    // A file is kept as PNG bytes: the file may change or go.
    settings_.picture = loaded ? bitmap.SaveToBytes(kPngFormatText) : std::vector<std::uint8_t>{};
  } else {
    settings_.picture.assign(bytes.begin(), bytes.end());
  }
  ++pictureGeneration_;
  UpdateShownSettings();
  RefreshWindows();
  return loaded;
}

void SkinEngine::SetSkinOptions(int childSkinning, std::optional<int> veilOpacity, std::optional<int> trackbarStyle) {
  settings_.childSkinning = childSkinning;
  settings_.veilOpacity = veilOpacity.value_or(kDefaultVeilOpacity);
  settings_.veilGiven = veilOpacity ? 1 : 0;
  settings_.trackbarStyle = trackbarStyle.value_or(1);
  UpdateShownSettings();
}

void SkinEngine::SetTextColour(HWND control, COLORREF colour) {
  if (!control) return;
  wchar_t className[16]{};
  GetClassNameW(control, className, 16);
  // A combo box with an edit field shows its text in that child window, so the colour is stored
  // there; without such a child it stays on the combo box.
  if (lstrcmpiW(className, L"ComboBox") == 0) {
    if (HWND edit = FindWindowExW(control, nullptr, L"Edit", nullptr)) control = edit;
  }
  skin_prop::SetNumber(control, skin_prop::kTextColour, static_cast<INT_PTR>(colour));
  InvalidateRect(control, nullptr, TRUE);
}

void SkinEngine::RefreshWindows() {
  for (int number = 1; number <= windows_.Count(); ++number) {
    WindowSkin& skin = *windows_.At(number);
    // A hidden window is left out, since WM_SHOWWINDOW composes its picture when it appears.
    if (!IsWindowVisible(skin.window)) continue;
    // Composes off screen only; the invalidation below brings the result up through WM_PAINT.
    FullPaint(number, nullptr, false);
    InvalidateRect(skin.window, nullptr, FALSE);
    for (HWND child = GetWindow(skin.window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
    }
    for (const HeaderSkin& header : skin.headers) InvalidateRect(header.window, nullptr, FALSE);
  }
}

int SkinEngine::OwnerWindowNumber(HWND control) const {
  // The climb starts at the control itself. For an owned popup GetParent gives the owner, so the
  // search can go on from there.
  for (HWND window = control; window; window = GetParent(window)) {
    if (int number = windows_.NumberOf(window)) return number;
  }
  return 0;
}

int SkinEngine::PanelNumberOf(int windowNumber, HWND window) const {
  const WindowSkin* skin = windows_.At(windowNumber);
  if (!skin) return 0;
  for (std::size_t i = 0; i < skin->panels.size(); ++i) {
    if (skin->panels[i].window == window) return static_cast<int>(i) + 1;
  }
  return 0;
}

int WindowSkin::ClientWidth() const {
  // A client rectangle starts at 0, 0, and the zeroed start value gives a width of 0 if the call
  // fails.
  RECT client{};
  GetClientRect(window, &client);
  return client.right - client.left;
}

int WindowSkin::ClientHeight() const {
  RECT client{};
  GetClientRect(window, &client);
  return client.bottom - client.top;
}

}  // namespace norvak
