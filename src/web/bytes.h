#pragma once
// Response bodies are bytes: nothing on the way in decodes them as text.
#include <cstdint>
#include <string>
#include <vector>

namespace norvak {

using Bytes = std::vector<std::uint8_t>;

// The bytes up to the first zero byte, as the answer text of an API call.
std::string TextUpToFirstZero(const Bytes& bytes);

}  // namespace norvak
