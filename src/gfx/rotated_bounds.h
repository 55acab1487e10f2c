#pragma once

namespace norvak {

struct RotatedSize {
  float width = 0;
  float height = 0;
};

// The size a w × h picture needs when turned by angleDegrees about its centre,
// measured between the centres of the corner pixels (so an unturned w × h
// picture gives (w − 1) × (h − 1)).
RotatedSize RotatedBoundingSize(float width, float height, float angleDegrees);

}  // namespace norvak
