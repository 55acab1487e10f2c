#include "diagnostics/log_queue.h"

#include <gtest/gtest.h>

#include <thread>

namespace norvak {
namespace {

TEST(LogQueueTest, AFullQueueDropsAndCountsInsteadOfWaiting) {
  LogQueue queue(2);
  EXPECT_TRUE(queue.Push("a"));
  EXPECT_TRUE(queue.Push("b"));
  EXPECT_FALSE(queue.Push("c"));
  EXPECT_FALSE(queue.Push("d"));
  LogQueue::Batch batch;
  ASSERT_TRUE(queue.WaitForLines());
  queue.TakeAll(batch);
  EXPECT_EQ(batch.lines, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(batch.dropped, 2u);
  // Room again, and the count starts over.
  EXPECT_TRUE(queue.Push("e"));
  queue.TakeAll(batch);
  EXPECT_EQ(batch.lines, (std::vector<std::string>{"e"}));
  EXPECT_EQ(batch.dropped, 0u);
}

TEST(LogQueueTest, ClosingHandsOutWhatIsQueuedThenEndsTheWriter) {
  LogQueue queue(10);
  std::vector<std::string> written;
  std::thread writer([&] {
    LogQueue::Batch batch;
    while (queue.WaitForLines()) {
      queue.TakeAll(batch);
      written.insert(written.end(), batch.lines.begin(), batch.lines.end());
    }
  });
  for (int i = 0; i < 5; ++i) queue.Push(std::to_string(i));
  queue.Close();
  writer.join();
  EXPECT_EQ(written, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_FALSE(queue.Push("late")) << "nobody would write it";
}

}  // namespace
}  // namespace norvak
