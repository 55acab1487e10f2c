/*
 * Builds WAV files in memory, good and broken, and checks what PlayableVoiceRecording makes of
 * them. An accepted file comes back rewritten in one canonical form with just a format and a data
 * chunk, and a refused one gives an empty result. The helpers nest as the format does:
 * LittleEndian writes the numbers, Format and Chunk build the parts, Riff wraps them, and Bytes
 * gives the vector the function takes. Chunk and Riff can claim a false size, which is how the
 * size checks are reached.
 */
#include "workspace/voice_recording.h"

#include <gtest/gtest.h>

#include <string>

namespace norvak {
namespace {

// Writes the low byte first: 8000 is 0x1F40, so with width 2 the bytes are 40 1F.
std::string LittleEndian(std::uint32_t value, int width) {
  std::string out;
  for (int i = 0; i < width; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
  return out;
}

// An odd body gets a padding byte that the size does not count: "abc" is stored with size 3 but
// takes 4 bytes, which keeps the next chunk on an even offset.
std::string Chunk(std::string_view id, std::string_view body, std::optional<std::uint32_t> claimedSize = {}) {
  std::string chunk(id);
  chunk += LittleEndian(claimedSize.value_or(static_cast<std::uint32_t>(body.size())), 4);
  chunk += body;
  if (body.size() % 2) chunk.push_back('\0');
  return chunk;
}

// Gives the 16-byte PCM format body. The byte rate is computed from rate and blockAlign, 8000 * 2
// = 16000 by default, so a case that changes one of them keeps this field consistent and fails
// only for the value it names.
std::string Format(int tag = 1, int channels = 1, int rate = 8000, int bits = 16, int blockAlign = 2) {
  return LittleEndian(tag, 2) + LittleEndian(channels, 2) + LittleEndian(rate, 4) +
         LittleEndian(rate * blockAlign, 4) + LittleEndian(blockAlign, 2) + LittleEndian(bits, 2);
}

// The true size counts "WAVE" and the chunks but not the first 8 bytes, hence the 4.
std::string Riff(const std::string& chunks, std::optional<std::uint32_t> claimedSize = {}) {
  return "RIFF" + LittleEndian(claimedSize.value_or(static_cast<std::uint32_t>(4 + chunks.size())), 4) + "WAVE" +
         chunks;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

const std::string kSamples = std::string("\x01\x02\x03\x04\x05\x06", 6);
// Must stay below kSamples, because globals in one source file are initialized in order. It holds
// three 16-bit mono frames and is already canonical, so it serves as input and as expected result.
const std::string kGood = Riff(Chunk("fmt ", Format()) + Chunk("data", kSamples));

TEST(VoiceRecordingTest, WellFormedFilesPlayAsTheirCanonicalForm) {
  struct Case {
    const char* what;
    std::string file;
  };
  // Each file must shrink to kGood. In the last one, 7 data bytes hold three frames of 2 bytes,
  // and the seventh byte is cut.
  const Case cases[] = {
      {"plain", kGood},
      {"other chunks are left out", Riff(Chunk("LIST", "INFOxxxx") + Chunk("fmt ", Format()) + Chunk("fact", "abc") +
                                         Chunk("data", kSamples) + Chunk("junk", ""))},
      {"bytes after the RIFF size are not the file's", kGood + "trailing"},
      {"an extended format chunk", Riff(Chunk("fmt ", Format() + LittleEndian(0, 2)) + Chunk("data", kSamples))},
      {"a half frame at the end is dropped", Riff(Chunk("fmt ", Format()) + Chunk("data", kSamples + "\x07"))},
  };
  for (const auto& c : cases) {
    auto playable = PlayableVoiceRecording(Bytes(c.file));
    ASSERT_TRUE(playable) << c.what;
    EXPECT_EQ(std::string(playable->begin(), playable->end()), kGood) << c.what;
  }
}

TEST(VoiceRecordingTest, StereoEightBitAtTheHighestRateIsKept) {
  const std::string odd = "\x10\x20\x30";
  auto playable = PlayableVoiceRecording(
      Bytes(Riff(Chunk("fmt ", Format(1, 1, 48000, 8, 1)) + Chunk("data", odd))));
  ASSERT_TRUE(playable);
  EXPECT_EQ(playable->size() % 2, 0u) << "an odd data chunk is padded";
  // The canonical header is 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the
  // data header. The three samples follow, then the padding byte.
  EXPECT_EQ(std::string(playable->begin() + 44, playable->begin() + 47), odd);
  EXPECT_TRUE(PlayableVoiceRecording(Bytes(Riff(Chunk("fmt ", Format(1, 2, 22050, 16, 4)) + Chunk("data", "abcd")))));
}

TEST(VoiceRecordingTest, MalformedFilesAreRefused) {
  const std::string format = Chunk("fmt ", Format());
  struct Case {
    const char* what;
    std::string file;
  };
  // Each case breaks one rule. The 44-byte file is 12 + 8 + 16 + 8 bytes, so its claimed 4096
  // format bytes reach far past the end. A data size of 0xFFFFFFFF would wrap around if it were
  // added to an offset in 32 bits.
  const Case cases[] = {
      {"empty", ""},
      {"short", "RIFF\x04\0\0\0WAV"},
      {"not RIFF", "RIFX" + kGood.substr(4)},
      {"not WAVE", kGood.substr(0, 8) + "AVI " + kGood.substr(12)},
      {"the 44-byte file whose format claims 4096 bytes",
       Riff("fmt " + LittleEndian(4096, 4) + Format() + Chunk("data", "").substr(0, 8))},
      {"format chunk claims 64 MiB", Riff("fmt " + LittleEndian(64u << 20, 4) + Format())},
      {"RIFF size larger than the file", Riff(format + Chunk("data", kSamples), 4096)},
      {"data size past the file", Riff(format + Chunk("data", kSamples, 0x7FFFFFF0u))},
      {"huge data size", Riff(format + Chunk("data", kSamples, 0xFFFFFFFFu))},
      {"a chunk header cut off", Riff(format + Chunk("data", kSamples) + "LIS")},
      {"data before format", Riff(Chunk("data", kSamples) + format)},
      {"no data", Riff(format)},
      {"no format", Riff(Chunk("data", kSamples))},
      {"empty data", Riff(format + Chunk("data", ""))},
      {"data shorter than one frame", Riff(format + Chunk("data", "\x01"))},
      {"two format chunks", Riff(format + format + Chunk("data", kSamples))},
      {"two data chunks", Riff(format + Chunk("data", kSamples) + Chunk("data", kSamples))},
      {"nested RIFF", Riff(Chunk("RIFF", "WAVE" + format + Chunk("data", kSamples)))},
      {"nested RIFF after the sound", Riff(format + Chunk("data", kSamples) + Chunk("RIFF", "WAVE"))},
      {"format chunk too short", Riff(Chunk("fmt ", Format().substr(0, 14)) + Chunk("data", kSamples))},
      {"not PCM", Riff(Chunk("fmt ", Format(3)) + Chunk("data", kSamples))},
      {"no channels", Riff(Chunk("fmt ", Format(1, 0, 8000, 16, 0)) + Chunk("data", kSamples))},
      {"six channels", Riff(Chunk("fmt ", Format(1, 6, 8000, 16, 12)) + Chunk("data", kSamples))},
      {"rate too low", Riff(Chunk("fmt ", Format(1, 1, 4000)) + Chunk("data", kSamples))},
      {"rate too high", Riff(Chunk("fmt ", Format(1, 1, 96000)) + Chunk("data", kSamples))},
      {"24 bits", Riff(Chunk("fmt ", Format(1, 1, 8000, 24, 3)) + Chunk("data", kSamples))},
      {"block alignment that does not match", Riff(Chunk("fmt ", Format(1, 2, 8000, 16, 2)) + Chunk("data", kSamples))},
      {"zero block alignment", Riff(Chunk("fmt ", Format(1, 1, 8000, 16, 0)) + Chunk("data", kSamples))},
  };
  for (const auto& c : cases) EXPECT_FALSE(PlayableVoiceRecording(Bytes(c.file))) << c.what;
}

}  // namespace
}  // namespace norvak
