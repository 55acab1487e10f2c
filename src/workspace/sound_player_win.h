#pragma once
#include "workspace/sound_player.h"

namespace norvak {

// Plays WAV data asynchronously; keeps the bytes alive while they play.
class WinSoundPlayer : public SoundPlayer {
 public:
  ~WinSoundPlayer() override;
  void Play(std::vector<std::uint8_t> soundData) override;
  void Stop() override;

 private:
  std::vector<std::uint8_t> playing_;
};

}  // namespace norvak
