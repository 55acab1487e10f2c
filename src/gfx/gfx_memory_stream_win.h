#pragma once
// A COM stream over a block of global memory: how byte blocks reach GDI+
// (load from memory) and come back from it (save to memory).
#include <windows.h>

#include <objidl.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace norvak {

class GfxMemoryStream {
 public:
  GfxMemoryStream() = default;
  GfxMemoryStream(const GfxMemoryStream&) = delete;
  GfxMemoryStream& operator=(const GfxMemoryStream&) = delete;
  GfxMemoryStream(GfxMemoryStream&& other) noexcept;
  GfxMemoryStream& operator=(GfxMemoryStream&& other) noexcept;
  ~GfxMemoryStream() { Close(); }

  // Copies `size` bytes of `data` (all of it when no size is given; never
  // more than it holds) into a new block and opens a stream over it.
  // No bytes gives an empty stream to save into. Null on failure.
  IStream* Open(std::span<const std::uint8_t> data, std::optional<std::size_t> size = {});
  // Lets go of the stream; the block goes with it when this object made it.
  void Close() noexcept;
  bool IsOpen() const noexcept { return stream_ != nullptr; }

  // The stream's size in bytes (0 when none is open).
  std::size_t Size() const;
  IStream* Stream() const noexcept { return stream_; }
  HGLOBAL Block() const { return stream_ ? CurrentBlock() : block_; }

  // Takes over one reference of a stream that lives on global memory. The
  // block stays the stream's own business. True when a block was found.
  bool Attach(IStream* stream);

  // A copy of the stream's bytes.
  std::vector<std::uint8_t> ReadAll() const;

 private:
  HGLOBAL CurrentBlock() const;

  HGLOBAL block_ = nullptr;
  IStream* stream_ = nullptr;
};

}  // namespace norvak
