#pragma once
// The colour a picture looks like from afar: the mean of random samples.
#include <cstdint>
#include <functional>
#include <random>

namespace norvak {

inline constexpr int kAverageSamples = 2000;

// Mean red, green and blue of `samples` pixels picked uniformly; `pixelAt`
// answers a COLORREF (0x00BBGGRR). 0 for an empty picture.
std::uint32_t AverageColour(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixelAt,
                            std::mt19937& random, int samples = kAverageSamples);

}  // namespace norvak
