// GfxGraphics: drawing, filling, text and images.
#include "gfx/gfx_brush_win.h"
#include "gfx/gfx_font_win.h"
#include "gfx/gfx_graphics_win.h"
#include "gfx/gfx_image_win.h"
#include "gfx/gfx_matrix_win.h"
#include "gfx/gfx_path_win.h"
#include "gfx/gfx_pen_win.h"
#include "gfx/gfx_region_win.h"
#include "gfx/gfx_string_format_win.h"
#include "web/wide_text_win.h"

namespace norvak {


// The colour replaces what is there, alpha included, instead of being blended: a Clear with 0
// makes an ARGB surface fully transparent.
bool GfxGraphics::Clear(Gdiplus::ARGB color) { return GDIP_OK(GdipGraphicsClear, Handle(), color); }

// As in the calls below, handles are only borrowed for one flat call. Coordinates are world units,
// so the surface's transform and page unit still apply.
bool GfxGraphics::DrawLine(const GfxPen& pen, float x1, float y1, float x2, float y2) {
  return GDIP_OK(GdipDrawLine, Handle(), pen.Handle(), x1, y1, x2, y2);
}
bool GfxGraphics::DrawLineI(const GfxPen& pen, int x1, int y1, int x2, int y2) {
  return GDIP_OK(GdipDrawLineI, Handle(), pen.Handle(), x1, y1, x2, y2);
}
// Draws one line fewer than there are points, so 4 points give 3 lines; the ends are not joined.
// At least two points are needed.
bool GfxGraphics::DrawLines(const GfxPen& pen, std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipDrawLines, Handle(), pen.Handle(), points.data(), CountOf(points));
}
bool GfxGraphics::DrawLinesI(const GfxPen& pen, std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipDrawLinesI, Handle(), pen.Handle(), points.data(), CountOf(points));
}
// Angles are in degrees, clockwise from the positive x axis: start 0 and sweep 90 run from the
// box's right side to its bottom. The radii are not drawn.
bool GfxGraphics::DrawArc(const GfxPen& pen, float x, float y, float width, float height,
                          float startAngle, float sweepAngle) {
  return GDIP_OK(GdipDrawArc, Handle(), pen.Handle(), x, y, width, height, startAngle,
                 sweepAngle);
}
bool GfxGraphics::DrawArcI(const GfxPen& pen, int x, int y, int width, int height,
                           float startAngle, float sweepAngle) {
  return GDIP_OK(GdipDrawArcI, Handle(), pen.Handle(), x, y, width, height, startAngle,
                 sweepAngle);
}
bool GfxGraphics::DrawBezier(const GfxPen& pen, float x1, float y1, float x2, float y2, float x3,
                             float y3, float x4, float y4) {
  return GDIP_OK(GdipDrawBezier, Handle(), pen.Handle(), x1, y1, x2, y2, x3, y3, x4, y4);
}
bool GfxGraphics::DrawBezierI(const GfxPen& pen, int x1, int y1, int x2, int y2, int x3, int y3,
                              int x4, int y4) {
  return GDIP_OK(GdipDrawBezierI, Handle(), pen.Handle(), x1, y1, x2, y2, x3, y3, x4, y4);
}
// Each further curve starts at the previous end, so the count must be 3 * n + 1: 7 points draw 2
// curves, 6 are refused.
bool GfxGraphics::DrawBeziers(const GfxPen& pen, std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipDrawBeziers, Handle(), pen.Handle(), points.data(), CountOf(points));
}
bool GfxGraphics::DrawBeziersI(const GfxPen& pen, std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipDrawBeziersI, Handle(), pen.Handle(), points.data(), CountOf(points));
}
// The pen runs along the edge, so a 1-pixel pen and width 10 cover 11 pixel columns where a fill
// covers 10. Pass one less to stay inside the filled area.
bool GfxGraphics::DrawRectangle(const GfxPen& pen, float x, float y, float width, float height) {
  return GDIP_OK(GdipDrawRectangle, Handle(), pen.Handle(), x, y, width, height);
}
bool GfxGraphics::DrawRectangleI(const GfxPen& pen, int x, int y, int width, int height) {
  return GDIP_OK(GdipDrawRectangleI, Handle(), pen.Handle(), x, y, width, height);
}
bool GfxGraphics::DrawRectangles(const GfxPen& pen, std::span<const Gdiplus::RectF> rects) {
  return GDIP_OK(GdipDrawRectangles, Handle(), pen.Handle(), rects.data(), CountOf(rects));
}
bool GfxGraphics::DrawRectanglesI(const GfxPen& pen, std::span<const Gdiplus::Rect> rects) {
  return GDIP_OK(GdipDrawRectanglesI, Handle(), pen.Handle(), rects.data(), CountOf(rects));
}
// The rectangle is the ellipse's bounding box: a circle of radius 5 about (20, 20) is passed as
// 15, 15, 10, 10.
bool GfxGraphics::DrawEllipse(const GfxPen& pen, float x, float y, float width, float height) {
  return GDIP_OK(GdipDrawEllipse, Handle(), pen.Handle(), x, y, width, height);
}
bool GfxGraphics::DrawEllipseI(const GfxPen& pen, int x, int y, int width, int height) {
  return GDIP_OK(GdipDrawEllipseI, Handle(), pen.Handle(), x, y, width, height);
}
// Unlike the arc, this outline includes the two lines from the curve's ends to the box's centre.
bool GfxGraphics::DrawPie(const GfxPen& pen, float x, float y, float width, float height,
                          float startAngle, float sweepAngle) {
  return GDIP_OK(GdipDrawPie, Handle(), pen.Handle(), x, y, width, height, startAngle,
                 sweepAngle);
}
bool GfxGraphics::DrawPieI(const GfxPen& pen, int x, int y, int width, int height,
                           float startAngle, float sweepAngle) {
  return GDIP_OK(GdipDrawPieI, Handle(), pen.Handle(), x, y, width, height, startAngle,
                 sweepAngle);
}
// Joins the last point to the first by itself, so the first point need not be repeated at the end.
bool GfxGraphics::DrawPolygon(const GfxPen& pen, std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipDrawPolygon, Handle(), pen.Handle(), points.data(), CountOf(points));
}
bool GfxGraphics::DrawPolygonI(const GfxPen& pen, std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipDrawPolygonI, Handle(), pen.Handle(), points.data(), CountOf(points));
}
bool GfxGraphics::DrawPath(const GfxPen& pen, const GfxPath& path) {
  return GDIP_OK(GdipDrawPath, Handle(), pen.Handle(), path.Handle());
}
// A cardinal spline through the points, with GDI+'s default tension of 0.5; DrawCurve2 lets the
// caller set it.
bool GfxGraphics::DrawCurve(const GfxPen& pen, std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipDrawCurve, Handle(), pen.Handle(), points.data(), CountOf(points));
}
bool GfxGraphics::DrawCurveI(const GfxPen& pen, std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipDrawCurveI, Handle(), pen.Handle(), points.data(), CountOf(points));
}
// Tension 0 gives straight segments between the points, and larger values round the curve more
// strongly.
bool GfxGraphics::DrawCurve2(const GfxPen& pen, std::span<const Gdiplus::PointF> points,
                             float tension) {
  return GDIP_OK(GdipDrawCurve2, Handle(), pen.Handle(), points.data(), CountOf(points), tension);
}
bool GfxGraphics::DrawCurve2I(const GfxPen& pen, std::span<const Gdiplus::Point> points,
                              float tension) {
  return GDIP_OK(GdipDrawCurve2I, Handle(), pen.Handle(), points.data(), CountOf(points),
                 tension);
}
// `offset` is the index of the start point and `segments` the number of pieces, so their sum must
// stay below the point count. With 5 points, offset 1 and segments 2 the curve runs from points[1]
// to points[3]; the outer points still shape its ends.
bool GfxGraphics::DrawCurve3(const GfxPen& pen, std::span<const Gdiplus::PointF> points,
                             int offset, int segments, float tension) {
  return GDIP_OK(GdipDrawCurve3, Handle(), pen.Handle(), points.data(), CountOf(points), offset,
                 segments, tension);
}
bool GfxGraphics::DrawCurve3I(const GfxPen& pen, std::span<const Gdiplus::Point> points,
                              int offset, int segments, float tension) {
  return GDIP_OK(GdipDrawCurve3I, Handle(), pen.Handle(), points.data(), CountOf(points), offset,
                 segments, tension);
}
// The spline runs on from the last point to the first, which takes at least three points.
bool GfxGraphics::DrawClosedCurve(const GfxPen& pen, std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipDrawClosedCurve, Handle(), pen.Handle(), points.data(), CountOf(points));
}
bool GfxGraphics::DrawClosedCurveI(const GfxPen& pen, std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipDrawClosedCurveI, Handle(), pen.Handle(), points.data(), CountOf(points));
}
bool GfxGraphics::DrawClosedCurve2(const GfxPen& pen, std::span<const Gdiplus::PointF> points,
                                   float tension) {
  return GDIP_OK(GdipDrawClosedCurve2, Handle(), pen.Handle(), points.data(), CountOf(points),
                 tension);
}
bool GfxGraphics::DrawClosedCurve2I(const GfxPen& pen, std::span<const Gdiplus::Point> points,
                                    float tension) {
  return GDIP_OK(GdipDrawClosedCurve2I, Handle(), pen.Handle(), points.data(), CountOf(points),
                 tension);
}

// Fills without an outline: with no transform, width 10 from x = 0 covers columns 0 to 9, so
// rectangles that share an edge meet without overlapping.
bool GfxGraphics::FillRectangle(const GfxBrush& brush, float x, float y, float width,
                                float height) {
  return GDIP_OK(GdipFillRectangle, Handle(), brush.Handle(), x, y, width, height);
}
// Unpacks the rectangle and forwards, so both forms run the same flat call.
bool GfxGraphics::FillRectangle(const GfxBrush& brush, const Gdiplus::RectF& rect) {
  return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}
bool GfxGraphics::FillRectangleI(const GfxBrush& brush, int x, int y, int width, int height) {
  return GDIP_OK(GdipFillRectangleI, Handle(), brush.Handle(), x, y, width, height);
}
bool GfxGraphics::FillRectangles(const GfxBrush& brush, std::span<const Gdiplus::RectF> rects) {
  return GDIP_OK(GdipFillRectangles, Handle(), brush.Handle(), rects.data(), CountOf(rects));
}
bool GfxGraphics::FillRectanglesI(const GfxBrush& brush, std::span<const Gdiplus::Rect> rects) {
  return GDIP_OK(GdipFillRectanglesI, Handle(), brush.Handle(), rects.data(), CountOf(rects));
}
// `mode` matters when the outline crosses itself: in a five-pointed star drawn in one stroke,
// alternate leaves the middle empty and winding fills it. An open outline is closed for filling.
bool GfxGraphics::FillPolygon(const GfxBrush& brush, std::span<const Gdiplus::PointF> points,
                              Gdiplus::FillMode mode) {
  return GDIP_OK(GdipFillPolygon, Handle(), brush.Handle(), points.data(), CountOf(points), mode);
}
bool GfxGraphics::FillPolygonI(const GfxBrush& brush, std::span<const Gdiplus::Point> points,
                               Gdiplus::FillMode mode) {
  return GDIP_OK(GdipFillPolygonI, Handle(), brush.Handle(), points.data(), CountOf(points),
                 mode);
}
bool GfxGraphics::FillEllipse(const GfxBrush& brush, float x, float y, float width,
                              float height) {
  return GDIP_OK(GdipFillEllipse, Handle(), brush.Handle(), x, y, width, height);
}
bool GfxGraphics::FillEllipseI(const GfxBrush& brush, int x, int y, int width, int height) {
  return GDIP_OK(GdipFillEllipseI, Handle(), brush.Handle(), x, y, width, height);
}
// Fills the wedge between the arc and the two radii, with angles as for DrawPie; a sweep of 360
// gives the whole ellipse.
bool GfxGraphics::FillPie(const GfxBrush& brush, float x, float y, float width, float height,
                          float startAngle, float sweepAngle) {
  return GDIP_OK(GdipFillPie, Handle(), brush.Handle(), x, y, width, height, startAngle,
                 sweepAngle);
}
bool GfxGraphics::FillPieI(const GfxBrush& brush, int x, int y, int width, int height,
                           float startAngle, float sweepAngle) {
  return GDIP_OK(GdipFillPieI, Handle(), brush.Handle(), x, y, width, height, startAngle,
                 sweepAngle);
}
// No fill mode is passed: the one stored in the path decides which enclosed parts are filled.
bool GfxGraphics::FillPath(const GfxBrush& brush, const GfxPath& path) {
  return GDIP_OK(GdipFillPath, Handle(), brush.Handle(), path.Handle());
}
// Neither tension nor mode is passed, so GDI+ uses 0.5 and alternate filling; FillClosedCurve2
// takes both.
bool GfxGraphics::FillClosedCurve(const GfxBrush& brush, std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipFillClosedCurve, Handle(), brush.Handle(), points.data(), CountOf(points));
}
bool GfxGraphics::FillClosedCurveI(const GfxBrush& brush, std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipFillClosedCurveI, Handle(), brush.Handle(), points.data(), CountOf(points));
}
bool GfxGraphics::FillClosedCurve2(const GfxBrush& brush, std::span<const Gdiplus::PointF> points,
                                   float tension, Gdiplus::FillMode mode) {
  return GDIP_OK(GdipFillClosedCurve2, Handle(), brush.Handle(), points.data(), CountOf(points),
                 tension, mode);
}
bool GfxGraphics::FillClosedCurve2I(const GfxBrush& brush, std::span<const Gdiplus::Point> points,
                                    float tension, Gdiplus::FillMode mode) {
  return GDIP_OK(GdipFillClosedCurve2I, Handle(), brush.Handle(), points.data(), CountOf(points),
                 tension, mode);
}
bool GfxGraphics::FillRegion(const GfxBrush& brush, const GfxRegion& region) {
  return GDIP_OK(GdipFillRegion, Handle(), brush.Handle(), region.Handle());
}

// The wide temporary lives until this statement ends, which covers the whole nested call.
bool GfxGraphics::DrawString(std::string_view text, const GfxFont& font, const GfxBrush& brush,
                             const Gdiplus::RectF& layout, const GfxStringFormat* format) {
  return DrawString(std::wstring_view(ToWideText(text)), font, brush, layout, format);
}

// The length goes along with the text, so the view needs no terminator. `layout` sets the origin
// and the wrapping box; a width or height of 0 leaves that direction unlimited.
bool GfxGraphics::DrawString(std::wstring_view text, const GfxFont& font, const GfxBrush& brush,
                             const Gdiplus::RectF& layout, const GfxStringFormat* format) {
  return GDIP_OK(GdipDrawString, Handle(), text.data(), CountOf(text), font.Handle(), &layout,
                 HandleOf(format), brush.Handle());
}

Gdiplus::RectF GfxGraphics::MeasureString(std::string_view text, const GfxFont& font,
                                          const Gdiplus::RectF& layout,
                                          const GfxStringFormat* format) const {
  return MeasureString(std::wstring_view(ToWideText(text)), font, layout, format);
}

// Use the font, layout and format of the later draw, since wrapping and trimming change the
// result. The default format pads the box a little, so measured pieces add up to more than the
// whole.
Gdiplus::RectF GfxGraphics::MeasureString(std::wstring_view text, const GfxFont& font,
                                          const Gdiplus::RectF& layout,
                                          const GfxStringFormat* format) const {
  Gdiplus::RectF bounds;
  // The two null outputs would receive the characters fitted and lines filled, which are not asked
  // for; a failed call gives an all-zero rectangle.
  if (!GDIP_OK(GdipMeasureString, Handle(), text.data(), CountOf(text), font.Handle(), &layout,
               HandleOf(format), &bounds, nullptr, nullptr)) {
    return {};
  }
  return bounds;
}

std::vector<GfxRegion> GfxGraphics::MeasureCharacterRanges(std::string_view text,
                                                           const GfxFont& font,
                                                           const Gdiplus::RectF& layout,
                                                           const GfxStringFormat& format) const {
  // The ranges must be set on the format beforehand; a format without them yields an empty result.
  const int count = format.GetMeasurableCharacterRangeCount();
  if (count <= 0) return {};
  std::vector<GfxRegion> regions(static_cast<std::size_t>(count));
  std::vector<Gdiplus::GpRegion*> natives;
  for (GfxRegion& region : regions) {
    // GDI+ fills existing regions and makes none itself, so each needs a live handle before the
    // call. `natives` only borrows them; the wrappers keep ownership.
    if (!region.Create()) return {};
    natives.push_back(region.Handle());
  }
  // Range positions count UTF-16 units of this converted text, not bytes of `text`: a character of
  // several bytes can be a single unit.
  const std::wstring wide = ToWideText(text);
  if (!GDIP_OK(GdipMeasureCharacterRanges, Handle(), wide.c_str(), CountOf(wide), font.Handle(),
               layout, format.Handle(), count, natives.data())) {
    return {};
  }
  // regions[i] belongs to the i-th range set on the format; the failures above give an empty
  // vector, never a partial one.
  return regions;
}

bool GfxGraphics::DrawDriverString(std::string_view text, const GfxFont& font,
                                   const GfxBrush& brush,
                                   std::span<const Gdiplus::PointF> positions, int flags,
                                   const GfxMatrix* matrix) {
  return DrawDriverString(std::wstring_view(ToWideText(text)), font, brush, positions, flags,
                          matrix);
}

// Draws at explicit places, without the wrapping or format of DrawString; a position lies on the
// baseline, not at a top left corner. `flags` also tells GDI+ whether the text holds characters or
// glyph indices.
bool GfxGraphics::DrawDriverString(std::wstring_view text, const GfxFont& font,
                                   const GfxBrush& brush,
                                   std::span<const Gdiplus::PointF> positions, int flags,
                                   const GfxMatrix* matrix) {
  // One position per character, unless GDI+ is told to advance by itself.
  const bool onePosition = (flags & Gdiplus::DriverStringOptionsRealizedAdvance) != 0;
  // GDI+ gets no length for the positions, so a short span would be read past its end. Five UTF-16
  // units need five positions, or one with realized advance; empty text needs none unless that
  // flag is set.
  if (positions.size() < (onePosition ? std::size_t{1} : text.size())) {
    return gfx_detail::Refuse();
  }
  // The cast below depends on both types having the same width.
  static_assert(sizeof(wchar_t) == sizeof(UINT16));
  return GDIP_OK(GdipDrawDriverString, Handle(), reinterpret_cast<const UINT16*>(text.data()),
                 CountOf(text), font.Handle(), brush.Handle(), positions.data(), flags,
                 HandleOf(matrix));
}

// The picture keeps its physical size: a 100-pixel-wide image of 96 dpi covers 200 pixels on a 192
// dpi surface. DrawImageRect sets the size outright.
bool GfxGraphics::DrawImage(const GfxImage& image, float x, float y) {
  return GDIP_OK(GdipDrawImage, Handle(), image.Handle(), x, y);
}
bool GfxGraphics::DrawImageI(const GfxImage& image, int x, int y) {
  return GDIP_OK(GdipDrawImageI, Handle(), image.Handle(), x, y);
}
bool GfxGraphics::DrawImageRect(const GfxImage& image, float x, float y, float width,
                                float height) {
  return GDIP_OK(GdipDrawImageRect, Handle(), image.Handle(), x, y, width, height);
}
bool GfxGraphics::DrawImageRectI(const GfxImage& image, int x, int y, int width, int height) {
  return GDIP_OK(GdipDrawImageRectI, Handle(), image.Handle(), x, y, width, height);
}

bool GfxGraphics::DrawImageStretched(const GfxImage& image, float x, float y, float width,
                                     float height, Gdiplus::Unit sourceUnit) {
  // The source is read now, so a replaced picture is still mapped whole.
  const auto sourceWidth = static_cast<float>(image.GetWidth());
  const auto sourceHeight = static_cast<float>(image.GetHeight());
  // A 200 by 100 image drawn into 50 by 50 gets the source rectangle 0, 0, 200, 100, and GDI+
  // reads those numbers in `sourceUnit`.
  return GDIP_OK(GdipDrawImageRectRect, Handle(), image.Handle(), x, y, width, height, 0.0f, 0.0f,
                 sourceWidth, sourceHeight, sourceUnit, nullptr, nullptr, nullptr);
}

// Scales the `source` part to `destination`: 20 by 20 onto 60 by 40 stretches three times across
// and twice down. The trailing nulls mean no image attributes and no abort callback.
bool GfxGraphics::DrawImageRectRect(const GfxImage& image, const Gdiplus::RectF& destination,
                                    const Gdiplus::RectF& source, Gdiplus::Unit sourceUnit) {
  return GDIP_OK(GdipDrawImageRectRect, Handle(), image.Handle(), destination.X, destination.Y,
                 destination.Width, destination.Height, source.X, source.Y, source.Width,
                 source.Height, sourceUnit, nullptr, nullptr, nullptr);
}
bool GfxGraphics::DrawImageRectRectI(const GfxImage& image, const Gdiplus::Rect& destination,
                                     const Gdiplus::Rect& source, Gdiplus::Unit sourceUnit) {
  return GDIP_OK(GdipDrawImageRectRectI, Handle(), image.Handle(), destination.X, destination.Y,
                 destination.Width, destination.Height, source.X, source.Y, source.Width,
                 source.Height, sourceUnit, nullptr, nullptr, nullptr);
}
// Three points place the upper left, upper right and lower left corners, and GDI+ derives the
// fourth: (0, 0), (10, 0) and (0, 20) put the lower right at (10, 20). Other arrangements turn,
// shear or mirror the image.
bool GfxGraphics::DrawImagePoints(const GfxImage& image, std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipDrawImagePoints, Handle(), image.Handle(), points.data(), CountOf(points));
}
bool GfxGraphics::DrawImagePointsI(const GfxImage& image, std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipDrawImagePointsI, Handle(), image.Handle(), points.data(), CountOf(points));
}
// Only a position is given, so the chosen part is scaled by resolution as in DrawImage, not fitted
// to a box.
bool GfxGraphics::DrawImagePointRect(const GfxImage& image, float x, float y,
                                     const Gdiplus::RectF& source, Gdiplus::Unit sourceUnit) {
  return GDIP_OK(GdipDrawImagePointRect, Handle(), image.Handle(), x, y, source.X, source.Y,
                 source.Width, source.Height, sourceUnit);
}
bool GfxGraphics::DrawImagePointRectI(const GfxImage& image, int x, int y,
                                      const Gdiplus::Rect& source, Gdiplus::Unit sourceUnit) {
  return GDIP_OK(GdipDrawImagePointRectI, Handle(), image.Handle(), x, y, source.X, source.Y,
                 source.Width, source.Height, sourceUnit);
}
// `source` picks the part and the three corner points place it, so a piece of a picture can be
// turned or sheared in one call.
bool GfxGraphics::DrawImagePointsRect(const GfxImage& image,
                                      std::span<const Gdiplus::PointF> points,
                                      const Gdiplus::RectF& source, Gdiplus::Unit sourceUnit) {
  return GDIP_OK(GdipDrawImagePointsRect, Handle(), image.Handle(), points.data(),
                 CountOf(points), source.X, source.Y, source.Width, source.Height, sourceUnit,
                 nullptr, nullptr, nullptr);
}
bool GfxGraphics::DrawImagePointsRectI(const GfxImage& image,
                                       std::span<const Gdiplus::Point> points,
                                       const Gdiplus::Rect& source, Gdiplus::Unit sourceUnit) {
  return GDIP_OK(GdipDrawImagePointsRectI, Handle(), image.Handle(), points.data(),
                 CountOf(points), source.X, source.Y, source.Width, source.Height, sourceUnit,
                 nullptr, nullptr, nullptr);
}
// The bare handle is only drawn here and stays with the caller. A cached bitmap is tied to the
// device format it was made for, so after a display change the call can fail until it is made
// again.
bool GfxGraphics::DrawCachedBitmap(Gdiplus::GpCachedBitmap* cached, int x, int y) {
  return GDIP_OK(GdipDrawCachedBitmap, Handle(), cached, x, y);
}

}  // namespace norvak
