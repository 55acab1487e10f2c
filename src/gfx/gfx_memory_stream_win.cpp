/*
 * Moves bytes between ordinary memory and a COM stream that lives on an HGLOBAL. Open copies its
 * input into a block and hands that to a new stream, Attach takes a stream made elsewhere, and
 * ReadAll copies the content out again. What the object owns is one stream reference; once a
 * stream has the block, it is not freed here, and reads ask the stream where its block is now.
 */
#include "gfx/gfx_memory_stream_win.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace norvak {

GfxMemoryStream::GfxMemoryStream(GfxMemoryStream&& other) noexcept
    : block_(std::exchange(other.block_, nullptr)),
      stream_(std::exchange(other.stream_, nullptr)) {}

GfxMemoryStream& GfxMemoryStream::operator=(GfxMemoryStream&& other) noexcept {
  // Without this check a self-move would release the very stream it is about to take.
  if (this != &other) {
    Close();
    block_ = std::exchange(other.block_, nullptr);
    stream_ = std::exchange(other.stream_, nullptr);
  }
  return *this;
}

IStream* GfxMemoryStream::Open(std::span<const std::uint8_t> data,
                               std::optional<std::size_t> size) {
  Close();
  // Asking for 100 bytes of a 40-byte span copies 40, as does giving no size.
  const std::size_t count = std::min(size.value_or(data.size()), data.size());
  // The stream frees the block with its last reference: GDI+ may keep a
  // reference to a stream it decodes from for longer than we do.
  HGLOBAL block = nullptr;
  if (count > 0) {
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, count);
    if (block == nullptr) return nullptr;
    void* target = GlobalLock(block);
    if (target == nullptr) {
      GlobalFree(block);
      return nullptr;
    }
    std::memcpy(target, data.data(), count);
    GlobalUnlock(block);
  }
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream)) || stream == nullptr) {
    // A failed create has not taken the block over, so it is still ours to free.
    if (block) GlobalFree(block);
    return nullptr;
  }
  // Given no block, the stream allocated its own, so fetch that handle.
  if (block == nullptr) GetHGlobalFromStream(stream, &block);
  block_ = block;
  stream_ = stream;
  return stream_;
}

void GfxMemoryStream::Close() noexcept {
  if (stream_ != nullptr) std::exchange(stream_, nullptr)->Release();
  block_ = nullptr;
}

std::size_t GfxMemoryStream::Size() const {
  if (stream_ == nullptr) return 0;
  // The stream's own length: the block under it may be larger.
  STATSTG status{};
  // Leaving the name out means there is no string from Stat to free.
  if (FAILED(stream_->Stat(&status, STATFLAG_NONAME))) return 0;
  const HGLOBAL block = CurrentBlock();
  const std::size_t blockSize = block ? GlobalSize(block) : 0;
  return std::min(static_cast<std::size_t>(status.cbSize.QuadPart), blockSize);
}

bool GfxMemoryStream::Attach(IStream* stream) {
  Close();
  if (stream == nullptr) return false;
  stream_ = stream;
  HGLOBAL block = nullptr;
  // The stream stays held even then, and Close releases it.
  if (FAILED(GetHGlobalFromStream(stream, &block))) return false;
  block_ = block;
  return block_ != nullptr;
}

HGLOBAL GfxMemoryStream::CurrentBlock() const {
  // A growing stream may reallocate its block: ask the stream, not the field.
  HGLOBAL block = nullptr;
  if (stream_ == nullptr || FAILED(GetHGlobalFromStream(stream_, &block))) return nullptr;
  return block;
}

std::vector<std::uint8_t> GfxMemoryStream::ReadAll() const {
  const HGLOBAL block = CurrentBlock();
  if (block == nullptr) return {};
  const std::size_t size = Size();
  if (size == 0) return {};
  const void* source = GlobalLock(block);
  if (source == nullptr) return {};
  const auto* bytes = static_cast<const std::uint8_t*>(source);
  std::vector<std::uint8_t> copy(bytes, bytes + size);
  GlobalUnlock(block);
  return copy;
}

}  // namespace norvak
