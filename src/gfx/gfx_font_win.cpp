/*
 * Turns font names, GDI fonts and device contexts into GDI+ families and fonts, with fallbacks so
 * that text still gets a face. A font made by name goes through CreateMapped: GDI's mapper picks a
 * face for the pixel height, the names of that face are tried in the GDI+ lookup, and the generic
 * sans serif family comes last. The lookup can also search a collection's list by name. These
 * steps share gfxLastStatus, which later wrapped calls may overwrite, so it is read directly after
 * the call it concerns.
 */
#include "gfx/gfx_font_win.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>

#include "gfx/gfx_graphics_win.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

// An em size in `unit` as pixels of the screen (world units are pixels
// where fonts are made by name: on surfaces without a page transform).
int PixelHeightOf(float emSize, Gdiplus::Unit unit) {
  // 96 stands in when no screen DC can be had.
  float dpi = 96;
  if (const HDC screen = GetDC(nullptr)) {
    dpi = static_cast<float>(GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
  }
  // At 96 dpi, 12 points give 12 * 96 / 72 = 16 pixels and 25.4 millimetres give 96. Pixel and
  // world sizes pass through unchanged.
  float pixels = emSize;
  switch (unit) {
    case Gdiplus::UnitPoint: pixels = emSize * dpi / 72; break;
    case Gdiplus::UnitInch: pixels = emSize * dpi; break;
    case Gdiplus::UnitDocument: pixels = emSize * dpi / 300; break;
    case Gdiplus::UnitMillimeter: pixels = emSize * dpi / 25.4f; break;
    default: break;
  }
  // At least 1, because a height of 0 would ask GDI for its default size.
  return std::max(1, static_cast<int>(std::lround(pixels)));
}

// The names of the face GDI selects for the font: the face name it reports,
// then the family name the font file itself carries (for a FontSubstitutes
// alias Windows reports the alias as the face name, which GDI+ cannot find).
std::vector<std::wstring> SelectedFaceNames(const LOGFONTW& logFont) {
  std::vector<std::wstring> names;
  const HFONT font = CreateFontIndirectW(&logFont);
  const HDC dc = CreateCompatibleDC(nullptr);
  if (font && dc) {
    // The DC reports on the font selected into it; the old object is kept to be put back.
    const HGDIOBJ previous = SelectObject(dc, font);
    WCHAR face[LF_FACESIZE] = {};
    if (GetTextFaceW(dc, LF_FACESIZE, face) > 0) names.emplace_back(face);
    // The first call only asks for the size; it is 0 for a font without outline metrics, which
    // then yields just its face name.
    const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr);
    if (size >= sizeof(OUTLINETEXTMETRICW)) {
      std::vector<std::uint64_t> storage((size + 7) / 8);  // aligned for the structure
      auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(storage.data());
      if (GetOutlineTextMetricsW(dc, size, metrics)) {
        // The name's place is an offset from the structure's start.
        const auto offset = reinterpret_cast<std::uintptr_t>(metrics->otmpFamilyName);
        // The offset must land behind the fixed part and inside the block; wcsnlen then stops at
        // the block's end even without a terminator.
        if (offset >= sizeof(OUTLINETEXTMETRICW) && offset < size) {
          const auto* family = reinterpret_cast<const WCHAR*>(reinterpret_cast<const char*>(metrics) + offset);
          std::wstring name(family, wcsnlen(family, (size - offset) / sizeof(WCHAR)));
          if (!name.empty() && (names.empty() || names.front() != name)) names.push_back(std::move(name));
        }
      }
    }
    // A font should not be deleted while a DC has it selected, so this comes before the deletions.
    SelectObject(dc, previous);
  }
  if (dc) DeleteDC(dc);
  if (font) DeleteObject(font);
  return names;
}

}  // namespace

bool GfxFontFamily::Create(std::string_view name, const GfxFontCollection* collection) {
  return Create(std::wstring_view(ToWideText(name)), collection);
}

bool GfxFontFamily::Create(std::wstring_view name, const GfxFontCollection* collection) {
  // A view need not end in a null, which the flat call relies on.
  const std::wstring wide(name);
  Gdiplus::GpFontFamily* created = nullptr;
  if (StoreCreated(
          GDIP_OK(GdipCreateFontFamilyFromName, wide.c_str(), HandleOf(collection), &created),
          created)) {
    return true;
  }
  // Only an unknown name is worth a second search; any other status is final.
  if (gfxLastStatus != Gdiplus::FontFamilyNotFound) return false;
  // Wine's lookup misses aliased families (the mapped Chinese names) that its
  // own font collection lists; look there by name before giving up.
  GfxFontCollection installed;
  // A collection given by the caller is the only one searched; the installed one is opened just
  // when none was given.
  const GfxFontCollection* source = collection;
  if (source == nullptr && installed.OpenInstalled()) source = &installed;
  if (source == nullptr) return false;
  for (GfxFontFamily& family : source->GetFamilies()) {
    const std::wstring familyName = ToWideText(family.GetName());
    // Whole names are compared without regard to case and without locale rules.
    if (CompareStringOrdinal(familyName.c_str(), -1, wide.c_str(), -1, TRUE) == CSTR_EQUAL) {
      // The handle leaves the temporary wrapper, so the vector's end does not delete the family
      // now held here.
      Adopt(family.Detach());
      // Replaces the status of the failed lookup, since the request has succeeded after all.
      gfxLastStatus = Gdiplus::Ok;
      return true;
    }
  }
  // The search's own calls may have changed the status; the original reason is put back.
  gfxLastStatus = Gdiplus::FontFamilyNotFound;
  return false;
}

bool GfxFontFamily::CreateMapped(std::wstring_view name, int pixelHeight, int style, BYTE charset) {
  LOGFONTW logFont{};
  // A negative height means the em height; a positive one would mean the cell, internal leading
  // included.
  logFont.lfHeight = -std::max(1, pixelHeight);
  logFont.lfWeight = (style & Gdiplus::FontStyleBold) ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = (style & Gdiplus::FontStyleItalic) ? TRUE : FALSE;
  logFont.lfCharSet = charset;
  // At most 31 characters are copied; the zeroed LOGFONTW supplies the terminator.
  name.substr(0, LF_FACESIZE - 1).copy(logFont.lfFaceName, LF_FACESIZE - 1);
  // The reported face name is tried first, then the one from the font file, if it differs.
  for (const std::wstring& face : SelectedFaceNames(logFont)) {
    if (Create(std::wstring_view(face))) return true;
  }
  return CreateGenericSansSerif();
}

bool GfxFontFamily::CreateGenericSansSerif() {
  Gdiplus::GpFontFamily* created = nullptr;
  return StoreCreated(GDIP_OK(GdipGetGenericFontFamilySansSerif, &created), created);
}

bool GfxFontFamily::CreateGenericSerif() {
  Gdiplus::GpFontFamily* created = nullptr;
  return StoreCreated(GDIP_OK(GdipGetGenericFontFamilySerif, &created), created);
}

bool GfxFontFamily::CreateGenericMonospace() {
  Gdiplus::GpFontFamily* created = nullptr;
  return StoreCreated(GDIP_OK(GdipGetGenericFontFamilyMonospace, &created), created);
}

bool GfxFontFamily::Clone(GfxFontFamily& target) const {
  Gdiplus::GpFontFamily* created = nullptr;
  return StoreCreatedIn(target, GDIP_OK(GdipCloneFontFamily, Handle(), &created), created);
}

std::string GfxFontFamily::GetName(LANGID language) const {
  WCHAR name[LF_FACESIZE] = {};
  if (!GDIP_OK(GdipGetFamilyName, Handle(), name, language)) return {};
  name[LF_FACESIZE - 1] = L'\0';
  return FromWideText(name, CP_UTF8);
}

bool GfxFontFamily::IsStyleAvailable(int style) const {
  BOOL available = FALSE;
  return GDIP_OK(GdipIsStyleAvailable, Handle(), style, &available) && available;
}

// These metrics are in design units; scale them by size over em height. With an em of 2048 and an
// ascent of 1854, a 16-pixel font rises 1854 * 16 / 2048, about 14.5 pixels. A failed call gives
// 0, so check before dividing.
int GfxFontFamily::GetEmHeight(int style) const {
  UINT16 value = 0;
  GDIP_OK(GdipGetEmHeight, Handle(), style, &value);
  return value;
}

int GfxFontFamily::GetCellAscent(int style) const {
  UINT16 value = 0;
  GDIP_OK(GdipGetCellAscent, Handle(), style, &value);
  return value;
}

int GfxFontFamily::GetCellDescent(int style) const {
  UINT16 value = 0;
  GDIP_OK(GdipGetCellDescent, Handle(), style, &value);
  return value;
}

int GfxFontFamily::GetLineSpacing(int style) const {
  UINT16 value = 0;
  GDIP_OK(GdipGetLineSpacing, Handle(), style, &value);
  return value;
}

bool GfxFont::Create(const GfxFontFamily& family, float emSize, int style, Gdiplus::Unit unit) {
  Gdiplus::GpFont* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateFont, family.Handle(), emSize, style, unit, &created),
                      created);
}

bool GfxFont::Create(std::string_view familyName, float emSize, int style, Gdiplus::Unit unit) {
  GfxFontFamily family;
  // The pixel height only steers GDI's choice; the font itself keeps the caller's size and unit.
  if (family.CreateMapped(ToWideText(familyName), PixelHeightOf(emSize, unit), style) &&
      Create(family, emSize, style, unit)) {
    return true;
  }
  // A face without the style asked for (no regular face at all, say).
  GfxFontFamily generic;
  if (generic.CreateGenericSansSerif() && Create(generic, emSize, style, unit)) return true;
  Release();
  return false;
}

bool GfxFont::Create(HDC dc, HFONT font) {
  LOGFONTW logFont{};
  // GetObjectW reports the bytes it wrote, so an exact match shows that a whole LOGFONTW was read.
  if (font != nullptr && GetObjectW(font, sizeof logFont, &logFont) == sizeof logFont) {
    return CreateFromLogFont(dc, logFont);
  }
  return CreateFromDC(dc);
}

bool GfxFont::CreateFromDC(HDC dc) {
  Gdiplus::GpFont* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreateFontFromDC, dc, &created), created);
}

bool GfxFont::CreateFromLogFont(HDC dc, const LOGFONTW& logFont) {
  Gdiplus::GpFont* created = nullptr;
  if (StoreCreated(GDIP_OK(GdipCreateFontFromLogfontW, dc, &logFont, &created), created)) {
    return true;
  }
  // The DC's current font is the second try, for instance when GDI+ refuses a font that is not
  // TrueType; its result becomes this call's.
  return CreateFromDC(dc);
}

bool GfxFont::CreateFromLogFont(HDC dc, const LOGFONTA& logFont) {
  Gdiplus::GpFont* created = nullptr;
  if (StoreCreated(GDIP_OK(GdipCreateFontFromLogfontA, dc, &logFont, &created), created)) {
    return true;
  }
  return CreateFromDC(dc);
}

bool GfxFont::CreateDefaultGuiFont() {
  LOGFONTW logFont{};
  // A stock object belongs to the system and is not deleted here.
  const HGDIOBJ stock = GetStockObject(DEFAULT_GUI_FONT);
  if (stock == nullptr || GetObjectW(stock, sizeof logFont, &logFont) != sizeof logFont) {
    Release();
    return gfx_detail::Refuse(Gdiplus::Win32Error);
  }
  // Building from a LOGFONTW needs a DC; the screen's is held just for that.
  const HDC screen = GetDC(nullptr);
  const bool ok = CreateFromLogFont(screen, logFont);
  ReleaseDC(nullptr, screen);
  return ok;
}

bool GfxFont::Clone(GfxFont& target) const {
  Gdiplus::GpFont* created = nullptr;
  return StoreCreatedIn(target, GDIP_OK(GdipCloneFont, Handle(), &created), created);
}

bool GfxFont::GetFamily(GfxFontFamily& family) const {
  Gdiplus::GpFontFamily* created = nullptr;
  return StoreCreatedIn(family, GDIP_OK(GdipGetFamily, Handle(), &created), created);
}

int GfxFont::GetStyle() const {
  INT style = 0;
  GDIP_OK(GdipGetFontStyle, Handle(), &style);
  return style;
}

float GfxFont::GetSize() const {
  Gdiplus::REAL size = 0;
  GDIP_OK(GdipGetFontSize, Handle(), &size);
  return size;
}

Gdiplus::Unit GfxFont::GetUnit() const {
  // World units are reported when the call fails.
  Gdiplus::Unit unit = Gdiplus::UnitWorld;
  GDIP_OK(GdipGetFontUnit, Handle(), &unit);
  return unit;
}

float GfxFont::GetHeight(const GfxGraphics* graphics) const {
  Gdiplus::REAL height = 0;
  GDIP_OK(GdipGetFontHeight, Handle(), HandleOf(graphics), &height);
  return height;
}

float GfxFont::GetHeight(float dpi) const {
  Gdiplus::REAL height = 0;
  GDIP_OK(GdipGetFontHeightGivenDPI, Handle(), dpi, &height);
  return height;
}

bool GfxFont::GetLogFont(const GfxGraphics& graphics, LOGFONTW& logFont) const {
  return GDIP_OK(GdipGetLogFontW, Handle(), graphics.Handle(), &logFont);
}

bool GfxFont::GetLogFont(const GfxGraphics& graphics, LOGFONTA& logFont) const {
  return GDIP_OK(GdipGetLogFontA, Handle(), graphics.Handle(), &logFont);
}

bool GfxFontCollection::OpenInstalled() {
  Gdiplus::GpFontCollection* created = nullptr;
  return StoreCreated(GDIP_OK(GdipNewInstalledFontCollection, &created), created);
}

int GfxFontCollection::GetFamilyCount() const {
  INT count = 0;
  GDIP_OK(GdipGetFontCollectionFamilyCount, Handle(), &count);
  return count;
}

std::vector<GfxFontFamily> GfxFontCollection::GetFamilies() const {
  const int count = GetFamilyCount();
  if (count <= 0) return {};
  std::vector<Gdiplus::GpFontFamily*> natives(static_cast<std::size_t>(count), nullptr);
  INT found = 0;
  if (!GDIP_OK(GdipGetFontCollectionFamilyList, Handle(), count, natives.data(), &found)) {
    return {};
  }
  // The listed families belong to the collection: hand out clones.
  std::vector<GfxFontFamily> families;
  // `found` can differ from the count asked for, so both bound the loop and unfilled slots are not
  // cloned.
  for (INT i = 0; i < found && i < count; ++i) {
    Gdiplus::GpFontFamily* clone = nullptr;
    // A family that cannot be cloned is left out, so the result can be shorter than
    // GetFamilyCount().
    if (GDIP_OK(GdipCloneFontFamily, natives[static_cast<std::size_t>(i)], &clone)) {
      families.emplace_back().Adopt(clone);
    }
  }
  return families;
}

}  // namespace norvak
