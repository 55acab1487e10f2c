#pragma once
// Bytes only the signed-in Windows user can read back: the system's data
// protection for the current user, so a copied file or another account on
// the machine sees nothing of the numbers and codes kept.
#include <optional>
#include <string>
#include <string_view>

namespace norvak {

// `purpose` is mixed in, so bytes sealed for one kind of file never open as another.
std::optional<std::string> ProtectForUser(std::string_view plain, std::string_view purpose);
// nullopt for bytes that were not sealed by this user for this purpose, or altered.
std::optional<std::string> UnprotectForUser(std::string_view sealed, std::string_view purpose);

// A file's bytes sealed for the user, behind a plain first line
// "norvak-sealed <version>" so that a later version's file is told apart
// from damage and left alone.
std::optional<std::string> SealedFileBytes(std::string_view plain, std::string_view purpose);

enum class SealedOpen { Opened, Newer, Damaged };
SealedOpen OpenSealedFileBytes(std::string_view bytes, std::string_view purpose, std::string& plain);

}  // namespace norvak
