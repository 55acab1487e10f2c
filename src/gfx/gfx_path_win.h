/*
 * Wraps a GDI+ path: outlines are gathered figure by figure, then reshaped, measured or hit
 * tested. The Add calls extend the path, StartFigure and CloseFigure decide where one figure ends
 * and the next begins, and calls such as Transform, Flatten and Widen rewrite the stored points in
 * place. Create, or a Clone into this object from another path, supplies the GpPath that the other
 * calls work on. Calls that change the path report success as a bool, while the queries return
 * plain values with no separate sign of failure.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "gfx/gfx_deleters_win.h"
#include "gfx/gfx_object_win.h"
#include "gfx/round_rect_path.h"

namespace norvak {

class GfxFontFamily;
class GfxGraphics;
class GfxMatrix;
class GfxPen;
class GfxStringFormat;

// A figure list (GpPath) to fill, stroke or clip with.
class GfxPath : public GfxObject<Gdiplus::GpPath, gfx_detail::DeletePath>, public ArcPathSink {
 public:
  GfxPath() = default;
  // The declared destructor would suppress the implicit moves, so they are defaulted by hand.
  // Declaring a move also deletes the copies, which leaves Clone as the way to duplicate a path.
  GfxPath(GfxPath&&) noexcept = default;
  GfxPath& operator=(GfxPath&&) noexcept = default;
  ~GfxPath() = default;

  bool Create(Gdiplus::FillMode fillMode = Gdiplus::FillModeAlternate);
  // The spans run in parallel, one type byte per point, telling whether that point starts a
  // figure, ends a line or belongs to a Bezier curve.
  bool Create(std::span<const Gdiplus::PointF> points, std::span<const std::uint8_t> types,
              Gdiplus::FillMode fillMode = Gdiplus::FillModeAlternate);
  bool CreateI(std::span<const Gdiplus::Point> points, std::span<const std::uint8_t> types,
               Gdiplus::FillMode fillMode = Gdiplus::FillModeAlternate);
  bool Clone(GfxPath& target) const;
  bool Reset();

  Gdiplus::FillMode GetFillMode() const;
  bool SetFillMode(Gdiplus::FillMode fillMode);
  int GetPointCount() const;
  std::vector<Gdiplus::PointF> GetPoints() const;
  std::vector<Gdiplus::Point> GetPointsI() const;
  std::vector<std::uint8_t> GetTypes() const;
  Gdiplus::PointF GetLastPoint() const;

  // Begins a new figure without closing the current one, so the next line or arc is not joined to
  // the last point.
  bool StartFigure();
  bool CloseFigure() override;
  bool CloseAllFigures();
  bool SetMarker();
  bool ClearMarkers();
  bool Reverse();

  bool AddLine(float x1, float y1, float x2, float y2);
  bool AddLineI(int x1, int y1, int x2, int y2);
  bool AddLines(std::span<const Gdiplus::PointF> points);
  bool AddLinesI(std::span<const Gdiplus::Point> points);
  // With a figure open, GDI+ joins its last point to the start of the arc by a straight line. Four
  // corner arcs and a CloseFigure therefore make a complete rounded rectangle, and both calls are
  // reachable through ArcPathSink.
  bool AddArc(float x, float y, float width, float height, float startAngle,
              float sweepAngle) override;
  bool AddArcI(int x, int y, int width, int height, float startAngle, float sweepAngle);
  bool AddBezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
  bool AddBezierI(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // Neighbouring curves share an end point, so the count has to be 3n + 1: 4 points give one
  // curve, 7 give two.
  bool AddBeziers(std::span<const Gdiplus::PointF> points);
  bool AddBeziersI(std::span<const Gdiplus::Point> points);
  bool AddCurve(std::span<const Gdiplus::PointF> points);
  bool AddCurveI(std::span<const Gdiplus::Point> points);
  bool AddCurve2(std::span<const Gdiplus::PointF> points, float tension);
  bool AddCurve2I(std::span<const Gdiplus::Point> points, float tension);
  // With five points, offset 1 and segments 2, the curve runs from points[1] to points[3]; the
  // points outside that stretch still shape its tangents.
  bool AddCurve3(std::span<const Gdiplus::PointF> points, int offset, int segments, float tension);
  bool AddCurve3I(std::span<const Gdiplus::Point> points, int offset, int segments, float tension);
  bool AddClosedCurve(std::span<const Gdiplus::PointF> points);
  bool AddClosedCurveI(std::span<const Gdiplus::Point> points);
  bool AddClosedCurve2(std::span<const Gdiplus::PointF> points, float tension);
  bool AddClosedCurve2I(std::span<const Gdiplus::Point> points, float tension);
  bool AddRectangle(float x, float y, float width, float height);
  bool AddRectangleI(int x, int y, int width, int height);
  bool AddRectangles(std::span<const Gdiplus::RectF> rects);
  bool AddRectanglesI(std::span<const Gdiplus::Rect> rects);
  bool AddEllipse(float x, float y, float width, float height);
  bool AddEllipseI(int x, int y, int width, int height);
  bool AddPie(float x, float y, float width, float height, float startAngle, float sweepAngle);
  bool AddPieI(int x, int y, int width, int height, float startAngle, float sweepAngle);
  bool AddPolygon(std::span<const Gdiplus::PointF> points);
  bool AddPolygonI(std::span<const Gdiplus::Point> points);
  bool AddPath(const GfxPath& other, bool connect);
  // Text as outlines; UTF-8 and UTF-16 forms.
  bool AddString(std::string_view text, const GfxFontFamily& family, int style, float emSize,
                 const Gdiplus::RectF& layout, const GfxStringFormat* format = nullptr);
  bool AddString(std::wstring_view text, const GfxFontFamily& family, int style, float emSize,
                 const Gdiplus::RectF& layout, const GfxStringFormat* format = nullptr);
  bool AddStringI(std::string_view text, const GfxFontFamily& family, int style, float emSize,
                  const Gdiplus::Rect& layout, const GfxStringFormat* format = nullptr);
  bool AddRoundRect(float x, float y, float width, float height, float r);

  bool Transform(const GfxMatrix& matrix);
  Gdiplus::RectF GetWorldBounds(const GfxMatrix* matrix = nullptr, const GfxPen* pen = nullptr) const;
  Gdiplus::Rect GetWorldBoundsI(const GfxMatrix* matrix = nullptr, const GfxPen* pen = nullptr) const;
  // Flatness is the largest gap allowed between a curve and the line segments replacing it, so a
  // smaller value adds more points.
  bool Flatten(const GfxMatrix* matrix = nullptr, float flatness = 0.25f);
  bool Widen(const GfxPen& pen, const GfxMatrix* matrix = nullptr, float flatness = 0.25f);
  bool WindingModeOutline(const GfxMatrix* matrix = nullptr, float flatness = 0.25f);
  // Three destination points describe a parallelogram, four a free quadrilateral.
  bool Warp(std::span<const Gdiplus::PointF> destination, const Gdiplus::RectF& source,
            const GfxMatrix* matrix = nullptr,
            Gdiplus::WarpMode mode = Gdiplus::WarpModePerspective, float flatness = 0.25f);
  bool IsVisible(float x, float y, const GfxGraphics* graphics = nullptr) const;
  bool IsVisibleI(int x, int y, const GfxGraphics* graphics = nullptr) const;
  bool IsOutlineVisible(float x, float y, const GfxPen& pen,
                        const GfxGraphics* graphics = nullptr) const;
  bool IsOutlineVisibleI(int x, int y, const GfxPen& pen,
                         const GfxGraphics* graphics = nullptr) const;
};

}  // namespace norvak
