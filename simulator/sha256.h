#pragma once

#include <string>
#include <string_view>

namespace norvak::sim {

// Lower-case hexadecimal SHA-256 of the bytes; announced with an update so
// the client can check what it downloaded.
std::string Sha256Hex(std::string_view bytes);

}  // namespace norvak::sim
