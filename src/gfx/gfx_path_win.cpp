#include "gfx/gfx_path_win.h"

#include "gfx/gfx_font_win.h"
#include "gfx/gfx_graphics_win.h"
#include "gfx/gfx_matrix_win.h"
#include "gfx/gfx_pen_win.h"
#include "gfx/gfx_string_format_win.h"
#include "web/wide_text_win.h"

namespace norvak {


bool GfxPath::Create(Gdiplus::FillMode fillMode) {
  Gdiplus::GpPath* created = nullptr;
  return StoreCreated(GDIP_OK(GdipCreatePath, fillMode, &created), created);
}

bool GfxPath::Create(std::span<const Gdiplus::PointF> points, std::span<const std::uint8_t> types,
                     Gdiplus::FillMode fillMode) {
  Gdiplus::GpPath* created = nullptr;
  // Each point needs its own type byte, so the shorter list sets the count: 5 points with 3 types
  // make a path of 3 points, and the unmatched tail is dropped.
  const INT count = static_cast<INT>(std::min(points.size(), types.size()));
  return StoreCreated(
      GDIP_OK(GdipCreatePath2, points.data(), types.data(), count, fillMode, &created), created);
}

bool GfxPath::CreateI(std::span<const Gdiplus::Point> points, std::span<const std::uint8_t> types,
                      Gdiplus::FillMode fillMode) {
  Gdiplus::GpPath* created = nullptr;
  const INT count = static_cast<INT>(std::min(points.size(), types.size()));
  return StoreCreated(
      GDIP_OK(GdipCreatePath2I, points.data(), types.data(), count, fillMode, &created), created);
}

// The target's old path is freed only after the copy exists. If cloning fails, the target ends up
// empty and does not keep its old path.
bool GfxPath::Clone(GfxPath& target) const {
  Gdiplus::GpPath* created = nullptr;
  return StoreCreatedIn(target, GDIP_OK(GdipClonePath, Handle(), &created), created);
}

bool GfxPath::Reset() { return GDIP_OK(GdipResetPath, Handle()); }

Gdiplus::FillMode GfxPath::GetFillMode() const {
  // Alternate is also what a failed read returns.
  Gdiplus::FillMode mode = Gdiplus::FillModeAlternate;
  GDIP_OK(GdipGetPathFillMode, Handle(), &mode);
  return mode;
}

// Matters where figures overlap: alternate leaves an area covered twice unfilled, while winding
// can fill it.
bool GfxPath::SetFillMode(Gdiplus::FillMode fillMode) {
  return GDIP_OK(GdipSetPathFillMode, Handle(), fillMode);
}

int GfxPath::GetPointCount() const {
  INT count = 0;
  GDIP_OK(GdipGetPointCount, Handle(), &count);
  return count;
}

// Sizes the buffer from GetPointCount, so an empty path or a failed count returns early without
// asking GDI+ for points. Entry i here belongs to entry i of GetTypes, as long as the path is not
// changed between the two calls.
std::vector<Gdiplus::PointF> GfxPath::GetPoints() const {
  std::vector<Gdiplus::PointF> points(static_cast<std::size_t>(GetPointCount()));
  if (points.empty() || !GDIP_OK(GdipGetPathPoints, Handle(), points.data(), CountOf(points))) {
    return {};
  }
  return points;
}

std::vector<Gdiplus::Point> GfxPath::GetPointsI() const {
  std::vector<Gdiplus::Point> points(static_cast<std::size_t>(GetPointCount()));
  if (points.empty() || !GDIP_OK(GdipGetPathPointsI, Handle(), points.data(), CountOf(points))) {
    return {};
  }
  return points;
}

// Each byte holds a point's kind in its low bits (0 start, 1 line, 3 Bezier) plus flags; 0x80
// marks the last point of a closed figure, so a closing line end reads 0x81.
std::vector<std::uint8_t> GfxPath::GetTypes() const {
  std::vector<std::uint8_t> types(static_cast<std::size_t>(GetPointCount()));
  if (types.empty() || !GDIP_OK(GdipGetPathTypes, Handle(), types.data(), CountOf(types))) {
    return {};
  }
  return types;
}

Gdiplus::PointF GfxPath::GetLastPoint() const {
  // Stays at (0, 0) if the call fails, which a path ending at the origin would give too.
  Gdiplus::PointF point;
  GDIP_OK(GdipGetPathLastPoint, Handle(), &point);
  return point;
}

// Begins a new figure and leaves the current one open. Without it, the next open segment is joined
// to the last point by a straight line.
bool GfxPath::StartFigure() { return GDIP_OK(GdipStartPathFigure, Handle()); }
// Closes the current figure with a line back to its start; the next segment then begins a new
// figure.
bool GfxPath::CloseFigure() { return GDIP_OK(GdipClosePathFigure, Handle()); }
bool GfxPath::CloseAllFigures() { return GDIP_OK(GdipClosePathFigures, Handle()); }
// Markers split a path into sections; they draw nothing and add no points.
bool GfxPath::SetMarker() { return GDIP_OK(GdipSetPathMarker, Handle()); }
bool GfxPath::ClearMarkers() { return GDIP_OK(GdipClearPathMarkers, Handle()); }
bool GfxPath::Reverse() { return GDIP_OK(GdipReversePath, Handle()); }

bool GfxPath::AddLine(float x1, float y1, float x2, float y2) {
  return GDIP_OK(GdipAddPathLine, Handle(), x1, y1, x2, y2);
}
bool GfxPath::AddLineI(int x1, int y1, int x2, int y2) {
  return GDIP_OK(GdipAddPathLineI, Handle(), x1, y1, x2, y2);
}
// Joins consecutive points, so 4 points give 3 lines; the last is not linked back to the first.
bool GfxPath::AddLines(std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipAddPathLine2, Handle(), points.data(), CountOf(points));
}
bool GfxPath::AddLinesI(std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipAddPathLine2I, Handle(), points.data(), CountOf(points));
}
// The arc is cut from the ellipse inside the box, with angles in degrees clockwise from the x
// axis. AddArc(0, 0, 20, 20, 0, 90) runs from (20, 10) to (10, 20).
bool GfxPath::AddArc(float x, float y, float width, float height, float startAngle,
                     float sweepAngle) {
  return GDIP_OK(GdipAddPathArc, Handle(), x, y, width, height, startAngle, sweepAngle);
}
bool GfxPath::AddArcI(int x, int y, int width, int height, float startAngle, float sweepAngle) {
  return GDIP_OK(GdipAddPathArcI, Handle(), x, y, width, height, startAngle, sweepAngle);
}
// The first and last pairs are the ends; the two between are control points that the curve usually
// does not touch.
bool GfxPath::AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                        float y4) {
  return GDIP_OK(GdipAddPathBezier, Handle(), x1, y1, x2, y2, x3, y3, x4, y4);
}
bool GfxPath::AddBezierI(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  return GDIP_OK(GdipAddPathBezierI, Handle(), x1, y1, x2, y2, x3, y3, x4, y4);
}
// Each curve starts where the one before ended, so the count must be 3n + 1: 4 points for one
// curve, 7 for two.
bool GfxPath::AddBeziers(std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipAddPathBeziers, Handle(), points.data(), CountOf(points));
}
bool GfxPath::AddBeziersI(std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipAddPathBeziersI, Handle(), points.data(), CountOf(points));
}
// A spline through all the given points, with the default tension of GDI+.
bool GfxPath::AddCurve(std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipAddPathCurve, Handle(), points.data(), CountOf(points));
}
bool GfxPath::AddCurveI(std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipAddPathCurveI, Handle(), points.data(), CountOf(points));
}
// Tension sets how tightly the curve bends: 0 gives straight lines between the points, and larger
// values give rounder curves.
bool GfxPath::AddCurve2(std::span<const Gdiplus::PointF> points, float tension) {
  return GDIP_OK(GdipAddPathCurve2, Handle(), points.data(), CountOf(points), tension);
}
bool GfxPath::AddCurve2I(std::span<const Gdiplus::Point> points, float tension) {
  return GDIP_OK(GdipAddPathCurve2I, Handle(), points.data(), CountOf(points), tension);
}
// Adds just part of the spline, while the points outside that part still shape its ends. With 6
// points, offset 1 and 3 segments, the curve runs from points[1] to points[4]; offset plus
// segments must not go beyond the last index.
bool GfxPath::AddCurve3(std::span<const Gdiplus::PointF> points, int offset, int segments,
                        float tension) {
  return GDIP_OK(GdipAddPathCurve3, Handle(), points.data(), CountOf(points), offset, segments,
                 tension);
}
bool GfxPath::AddCurve3I(std::span<const Gdiplus::Point> points, int offset, int segments,
                         float tension) {
  return GDIP_OK(GdipAddPathCurve3I, Handle(), points.data(), CountOf(points), offset, segments,
                 tension);
}
// Also curves from the last point back to the first, so the first need not be repeated.
bool GfxPath::AddClosedCurve(std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipAddPathClosedCurve, Handle(), points.data(), CountOf(points));
}
bool GfxPath::AddClosedCurveI(std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipAddPathClosedCurveI, Handle(), points.data(), CountOf(points));
}
bool GfxPath::AddClosedCurve2(std::span<const Gdiplus::PointF> points, float tension) {
  return GDIP_OK(GdipAddPathClosedCurve2, Handle(), points.data(), CountOf(points), tension);
}
bool GfxPath::AddClosedCurve2I(std::span<const Gdiplus::Point> points, float tension) {
  return GDIP_OK(GdipAddPathClosedCurve2I, Handle(), points.data(), CountOf(points), tension);
}
// Added as a closed figure of its own, not joined to the segment before it.
bool GfxPath::AddRectangle(float x, float y, float width, float height) {
  return GDIP_OK(GdipAddPathRectangle, Handle(), x, y, width, height);
}
bool GfxPath::AddRectangleI(int x, int y, int width, int height) {
  return GDIP_OK(GdipAddPathRectangleI, Handle(), x, y, width, height);
}
bool GfxPath::AddRectangles(std::span<const Gdiplus::RectF> rects) {
  return GDIP_OK(GdipAddPathRectangles, Handle(), rects.data(), CountOf(rects));
}
bool GfxPath::AddRectanglesI(std::span<const Gdiplus::Rect> rects) {
  return GDIP_OK(GdipAddPathRectanglesI, Handle(), rects.data(), CountOf(rects));
}
bool GfxPath::AddEllipse(float x, float y, float width, float height) {
  return GDIP_OK(GdipAddPathEllipse, Handle(), x, y, width, height);
}
bool GfxPath::AddEllipseI(int x, int y, int width, int height) {
  return GDIP_OK(GdipAddPathEllipseI, Handle(), x, y, width, height);
}
// The arc of AddArc plus two straight edges to the ellipse's centre, closed as one figure.
bool GfxPath::AddPie(float x, float y, float width, float height, float startAngle,
                     float sweepAngle) {
  return GDIP_OK(GdipAddPathPie, Handle(), x, y, width, height, startAngle, sweepAngle);
}
bool GfxPath::AddPieI(int x, int y, int width, int height, float startAngle, float sweepAngle) {
  return GDIP_OK(GdipAddPathPieI, Handle(), x, y, width, height, startAngle, sweepAngle);
}
// Closes itself: three points are enough for a triangle.
bool GfxPath::AddPolygon(std::span<const Gdiplus::PointF> points) {
  return GDIP_OK(GdipAddPathPolygon, Handle(), points.data(), CountOf(points));
}
bool GfxPath::AddPolygonI(std::span<const Gdiplus::Point> points) {
  return GDIP_OK(GdipAddPathPolygonI, Handle(), points.data(), CountOf(points));
}
// With `connect` set, the first figure of `other` continues the last figure here, which works only
// if both are open; otherwise it stays separate.
bool GfxPath::AddPath(const GfxPath& other, bool connect) {
  return GDIP_OK(GdipAddPathPath, Handle(), other.Handle(), connect ? TRUE : FALSE);
}

bool GfxPath::AddString(std::string_view text, const GfxFontFamily& family, int style,
                        float emSize, const Gdiplus::RectF& layout,
                        const GfxStringFormat* format) {
  // The converted text is a temporary that lives until the whole call returns, so the view into it
  // stays valid. The explicit view type also picks the wide overload and not this one again.
  return AddString(std::wstring_view(ToWideText(text)), family, style, emSize, layout, format);
}

bool GfxPath::AddString(std::wstring_view text, const GfxFontFamily& family, int style,
                        float emSize, const Gdiplus::RectF& layout,
                        const GfxStringFormat* format) {
  // The length is passed explicitly, so the text is not cut at an embedded null. `emSize` is in
  // the path's own units, not in points.
  const std::wstring wide(text);
  return GDIP_OK(GdipAddPathString, Handle(), wide.c_str(), static_cast<INT>(wide.size()),
                 family.Handle(), style, emSize, &layout, HandleOf(format));
}

bool GfxPath::AddStringI(std::string_view text, const GfxFontFamily& family, int style,
                         float emSize, const Gdiplus::Rect& layout,
                         const GfxStringFormat* format) {
  // Converts once into a local that outlives the call; there is no wide integer overload to
  // forward to.
  const std::wstring wide = ToWideText(text);
  return GDIP_OK(GdipAddPathStringI, Handle(), wide.c_str(), static_cast<INT>(wide.size()),
                 family.Handle(), style, emSize, &layout, HandleOf(format));
}

bool GfxPath::AddRoundRect(float x, float y, float width, float height, float r) {
  return RoundRectPath(*this, x, y, width, height, r);
}

// Changes the stored points, so calls add up: moving by 5 twice moves the path by 10.
bool GfxPath::Transform(const GfxMatrix& matrix) {
  return GDIP_OK(GdipTransformPath, Handle(), matrix.Handle());
}

// The matrix and pen affect just the measurement, not the path. With a pen the box also makes room
// for the line's width; a failed call gives an empty rectangle.
Gdiplus::RectF GfxPath::GetWorldBounds(const GfxMatrix* matrix, const GfxPen* pen) const {
  Gdiplus::RectF bounds;
  GDIP_OK(GdipGetPathWorldBounds, Handle(), &bounds, HandleOf(matrix), HandleOf(pen));
  return bounds;
}

Gdiplus::Rect GfxPath::GetWorldBoundsI(const GfxMatrix* matrix, const GfxPen* pen) const {
  Gdiplus::Rect bounds;
  GDIP_OK(GdipGetPathWorldBoundsI, Handle(), &bounds, HandleOf(matrix), HandleOf(pen));
  return bounds;
}

// Turns curves into short lines, applying the matrix if one is given. Flatness is the largest
// allowed gap between curve and line, so a smaller value gives more points.
bool GfxPath::Flatten(const GfxMatrix* matrix, float flatness) {
  return GDIP_OK(GdipFlattenPath, Handle(), HandleOf(matrix), flatness);
}

// Replaces the path with the outline of the area the pen would cover, so filling it afterwards
// looks like the stroke.
bool GfxPath::Widen(const GfxPen& pen, const GfxMatrix* matrix, float flatness) {
  return GDIP_OK(GdipWidenPath, Handle(), pen.Handle(), HandleOf(matrix), flatness);
}

bool GfxPath::WindingModeOutline(const GfxMatrix* matrix, float flatness) {
  return GDIP_OK(GdipWindingModeOutline, Handle(), HandleOf(matrix), flatness);
}

// Maps the source rectangle onto the destination corners. Three corners define a parallelogram,
// with the fourth worked out by GDI+; four allow any quadrilateral.
bool GfxPath::Warp(std::span<const Gdiplus::PointF> destination, const Gdiplus::RectF& source,
                   const GfxMatrix* matrix, Gdiplus::WarpMode mode, float flatness) {
  return GDIP_OK(GdipWarpPath, Handle(), HandleOf(matrix), destination.data(),
                 CountOf(destination), source.X, source.Y, source.Width, source.Height, mode,
                 flatness);
}

// Tests the filled interior, so the fill mode counts. False also covers a failed call.
bool GfxPath::IsVisible(float x, float y, const GfxGraphics* graphics) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsVisiblePathPoint, Handle(), x, y, HandleOf(graphics), &result) && result;
}

bool GfxPath::IsVisibleI(int x, int y, const GfxGraphics* graphics) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsVisiblePathPointI, Handle(), x, y, HandleOf(graphics), &result) && result;
}

// Tests the line the pen would draw, not the interior: the middle of a large rectangle is visible
// to IsVisible but not here with a thin pen.
bool GfxPath::IsOutlineVisible(float x, float y, const GfxPen& pen,
                               const GfxGraphics* graphics) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsOutlineVisiblePathPoint, Handle(), x, y, pen.Handle(), HandleOf(graphics),
                 &result) &&
         result;
}

bool GfxPath::IsOutlineVisibleI(int x, int y, const GfxPen& pen,
                                const GfxGraphics* graphics) const {
  BOOL result = FALSE;
  return GDIP_OK(GdipIsOutlineVisiblePathPointI, Handle(), x, y, pen.Handle(),
                 HandleOf(graphics), &result) &&
         result;
}

}  // namespace norvak
