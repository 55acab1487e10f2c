#pragma once

namespace norvak {

// What a rounded outline is built into: a drawing path, or a recorder in tests.
class ArcPathSink {
 public:
  virtual bool AddArc(float x, float y, float width, float height, float startAngle,
                      float sweepAngle) = 0;
  virtual bool CloseFigure() = 0;

 protected:
  ~ArcPathSink() = default;
};

// Adds a closed rounded rectangle of corner diameter r (clamped to 1..100) as
// four arcs, clockwise from the top right. The bottom-right arc is one pixel
// larger and one pixel further in, so a 1-pixel pen closes that corner
// without a gap. True when every step succeeded.
bool RoundRectPath(ArcPathSink& path, float x, float y, float width, float height, float r);

}  // namespace norvak
