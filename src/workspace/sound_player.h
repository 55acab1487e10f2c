#pragma once
// Plays sound data from memory once, without waiting. Injected so that tests
// can count what would have been played.
#include <cstdint>
#include <vector>

namespace norvak {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void Play(std::vector<std::uint8_t> soundData) = 0;
  virtual void Stop() = 0;
};

}  // namespace norvak
