#pragma once
// Bytes as hex text and back, for digests and signatures that travel in
// answers.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace norvak {

// Lower-case hex, two digits per byte.
std::string HexOf(std::span<const std::uint8_t> bytes);

// Exactly 2 * bytes.size() hex digits of either case; false (with `bytes`
// partly written) for anything else.
bool BytesFromHex(std::string_view hex, std::span<std::uint8_t> bytes);

}  // namespace norvak
