#pragma once
#include <cstdint>
#include <span>

namespace norvak {

// The bytes of an RCDATA resource of this program; empty when it has none.
// The memory belongs to the loaded module and lives as long as the process.
std::span<const std::uint8_t> ResourceBytes(int resourceId);

}  // namespace norvak
