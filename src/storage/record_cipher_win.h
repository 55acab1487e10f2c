#pragma once
// Records sealed one by one with AES-256-GCM under a key of the user's, so
// a file can grow by appended records (a code costs one short write) and
// still hold nothing readable. Each record carries its own nonce and tag: a
// torn or altered record fails to open and is the end of what is read.
#include <windows.h>

#include <bcrypt.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace norvak {

class RecordCipher {
 public:
  using Key = std::array<std::uint8_t, 32>;

  // Null when the system offers no AES-GCM.
  static std::optional<RecordCipher> Make(const Key& key);
  RecordCipher(RecordCipher&& other) noexcept;
  RecordCipher& operator=(RecordCipher&& other) noexcept;
  RecordCipher(const RecordCipher&) = delete;
  RecordCipher& operator=(const RecordCipher&) = delete;
  ~RecordCipher();

  // nonce (12) ‖ ciphertext ‖ tag (16); nullopt when the system refuses.
  std::optional<std::string> Seal(std::string_view plain) const;
  // nullopt for a record this key did not seal, or one altered or cut.
  std::optional<std::string> Open(std::string_view sealed) const;

  static constexpr std::size_t kOverhead = 12 + 16;

 private:
  RecordCipher() = default;
  void Close();

  BCRYPT_ALG_HANDLE algorithm_ = nullptr;
  BCRYPT_KEY_HANDLE key_ = nullptr;
};

}  // namespace norvak
