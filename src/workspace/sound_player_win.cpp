#include "workspace/sound_player_win.h"

#include <windows.h>
#include <mmsystem.h>

namespace norvak {

WinSoundPlayer::~WinSoundPlayer() { Stop(); }

void WinSoundPlayer::Play(std::vector<std::uint8_t> soundData) {
  Stop();  // the old bytes may be released only after playback stopped
  playing_ = std::move(soundData);
  if (playing_.empty()) return;
  PlaySoundW(reinterpret_cast<LPCWSTR>(playing_.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
}

void WinSoundPlayer::Stop() {
  PlaySoundW(nullptr, nullptr, 0);
  playing_.clear();
}

}  // namespace norvak
