/*
 * Copies the bytes before the first zero, or all when there is none.
 */
#include "web/bytes.h"

#include <algorithm>

namespace norvak {

std::string TextUpToFirstZero(const Bytes& bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return std::string(bytes.begin(), end);
}

}  // namespace norvak
