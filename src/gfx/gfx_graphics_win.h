/*
 * Wraps the flat GDI+ graphics API in a class whose base supplies the handle that its calls work
 * on. A Create overload has to succeed first; after that, state, transforms and clip set on the
 * object affect the drawing calls that follow. Coordinates pass through the world transform, then
 * the page unit and scale, before they reach the device. Save and Restore, or a container, bracket
 * temporary changes to that shared state. Failures are reported through return values: false from
 * the bool methods, and a null, zero, default or empty value from the others.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "gfx/gfx_deleters_win.h"
#include "gfx/gfx_object_win.h"

namespace norvak {

// These classes appear below only in references, pointers and return types, so declarations are
// enough and their headers needn't be pulled in here.
class GfxBrush;
class GfxFont;
class GfxImage;
class GfxMatrix;
class GfxPath;
class GfxPen;
// MeasureCharacterRanges returns a vector of these, so code that calls it needs the full
// definition of GfxRegion.
class GfxRegion;
class GfxStringFormat;

// A drawing surface (GpGraphics) over a DC, a window or an image.
// Text arguments are UTF-8 (std::string_view) or UTF-16 (std::wstring_view).
class GfxGraphics : public GfxObject<Gdiplus::GpGraphics, gfx_detail::DeleteGraphics> {
 public:
  // Creates no surface; call one of the Create overloads before drawing.
  GfxGraphics() = default;

  // --- creation
  bool Create(HDC dc);
  bool Create(HDC dc, HANDLE device);
  // A bare nullptr fits both the HDC and the HWND overload and won't compile, so pass a typed
  // handle.
  bool Create(HWND window, bool useIcm = false);
  // Drawing then goes into the image (a GfxBitmap too).
  bool Create(const GfxImage& image);
  bool Flush(Gdiplus::FlushIntention intention = Gdiplus::FlushIntentionFlush);
  HDC GetDC();
  // Pass the DC that GetDC on this same object returned. It ends the period in which GDI+ rejects
  // other calls on the graphics.
  bool ReleaseDC(HDC dc);

  // --- rendering state
  bool SetRenderingOrigin(int x, int y);
  Gdiplus::Point GetRenderingOrigin() const;
  // SourceOver blends by alpha, while SourceCopy overwrites the target including its alpha.
  bool SetCompositingMode(Gdiplus::CompositingMode mode);
  Gdiplus::CompositingMode GetCompositingMode() const;
  bool SetCompositingQuality(Gdiplus::CompositingQuality quality);
  Gdiplus::CompositingQuality GetCompositingQuality() const;
  bool SetTextRenderingHint(Gdiplus::TextRenderingHint hint);
  Gdiplus::TextRenderingHint GetTextRenderingHint() const;
  bool SetTextContrast(unsigned contrast);
  unsigned GetTextContrast() const;
  // Decides how pixels are computed when an image is scaled or rotated, trading speed for quality.
  bool SetInterpolationMode(Gdiplus::InterpolationMode mode);
  Gdiplus::InterpolationMode GetInterpolationMode() const;
  bool SetSmoothingMode(Gdiplus::SmoothingMode mode);
  Gdiplus::SmoothingMode GetSmoothingMode() const;
  bool SetPixelOffsetMode(Gdiplus::PixelOffsetMode mode);
  Gdiplus::PixelOffsetMode GetPixelOffsetMode() const;

  // --- transforms
  bool SetWorldTransform(const GfxMatrix& matrix);
  bool GetWorldTransform(GfxMatrix& matrix) const;
  bool ResetWorldTransform();
  // Prepend is the default order throughout this group: the step added last is applied to the
  // points first.
  bool MultiplyWorldTransform(const GfxMatrix& matrix,
                              Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool TranslateWorldTransform(float dx, float dy,
                               Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool ScaleWorldTransform(float sx, float sy,
                           Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool RotateWorldTransform(float angle, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool ScaleAt(float sx, float sy, float x, float y,
               Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool RotateAt(float angle, float x, float y,
                Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
  bool SetPageUnit(Gdiplus::Unit unit);
  Gdiplus::Unit GetPageUnit() const;
  bool SetPageScale(float scale);
  float GetPageScale() const;
  float GetDpiX() const;
  float GetDpiY() const;
  bool TransformPoints(Gdiplus::CoordinateSpace to, Gdiplus::CoordinateSpace from,
                       std::span<Gdiplus::PointF> points) const;
  bool TransformPointsI(Gdiplus::CoordinateSpace to, Gdiplus::CoordinateSpace from,
                        std::span<Gdiplus::Point> points) const;
  Gdiplus::ARGB GetNearestColor(Gdiplus::ARGB color) const;

  // --- lines and outlines
  bool Clear(Gdiplus::ARGB color);
  bool DrawLine(const GfxPen& pen, float x1, float y1, float x2, float y2);
  bool DrawLineI(const GfxPen& pen, int x1, int y1, int x2, int y2);
  // Joins consecutive points without closing the figure: four points give three segments.
  bool DrawLines(const GfxPen& pen, std::span<const Gdiplus::PointF> points);
  bool DrawLinesI(const GfxPen& pen, std::span<const Gdiplus::Point> points);
  // The rectangle bounds the full ellipse of which the arc is a part. Angles are in degrees,
  // clockwise from the positive x axis, so start 0 and sweep 90 run from the rightmost point to
  // the bottom.
  bool DrawArc(const GfxPen& pen, float x, float y, float width, float height, float startAngle,
               float sweepAngle);
  bool DrawArcI(const GfxPen& pen, int x, int y, int width, int height, float startAngle,
                float sweepAngle);
  bool DrawBezier(const GfxPen& pen, float x1, float y1, float x2, float y2, float x3, float y3,
                  float x4, float y4);
  bool DrawBezierI(const GfxPen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                   int y4);
  // GDI+ expects one starting point plus three for each curve, since each curve starts where the
  // last one ended. Two curves take 1 + 2 * 3 = 7 points.
  bool DrawBeziers(const GfxPen& pen, std::span<const Gdiplus::PointF> points);
  bool DrawBeziersI(const GfxPen& pen, std::span<const Gdiplus::Point> points);
  bool DrawRectangle(const GfxPen& pen, float x, float y, float width, float height);
  // The outline includes the far edges: with a pen one pixel wide, a width of 10 touches 11 pixel
  // columns, whereas a fill of the same width covers 10.
  bool DrawRectangleI(const GfxPen& pen, int x, int y, int width, int height);
  bool DrawRectangles(const GfxPen& pen, std::span<const Gdiplus::RectF> rects);
  bool DrawRectanglesI(const GfxPen& pen, std::span<const Gdiplus::Rect> rects);
  bool DrawEllipse(const GfxPen& pen, float x, float y, float width, float height);
  bool DrawEllipseI(const GfxPen& pen, int x, int y, int width, int height);
  // Like an arc, but with both ends joined to the centre of the ellipse.
  bool DrawPie(const GfxPen& pen, float x, float y, float width, float height, float startAngle,
               float sweepAngle);
  bool DrawPieI(const GfxPen& pen, int x, int y, int width, int height, float startAngle,
                float sweepAngle);
  // The last point is joined to the first automatically, so the first needn't be repeated.
  bool DrawPolygon(const GfxPen& pen, std::span<const Gdiplus::PointF> points);
  bool DrawPolygonI(const GfxPen& pen, std::span<const Gdiplus::Point> points);
  bool DrawPath(const GfxPen& pen, const GfxPath& path);
  // A cardinal spline passes through its points, unlike a Bezier curve, whose control points only
  // pull on it.
  bool DrawCurve(const GfxPen& pen, std::span<const Gdiplus::PointF> points);
  bool DrawCurveI(const GfxPen& pen, std::span<const Gdiplus::Point> points);
  // A tension of 0 gives straight segments; larger values bend the curve more.
  bool DrawCurve2(const GfxPen& pen, std::span<const Gdiplus::PointF> points, float tension);
  bool DrawCurve2I(const GfxPen& pen, std::span<const Gdiplus::Point> points, float tension);
  // Draws part of the spline: `offset` is the index of the starting point and `segments` the
  // number of pieces after it. With five points, offset 1 and 2 segments run from points[1] to
  // points[3], so offset + segments must stay below the point count.
  bool DrawCurve3(const GfxPen& pen, std::span<const Gdiplus::PointF> points, int offset,
                  int segments, float tension);
  bool DrawCurve3I(const GfxPen& pen, std::span<const Gdiplus::Point> points, int offset,
                   int segments, float tension);
  // GDI+ needs at least three points here and adds the piece from the last one back to the first.
  bool DrawClosedCurve(const GfxPen& pen, std::span<const Gdiplus::PointF> points);
  bool DrawClosedCurveI(const GfxPen& pen, std::span<const Gdiplus::Point> points);
  bool DrawClosedCurve2(const GfxPen& pen, std::span<const Gdiplus::PointF> points, float tension);
  bool DrawClosedCurve2I(const GfxPen& pen, std::span<const Gdiplus::Point> points,
                         float tension);

  // --- fills
  bool FillRectangle(const GfxBrush& brush, float x, float y, float width, float height);
  bool FillRectangle(const GfxBrush& brush, const Gdiplus::RectF& rect);
  bool FillRectangleI(const GfxBrush& brush, int x, int y, int width, int height);
  bool FillRectangles(const GfxBrush& brush, std::span<const Gdiplus::RectF> rects);
  bool FillRectanglesI(const GfxBrush& brush, std::span<const Gdiplus::Rect> rects);
  // The mode matters only where the outline overlaps itself. Alternate leaves the middle of a
  // five-pointed star drawn in one stroke empty; Winding fills it.
  bool FillPolygon(const GfxBrush& brush, std::span<const Gdiplus::PointF> points,
                   Gdiplus::FillMode mode = Gdiplus::FillModeAlternate);
  bool FillPolygonI(const GfxBrush& brush, std::span<const Gdiplus::Point> points,
                    Gdiplus::FillMode mode = Gdiplus::FillModeAlternate);
  bool FillEllipse(const GfxBrush& brush, float x, float y, float width, float height);
  bool FillEllipseI(const GfxBrush& brush, int x, int y, int width, int height);
  bool FillPie(const GfxBrush& brush, float x, float y, float width, float height,
               float startAngle, float sweepAngle);
  bool FillPieI(const GfxBrush& brush, int x, int y, int width, int height, float startAngle,
                float sweepAngle);
  // There is no fill mode parameter because a GDI+ path carries its own.
  bool FillPath(const GfxBrush& brush, const GfxPath& path);
  bool FillClosedCurve(const GfxBrush& brush, std::span<const Gdiplus::PointF> points);
  bool FillClosedCurveI(const GfxBrush& brush, std::span<const Gdiplus::Point> points);
  bool FillClosedCurve2(const GfxBrush& brush, std::span<const Gdiplus::PointF> points,
                        float tension, Gdiplus::FillMode mode = Gdiplus::FillModeAlternate);
  bool FillClosedCurve2I(const GfxBrush& brush, std::span<const Gdiplus::Point> points,
                         float tension, Gdiplus::FillMode mode = Gdiplus::FillModeAlternate);
  bool FillRegion(const GfxBrush& brush, const GfxRegion& region);

  // --- text
  bool DrawString(std::string_view text, const GfxFont& font, const GfxBrush& brush,
                  const Gdiplus::RectF& layout, const GfxStringFormat* format = nullptr);
  // A plain literal selects the UTF-8 overload and an L"" literal this one. In GDI+ a layout width
  // of 0 means no wrapping and a height of 0 no vertical limit.
  bool DrawString(std::wstring_view text, const GfxFont& font, const GfxBrush& brush,
                  const Gdiplus::RectF& layout, const GfxStringFormat* format = nullptr);
  // The bounding rectangle of the laid-out text; empty when the call fails.
  Gdiplus::RectF MeasureString(std::string_view text, const GfxFont& font,
                               const Gdiplus::RectF& layout,
                               const GfxStringFormat* format = nullptr) const;
  // Measure with the same font, layout and format that DrawString will get, since wrapping and
  // alignment change the rectangle.
  Gdiplus::RectF MeasureString(std::wstring_view text, const GfxFont& font,
                               const Gdiplus::RectF& layout,
                               const GfxStringFormat* format = nullptr) const;
  // One region per measurable range of `format`, created here.
  std::vector<GfxRegion> MeasureCharacterRanges(std::string_view text, const GfxFont& font,
                                                const Gdiplus::RectF& layout,
                                                const GfxStringFormat& format) const;
  // Positions are baseline origins, and GDI+ counts them per 16-bit unit, not per byte: é is two
  // bytes in UTF-8 but one unit, so it takes one position.
  bool DrawDriverString(std::string_view text, const GfxFont& font, const GfxBrush& brush,
                        std::span<const Gdiplus::PointF> positions, int flags,
                        const GfxMatrix* matrix = nullptr);
  // Unless `flags` contains DriverStringOptionsCmapLookup, GDI+ takes the 16-bit values as glyph
  // indices rather than characters.
  bool DrawDriverString(std::wstring_view text, const GfxFont& font, const GfxBrush& brush,
                        std::span<const Gdiplus::PointF> positions, int flags,
                        const GfxMatrix* matrix = nullptr);

  // --- images
  bool DrawImage(const GfxImage& image, float x, float y);
  // Without a given size, GDI+ keeps the physical size of the image: 100 pixels at 192 dpi cover
  // 50 pixels on a 96 dpi surface.
  bool DrawImageI(const GfxImage& image, int x, int y);
  // The explicit size takes the image's resolution out of the result, which makes it the choice
  // for exact dimensions.
  bool DrawImageRect(const GfxImage& image, float x, float y, float width, float height);
  bool DrawImageRectI(const GfxImage& image, int x, int y, int width, int height);
  // The whole image mapped into the destination rectangle.
  bool DrawImageStretched(const GfxImage& image, float x, float y, float width, float height,
                          Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel);
  // Only the part of the image inside `source`, measured in `sourceUnit`, is drawn, scaled to fill
  // `destination`.
  bool DrawImageRectRect(const GfxImage& image, const Gdiplus::RectF& destination,
                         const Gdiplus::RectF& source,
                         Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel);
  bool DrawImageRectRectI(const GfxImage& image, const Gdiplus::Rect& destination,
                          const Gdiplus::Rect& source,
                          Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel);
  // Three points: upper-left, upper-right, lower-left of the destination.
  bool DrawImagePoints(const GfxImage& image, std::span<const Gdiplus::PointF> points);
  // The fourth corner follows from the other three as upper-right + lower-left - upper-left. (0,
  // 0), (10, 0) and (2, 5) give (12, 5), so the image can be sheared, rotated or mirrored.
  bool DrawImagePointsI(const GfxImage& image, std::span<const Gdiplus::Point> points);
  bool DrawImagePointRect(const GfxImage& image, float x, float y, const Gdiplus::RectF& source,
                          Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel);
  bool DrawImagePointRectI(const GfxImage& image, int x, int y, const Gdiplus::Rect& source,
                           Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel);
  bool DrawImagePointsRect(const GfxImage& image, std::span<const Gdiplus::PointF> points,
                           const Gdiplus::RectF& source,
                           Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel);
  bool DrawImagePointsRectI(const GfxImage& image, std::span<const Gdiplus::Point> points,
                            const Gdiplus::Rect& source,
                            Gdiplus::Unit sourceUnit = Gdiplus::UnitPixel);
  // A cached bitmap is stored in the format of one particular device. GDI+ won't draw it under a
  // world transform that does more than translate.
  bool DrawCachedBitmap(Gdiplus::GpCachedBitmap* cached, int x, int y);

  // --- clipping
  bool SetClip(const GfxGraphics& other, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  // The default mode replaces the current clip. Pass CombineModeIntersect to narrow an existing
  // clip, for instance one set by a caller.
  bool SetClip(const GfxPath& path, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  bool SetClip(const GfxRegion& region, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  bool SetClip(HRGN region, Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  bool SetClipRect(float x, float y, float width, float height,
                   Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  bool SetClipRectI(int x, int y, int width, int height,
                    Gdiplus::CombineMode mode = Gdiplus::CombineModeReplace);
  // Makes the clip infinite again. To return to an earlier clip, use Save and Restore instead.
  bool ResetClip();
  bool TranslateClip(float dx, float dy);
  bool TranslateClipI(int dx, int dy);
  bool GetClip(GfxRegion& region) const;
  Gdiplus::RectF GetClipBounds() const;
  Gdiplus::Rect GetClipBoundsI() const;
  Gdiplus::RectF GetVisibleClipBounds() const;
  Gdiplus::Rect GetVisibleClipBoundsI() const;
  bool IsClipEmpty() const;
  bool IsVisibleClipEmpty() const;
  // Integer arguments to this overload are converted to float; use IsVisibleI to stay with
  // integers.
  bool IsVisible(float x, float y) const;
  bool IsVisibleI(int x, int y) const;
  bool IsVisible(float x, float y, float width, float height) const;
  bool IsVisibleI(int x, int y, int width, int height) const;

  // --- saved states and containers (0 when the call fails)
  Gdiplus::GraphicsState Save();
  // Takes a value returned by Save on this same graphics. It brings back transform, clip and
  // quality settings together, not the pixels already drawn.
  bool Restore(Gdiplus::GraphicsState state);
  Gdiplus::GraphicsContainer BeginContainer(const Gdiplus::RectF& destination,
                                            const Gdiplus::RectF& source, Gdiplus::Unit unit);
  Gdiplus::GraphicsContainer BeginContainerI(const Gdiplus::Rect& destination,
                                             const Gdiplus::Rect& source, Gdiplus::Unit unit);
  Gdiplus::GraphicsContainer BeginContainer();
  // Takes the value returned by a BeginContainer call, not one from Save.
  bool EndContainer(Gdiplus::GraphicsContainer container);
  bool AddComment(std::span<const std::uint8_t> data);
};

}  // namespace norvak
