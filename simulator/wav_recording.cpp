#include "simulator/wav_recording.h"

#include <cmath>
#include <cstdint>

namespace norvak::sim {
namespace {

constexpr int kSampleRate = 8000;

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string MakeVoiceRecording(std::string_view digits) {
  std::string samples;
  auto appendTone = [&](double frequency, int milliseconds) {
    int count = kSampleRate * milliseconds / 1000;
    for (int i = 0; i < count; ++i) {
      double value = frequency == 0 ? 0 : 0.3 * std::sin(2 * M_PI * frequency * i / kSampleRate);
      PutLittleEndian(samples, static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767)), 2);
    }
  };
  for (char digit : digits) {
    if (digit < '0' || digit > '9') continue;
    appendTone(440.0 + 60.0 * (digit - '0'), 180);
    appendTone(0, 70);
  }
  if (samples.empty()) appendTone(0, 100);

  std::string wav = "RIFF";
  PutLittleEndian(wav, static_cast<std::uint32_t>(36 + samples.size()), 4);
  wav += "WAVEfmt ";
  PutLittleEndian(wav, 16, 4);
  PutLittleEndian(wav, 1, 2);  // PCM
  PutLittleEndian(wav, 1, 2);  // mono
  PutLittleEndian(wav, kSampleRate, 4);
  PutLittleEndian(wav, kSampleRate * 2, 4);
  PutLittleEndian(wav, 2, 2);
  PutLittleEndian(wav, 16, 2);
  wav += "data";
  PutLittleEndian(wav, static_cast<std::uint32_t>(samples.size()), 4);
  return wav + samples;
}

}  // namespace norvak::sim
