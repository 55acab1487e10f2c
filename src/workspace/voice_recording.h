#pragma once
// A downloaded voice recording, checked before it is played: the player
// takes no length and reads as far as the chunk sizes inside the file say,
// so only a copy rebuilt from checked parts may reach it.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace norvak {

// A canonical RIFF/WAVE file ("fmt " of 16 bytes, then "data") holding the
// recording's PCM samples, or nullopt when the bytes are not a sound file
// every chunk of which lies inside them: one "fmt " chunk of PCM with 1-2
// channels, 8 000-48 000 samples per second, 8 or 16 bits and the matching
// block alignment, before one non-empty "data" chunk.
std::optional<std::vector<std::uint8_t>> PlayableVoiceRecording(std::span<const std::uint8_t> bytes);

}  // namespace norvak
