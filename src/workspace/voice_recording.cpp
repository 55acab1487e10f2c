/*
 * Accepts a WAV recording only if its chunks fit inside it and its format is plain PCM, then
 * builds a new WAV from the format and samples alone. PlayableVoiceRecording walks the chunks,
 * SanePcmFormat judges the format, and the Put helpers write the 44-byte header anew. Other chunks
 * and bytes after the RIFF end are not carried over, and a refusal is nullopt.
 */
#include "workspace/voice_recording.h"

#include <string_view>

namespace norvak {
namespace {

constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kPcmFormatSize = 16;

// Goes from the highest byte down: 40 1F with width 2 gives 0x1F40, 8000. Bounds are the caller's
// duty, here and in HasId.
std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

bool HasId(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view id) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4) == id;
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutId(std::vector<std::uint8_t>& out, std::string_view id) { out.insert(out.end(), id.begin(), id.end()); }

struct PcmFormat {
  std::uint32_t channels = 0, rate = 0, bits = 0, blockAlign = 0;
};

std::optional<PcmFormat> SanePcmFormat(std::span<const std::uint8_t> chunk) {
  if (chunk.size() < kPcmFormatSize) return std::nullopt;
  PcmFormat format{LittleEndian(chunk, 2, 2), LittleEndian(chunk, 4, 4), LittleEndian(chunk, 14, 2),
                   LittleEndian(chunk, 12, 2)};
  // The block size must match the other fields, for example 2 channels of 16 bits make 4. It is
  // therefore at least 1, which the division into frames relies on.
  const bool sane = LittleEndian(chunk, 0, 2) == 1 && format.channels >= 1 && format.channels <= 2 &&
                    format.rate >= 8000 && format.rate <= 48000 && (format.bits == 8 || format.bits == 16) &&
                    format.blockAlign == format.channels * format.bits / 8;
  return sane ? std::optional(format) : std::nullopt;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> PlayableVoiceRecording(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !HasId(bytes, 0, "RIFF") || !HasId(bytes, 8, "WAVE")) return std::nullopt;
  // The RIFF size may not claim more than arrived; bytes past it are not the file's.
  const std::uint64_t riffEnd = std::uint64_t{LittleEndian(bytes, 4, 4)} + kChunkHeaderSize;
  // The sum is made in 64 bits, so a size near 4 GiB cannot wrap to a small one and pass.
  if (riffEnd > bytes.size()) return std::nullopt;

  std::optional<PcmFormat> format;
  std::span<const std::uint8_t> samples;
  bool sawFormat = false, sawData = false;
  for (std::uint64_t at = 12; at < riffEnd;) {
    if (riffEnd - at < kChunkHeaderSize) return std::nullopt;
    const std::size_t header = static_cast<std::size_t>(at);
    const std::uint64_t size = LittleEndian(bytes, header + 4, 4);
    const std::uint64_t bodyAt = at + kChunkHeaderSize;
    // Compared with what is left of the RIFF, so the subspan below stays within bytes.
    if (size > riffEnd - bodyAt) return std::nullopt;
    const std::span<const std::uint8_t> body = bytes.subspan(static_cast<std::size_t>(bodyAt), size);
    if (HasId(bytes, header, "fmt ")) {
      if (sawFormat || sawData) return std::nullopt;  // the format must come first, once
      sawFormat = true;
      format = SanePcmFormat(body);
      if (!format) return std::nullopt;
    } else if (HasId(bytes, header, "data")) {
      // Requiring the format first means format holds a value whenever sawData is set.
      if (!sawFormat || sawData) return std::nullopt;
      sawData = true;
      samples = body;
    } else if (HasId(bytes, header, "RIFF")) {
      return std::nullopt;  // a file inside the file is nothing a recording holds
    }
    // An odd last chunk without its pad byte puts at one past riffEnd, which just ends the loop.
    at = bodyAt + size + (size & 1);  // chunks are padded to even lengths
  }
  if (!sawData) return std::nullopt;
  // With 4-byte frames, 1003 bytes are cut to 1000.
  samples = samples.first(samples.size() - samples.size() % format->blockAlign);  // whole frames only
  if (samples.empty()) return std::nullopt;

  const std::size_t padding = samples.size() & 1;
  std::vector<std::uint8_t> wave;
  wave.reserve(44 + samples.size() + padding);
  PutId(wave, "RIFF");
  // The size leaves out the first 8 of the 44 header bytes but counts the pad: 1001 sample bytes
  // give 36 + 1001 + 1 = 1038, while the data size below stays 1001.
  PutLittleEndian(wave, static_cast<std::uint32_t>(36 + samples.size() + padding), 4);
  PutId(wave, "WAVEfmt ");
  PutLittleEndian(wave, kPcmFormatSize, 4);
  PutLittleEndian(wave, 1, 2);
  PutLittleEndian(wave, format->channels, 2);
  PutLittleEndian(wave, format->rate, 4);
  // The byte rate is computed, since the one in the source chunk is not read or checked.
  PutLittleEndian(wave, format->rate * format->blockAlign, 4);
  PutLittleEndian(wave, format->blockAlign, 2);
  PutLittleEndian(wave, format->bits, 2);
  PutId(wave, "data");
  PutLittleEndian(wave, static_cast<std::uint32_t>(samples.size()), 4);
  wave.insert(wave.end(), samples.begin(), samples.end());
  if (padding) wave.push_back(0);
  return wave;
}

}  // namespace norvak
