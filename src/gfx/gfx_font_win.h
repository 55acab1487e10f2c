#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gfx/gfx_deleters_win.h"
#include "gfx/gfx_object_win.h"

namespace norvak {

class GfxGraphics;
class GfxFontCollection;

// A font family (GpFontFamily).
class GfxFontFamily : public GfxObject<Gdiplus::GpFontFamily, gfx_detail::DeleteFontFamily> {
 public:
  GfxFontFamily() = default;

  // Looks the name up in `collection`, or among the installed fonts.
  bool Create(std::string_view name, const GfxFontCollection* collection = nullptr);
  bool Create(std::wstring_view name, const GfxFontCollection* collection = nullptr);
  // The family of the face GDI's font mapper selects for the name at this
  // pixel height and style. GDI+ finds families by name among the installed
  // ones only; a name that is a FontSubstitutes alias, or missing, falls
  // back here exactly as GDI text does. GB2312 asks the mapper for a face
  // with Chinese, as the windows' own GDI fonts do. The generic sans serif
  // family only when GDI+ knows no name of the selected face.
  bool CreateMapped(std::wstring_view name, int pixelHeight, int style = Gdiplus::FontStyleRegular,
                    BYTE charset = GB2312_CHARSET);
  bool CreateGenericSansSerif();
  bool CreateGenericSerif();
  bool CreateGenericMonospace();
  bool Clone(GfxFontFamily& target) const;

  // The family name as UTF-8 (empty on failure).
  std::string GetName(LANGID language = 0) const;
  bool IsStyleAvailable(int style) const;
  int GetEmHeight(int style) const;
  int GetCellAscent(int style) const;
  int GetCellDescent(int style) const;
  int GetLineSpacing(int style) const;
};

// A font (GpFont).
class GfxFont : public GfxObject<Gdiplus::GpFont, gfx_detail::DeleteFont> {
 public:
  GfxFont() = default;

  bool Create(const GfxFontFamily& family, float emSize, int style = Gdiplus::FontStyleRegular,
              Gdiplus::Unit unit = Gdiplus::UnitPoint);
  // Through the family GDI maps the name to (GfxFontFamily::CreateMapped),
  // so text never vanishes for a missing or aliased family.
  bool Create(std::string_view familyName, float emSize, int style = Gdiplus::FontStyleRegular,
              Gdiplus::Unit unit = Gdiplus::UnitPoint);
  // From a GDI font, or the DC's current font when there is none or it
  // cannot be read.
  bool Create(HDC dc, HFONT font);
  bool CreateFromDC(HDC dc);
  bool CreateFromLogFont(HDC dc, const LOGFONTW& logFont);
  bool CreateFromLogFont(HDC dc, const LOGFONTA& logFont);
  // The system's default GUI font; false when the stock font cannot be read.
  bool CreateDefaultGuiFont();
  bool Clone(GfxFont& target) const;

  bool GetFamily(GfxFontFamily& family) const;
  int GetStyle() const;
  float GetSize() const;
  Gdiplus::Unit GetUnit() const;
  float GetHeight(const GfxGraphics* graphics = nullptr) const;
  float GetHeight(float dpi) const;
  bool GetLogFont(const GfxGraphics& graphics, LOGFONTW& logFont) const;
  bool GetLogFont(const GfxGraphics& graphics, LOGFONTA& logFont) const;
};

// A font collection (GpFontCollection), only read. The installed fonts
// belong to GDI+ and are never freed.
class GfxFontCollection
    : public GfxObject<Gdiplus::GpFontCollection, gfx_detail::KeepFontCollection> {
 public:
  GfxFontCollection() = default;

  bool OpenInstalled();
  int GetFamilyCount() const;
  // Copies of the families, each owned by its wrapper.
  std::vector<GfxFontFamily> GetFamilies() const;
};

}  // namespace norvak
