// Mutated history files through the reader, once as mutated and once with
// their hashes made good again, so the mutations reach the line parser
// behind the hashes: every input gives an outcome, and whatever is read
// writes and reads back as the same book.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../fuzz/mutator.h"
#include "history/history_format.h"
#include "history_samples.h"
#include "update/sha256.h"

namespace norvak {
namespace {

const std::string kTag = HistoryAccountTag("tester");

std::vector<std::string> Seeds() {
  HistoryBook book;
  book.Add(test::PlainNumber("k1@100", 100));
  book.Add(test::FullNumber("k2@200", 200));
  std::string file = EncodeHistory(book, kTag);
  file += EncodeHistoryAdd(test::PlainNumber("k3@300", 300));
  file += EncodeHistoryMessage("k3@300", test::Sms(330, "验证码 4839", "4839"));
  file += EncodeHistoryEnd("k2@200", HistoryEnd::Finished, 400);
  return {file, EncodeHistory(HistoryBook(), kTag)};
}

// The end line's hash and each change line's check, computed again.
std::string Resealed(const std::string& bytes) {
  std::string out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    const std::string line = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const std::size_t tab = line.find('\t');
    if (line.starts_with("end ")) {
      out += "end " + Sha256Hex(out);
    } else if (line.starts_with("+") && tab != std::string::npos) {
      out += "+" + Sha256Hex(line.substr(tab + 1)).substr(0, 16) + line.substr(tab);
    } else {
      out += line;
    }
    if (end == std::string::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

void ExerciseDecode(const std::string& bytes) {
  for (const std::string& input : {bytes, Resealed(bytes)}) {
    const HistoryRead read = DecodeHistory(input, kTag);
    if (read.status != HistoryReadStatus::Read) continue;
    ASSERT_LE(read.book.Size(), kMostHistoryNumbers);
    ASSERT_LE(read.snapshotBytes + read.changeBytes, input.size());
    const HistoryRead again = DecodeHistory(EncodeHistory(read.book, kTag), kTag);
    ASSERT_EQ(again.status, HistoryReadStatus::Read) << input;
    ASSERT_EQ(again.book.Size(), read.book.Size()) << input;
    for (std::size_t i = 0; i < read.book.Size(); ++i) ASSERT_EQ(again.book.At(i), read.book.At(i)) << input;
  }
}

TEST(HistoryFuzzTest, MutatedFilesGiveAnOutcomeAndWhatIsReadRoundTrips) {
  test::Mutator mutator(Seeds(), 11);
  const int inputs = test::FuzzFor(mutator, std::chrono::milliseconds(1500), ExerciseDecode);
  std::printf("figure: ExerciseDecode, %d mutated inputs\n", inputs);
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace norvak
