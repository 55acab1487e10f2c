/*
 * One counter gives both limit and position: two addresses in two passes yield indices 0, 1, 0, 1.
 */
#include "update/update_attempts.h"

namespace norvak {

std::optional<std::string> UpdateAttempts::Next() {
  if (addresses_.empty() || made_ >= addresses_.size() * static_cast<std::size_t>(passes_)) {
    return std::nullopt;
  }
  return addresses_[made_++ % addresses_.size()];
}

}  // namespace norvak
