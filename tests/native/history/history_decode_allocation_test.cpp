// What the reader allocates for a file: counted through the program's global
// operator new (replaced in this file for the whole test program; it counts
// only while a test asks it to).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "history/history_format.h"
#include "history_samples.h"

namespace {

// Atomic because operator new can run on any thread; what another thread allocates while the
// switch is on is counted too.
std::atomic<bool> counting{false};
std::atomic<std::size_t> countedBytes{0};

// Nothing is subtracted on free, so the figure is the total requested during a read, not the peak:
// a string that grows through several buffers counts each of them.
void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) countedBytes.fetch_add(size, std::memory_order_relaxed);
  // malloc(0) may return null, which operator new would take for exhausted memory, so an empty
  // request asks for one byte.
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* memory = Allocate(size)) return memory;
  throw std::bad_alloc();
}
// Forwards instead of calling Allocate, so an array request is counted once and throws on failure
// the same way.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace norvak {
namespace {

// The caller builds bytes and tag beforehand, so the reader's own work is what falls between the
// two switches. The decoded temporary dies before counting stops, which adds nothing because frees
// are not counted.
std::size_t BytesAllocatedToRead(const std::string& bytes, const std::string& tag, HistoryReadStatus& status) {
  countedBytes = 0;
  counting = true;
  status = DecodeHistory(bytes, tag).status;
  counting = false;
  return countedBytes;
}

// Adds no end line, and no case below supplies one, so each file is refused whatever its count
// says.
std::string WithHeader(const std::string& tag, const std::string& count, const std::string& rest) {
  return "norvak-history 1\naccount " + tag + "\nnumbers " + count + "\n" + rest;
}

TEST(HistoryDecodeAllocationTest, ACountInTheFileSizesNothing) {
  const std::string tag = HistoryAccountTag("tester");
  const std::string line = "n\tk\t100\t1\t12\t\t\t\t\t\t\t\to\t0\n";
  std::string manyShortLines;
  for (int i = 0; i < 2000; ++i) manyShortLines += "\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"the largest count", WithHeader(tag, "18446744073709551615", line)},
      {"a book's worth over one line", WithHeader(tag, "100000", line + std::string(1800000, 'x'))},
      {"a count the bytes could hold, of empty lines", WithHeader(tag, "100", manyShortLines)},
      {"a line of the most fields, each at its bound",
       WithHeader(tag, "1", [] {
         std::string fields = "n\tk\t100\t1\t12\t\t\t\t\t\t\t\to\t0";
         for (std::size_t i = 0; i < kMostHistoryMessages + 10; ++i) {
           fields += "\t1\t0\t" + std::string(kLongestHistoryText, 'x') + "\t";
         }
         return fields + "\n";
       }())},
  };
  for (const auto& c : cases) {
    HistoryReadStatus status{};
    const std::size_t allocated = BytesAllocatedToRead(c.bytes, tag, status);
    EXPECT_EQ(status, HistoryReadStatus::NotHistory) << c.what;
    // The count has no part in this limit. For 100000 claimed numbers the file is about 1.8 MB and
    // the limit about 7.3 MB, some 72 bytes per number, which reserving that many HistoryNumber
    // objects up front would exceed.
    EXPECT_LE(allocated, 64u * 1024 + 4 * c.bytes.size()) << c.what;
  }
}

// A file the program wrote: the book it becomes costs a small multiple of
// the bytes, whatever the count line says.
TEST(HistoryDecodeAllocationTest, AGoodFileCostsASmallMultipleOfItsBytes) {
  const std::string tag = HistoryAccountTag("tester");
  HistoryBook book;
  for (int i = 0; i < 2000; ++i) {
    HistoryNumber number = test::PlainNumber("row" + std::to_string(i) + "@" + std::to_string(1765700000 + i),
                                             1765700000 + i);
    number.messages.push_back(
        test::Sms(1765700000 + i + 30, "【青柠外卖】您的验证码是" + std::to_string(100000 + i) + "，10分钟内有效，请勿泄露",
                  std::to_string(100000 + i)));
    book.Add(std::move(number));
  }
  const std::string bytes = EncodeHistory(book, tag);
  HistoryReadStatus status{};
  const std::size_t allocated = BytesAllocatedToRead(bytes, tag, status);
  // Fatal because a refused file could meet the limit below without a book having been built.
  ASSERT_EQ(status, HistoryReadStatus::Read);
  EXPECT_LE(allocated, 8 * bytes.size()) << "allocated " << allocated << " for " << bytes.size() << " bytes";
}

}  // namespace
}  // namespace norvak
