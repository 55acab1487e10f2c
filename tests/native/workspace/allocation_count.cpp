/*
 * Replaces the global operator new and delete so that, while an AllocationCount is alive, the
 * sizes requested on its thread are added up and the largest one is kept. Memory still comes from
 * malloc and goes back through free, counted or not.
 */
#include "allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool counting = false;
thread_local std::size_t bytesAsked = 0;
thread_local std::size_t largestAsked = 0;

void* Allocate(std::size_t size) {
  if (counting) {
    bytesAsked += size;
    if (size > largestAsked) largestAsked = size;
  }
  // malloc(0) may return null, which would look like exhaustion here, so an empty request asks for
  // one byte.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace norvak::test {

AllocationCount::AllocationCount() {
  // The totals belong to the thread, not to the object, so a second counter on the same thread
  // starts them again from zero.
  bytesAsked = 0;
  largestAsked = 0;
  counting = true;
}
AllocationCount::~AllocationCount() { counting = false; }
std::size_t AllocationCount::BytesAsked() const { return bytesAsked; }
std::size_t AllocationCount::LargestAsked() const { return largestAsked; }

}  // namespace norvak::test
