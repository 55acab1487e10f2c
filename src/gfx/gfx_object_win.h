#pragma once
#include <utility>

#include "gfx/gdiplus_flat_win.h"

namespace norvak {

// Owns one native GDI+ object. Delete is the class's flat delete call; it
// runs once per handle: on Release, on destruction, or when a moved-to
// wrapper is replaced. Movable, never copyable, so no handle is freed twice.
template <typename Native, bool (*Delete)(Native*)>
class GfxObject {
 public:
  GfxObject(const GfxObject&) = delete;
  GfxObject& operator=(const GfxObject&) = delete;

  Native* Handle() const noexcept { return handle_; }
  bool HasHandle() const noexcept { return handle_ != nullptr; }

  // Frees the native object; false (and no GDI+ call) when none is held.
  bool Release() noexcept {
    if (handle_ == nullptr) return false;
    const bool ok = Delete(std::exchange(handle_, nullptr));
    return ok;
  }

  // Takes ownership of a native object, freeing the one held before.
  void Adopt(Native* handle) noexcept {
    if (handle == handle_) return;
    Release();
    handle_ = handle;
  }

  // Gives the native object up without freeing it.
  Native* Detach() noexcept { return std::exchange(handle_, nullptr); }

 protected:
  GfxObject() = default;
  GfxObject(GfxObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GfxObject& operator=(GfxObject&& other) noexcept {
    if (this != &other) Adopt(other.Detach());
    return *this;
  }
  ~GfxObject() { Release(); }

  // Stores the result of a create call: the new handle replaces the old one,
  // and a failed create leaves the wrapper empty. True when Ok. `created` is
  // taken by reference so it is read after the call in the first argument
  // has filled it (argument evaluation order is unspecified).
  template <typename Created>
  bool StoreCreated(bool ok, Created* const& created) noexcept {
    Adopt(ok ? created : nullptr);
    return ok;
  }

 private:
  Native* handle_ = nullptr;
};

// Stores a create call's result in another wrapper (see StoreCreated).
template <typename Wrapper, typename Created>
bool StoreCreatedIn(Wrapper& target, bool ok, Created* const& created) noexcept {
  target.Adopt(ok ? created : nullptr);
  return ok;
}

// The native object of an optional wrapper argument; null when none is given.
template <typename Wrapper>
auto HandleOf(const Wrapper* wrapper) noexcept -> decltype(wrapper->Handle()) {
  return wrapper ? wrapper->Handle() : nullptr;
}

// The element count of an array argument, as the flat API takes it.
template <typename Span>
INT CountOf(const Span& items) noexcept {
  return static_cast<INT>(items.size());
}

// GDI+'s own heap, for buffers GDI+ expects from it.
void* GfxAlloc(std::size_t size);
void GfxFree(void* block);

}  // namespace norvak
