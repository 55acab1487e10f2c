/*
 * Runs RoundRectPath against a sink that records arcs instead of drawing them, so that corner
 * geometry, clamping and failure handling can be checked without a graphics library. A test may
 * choose one arc to fail before the call, then reads the recorded arcs and the count of closes.
 */
#include "gfx/round_rect_path.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace norvak {
namespace {

struct Arc {
  float x, y, width, height, start, sweep;
  bool operator==(const Arc&) const = default;
};

class RecordingPath : public ArcPathSink {
 public:
  bool AddArc(float x, float y, float width, float height, float start, float sweep) override {
    arcs.push_back({x, y, width, height, start, sweep});
    // The arc is stored before the result is decided, so a failing arc still counts in
    // arcs.size().
    return static_cast<int>(arcs.size()) != failingArc;
  }
  bool CloseFigure() override {
    ++closes;
    return true;
  }

  std::vector<Arc> arcs;
  int closes = 0;
  int failingArc = 0;  // 1-based; 0 = none fails
};

TEST(RoundRectPath, AddsFourCornerArcsClockwiseAndCloses) {
  RecordingPath path;
  EXPECT_TRUE(RoundRectPath(path, 10, 20, 100, 50, 8));
  // The bottom right arc is one larger than the others, yet meets the same edges: 101 + 9 and 102
  // + 8 both give 110, and 61 + 9 and 62 + 8 both give 70.
  EXPECT_THAT(path.arcs, testing::ElementsAre(Arc{102, 20, 8, 8, 270, 90},   // top right
                                              Arc{101, 61, 9, 9, 0, 90},     // bottom right
                                              Arc{10, 62, 8, 8, 90, 90},     // bottom left
                                              Arc{10, 20, 8, 8, 180, 90}));  // top left
  EXPECT_EQ(path.closes, 1);
}

TEST(RoundRectPath, ClampsTheDiameter) {
  struct Case {
    float r, used;
  };
  for (const Case c : {Case{0, 1}, Case{-7, 1}, Case{100, 100}, Case{250, 100}}) {
    RecordingPath path;
    RoundRectPath(path, 0, 0, 300, 300, c.r);
    ASSERT_EQ(path.arcs.size(), 4u);
    EXPECT_EQ(path.arcs[0].width, c.used) << c.r;
    EXPECT_EQ(path.arcs[0].x, 300 - c.used) << c.r;
    EXPECT_EQ(path.arcs[1].width, c.used + 1) << c.r;
  }
}

TEST(RoundRectPath, ReportsAFailedStepButStillClosesTheFigure) {
  RecordingPath path;
  path.failingArc = 2;
  EXPECT_FALSE(RoundRectPath(path, 0, 0, 40, 20, 5));
  // Four arcs after a failure at the second mean the later corners are still attempted.
  EXPECT_EQ(path.arcs.size(), 4u);
  EXPECT_EQ(path.closes, 1);
}

}  // namespace
}  // namespace norvak
