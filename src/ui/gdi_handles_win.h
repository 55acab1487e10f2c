/*
 * Move-only owners that give a GDI object or an icon a single holder: a move empties the source,
 * so its destructor later frees nothing. A null handle means nothing is owned, and each release
 * tests for that first. The two types differ in the call that frees, DeleteObject for one and
 * DestroyIcon for the other.
 */
#pragma once
// Owners of GDI handles: released on every path, never twice.
#include <windows.h>

#include <utility>

namespace norvak {

template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  GdiObject& operator=(GdiObject&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, nullptr));
    return *this;
  }
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ~GdiObject() { Reset(); }

  Handle Get() const { return handle_; }
  // The held object must not be selected into a device context here, since DeleteObject fails
  // then.
  void Reset(Handle handle = nullptr) {
    if (handle_) DeleteObject(handle_);
    handle_ = handle;
  }

 private:
  Handle handle_ = nullptr;
};

// An icon the program made (not one loaded shared, which must not be destroyed).
class OwnedIcon {
 public:
  OwnedIcon() = default;
  explicit OwnedIcon(HICON icon) : icon_(icon) {}
  OwnedIcon(OwnedIcon&& other) noexcept : icon_(std::exchange(other.icon_, nullptr)) {}
  OwnedIcon& operator=(OwnedIcon&& other) noexcept {
    // Without this test a self-move would destroy the icon and then keep its dead handle.
    if (this != &other) {
      if (icon_) DestroyIcon(icon_);
      icon_ = std::exchange(other.icon_, nullptr);
    }
    return *this;
  }
  OwnedIcon(const OwnedIcon&) = delete;
  OwnedIcon& operator=(const OwnedIcon&) = delete;
  ~OwnedIcon() {
    if (icon_) DestroyIcon(icon_);
  }

  HICON Get() const { return icon_; }

 private:
  HICON icon_ = nullptr;
};

}  // namespace norvak
