#pragma once

#include <string>
#include <string_view>

namespace norvak::sim {

// A short mono 16-bit PCM WAV (8000 samples/s): one tone per digit of the
// code, so a person hears that each recording differs.
std::string MakeVoiceRecording(std::string_view digits);

}  // namespace norvak::sim
