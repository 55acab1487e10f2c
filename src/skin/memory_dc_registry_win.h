#pragma once
// Every memory DC the background composer hands out, with the bitmap in it,
// so that one release call puts everything back and frees it.
#include <windows.h>

#include <utility>
#include <vector>

namespace norvak {

class MemoryDcRegistry {
 public:
  MemoryDcRegistry() = default;
  MemoryDcRegistry(const MemoryDcRegistry&) = delete;
  MemoryDcRegistry& operator=(const MemoryDcRegistry&) = delete;
  ~MemoryDcRegistry();

  // A DC already present only has its bitmap and old object replaced.
  void Register(HDC dc, HBITMAP bitmap, HGDIOBJ oldObject);
  // Selects the old object back, deletes bitmap and DC; an unknown DC is ignored.
  void Release(HDC dc);
  std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ oldObject;
  };
  std::vector<Entry> entries_;
};

// A registered DC released through its registry when the scope ends.
class RegisteredDc {
 public:
  RegisteredDc() = default;
  RegisteredDc(MemoryDcRegistry& registry, HDC dc) : registry_(&registry), dc_(dc) {}
  RegisteredDc(RegisteredDc&& other) noexcept
      : registry_(std::exchange(other.registry_, nullptr)), dc_(std::exchange(other.dc_, nullptr)) {}
  RegisteredDc& operator=(RegisteredDc&& other) noexcept {
    if (this != &other) {
      Reset();
      registry_ = std::exchange(other.registry_, nullptr);
      dc_ = std::exchange(other.dc_, nullptr);
    }
    return *this;
  }
  RegisteredDc(const RegisteredDc&) = delete;
  RegisteredDc& operator=(const RegisteredDc&) = delete;
  ~RegisteredDc() { Reset(); }

  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  void Reset() {
    if (registry_ && dc_) registry_->Release(dc_);
    dc_ = nullptr;
  }

 private:
  MemoryDcRegistry* registry_ = nullptr;
  HDC dc_ = nullptr;
};

}  // namespace norvak
