#pragma once
// Counts what the program asks of operator new on this thread while a
// counter is alive: a decoder must not size memory by a count a file claims.
#include <cstddef>

namespace norvak::test {

class AllocationCount {
 public:
  AllocationCount();
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  std::size_t BytesAsked() const;
  std::size_t LargestAsked() const;
};

}  // namespace norvak::test
