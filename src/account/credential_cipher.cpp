/*
 * Turns a text into hex of DES blocks and back, each block on its own. Encoding derives a key from
 * the key text, encrypts and writes the digits; decoding undoes this and needs the same key text
 * and start value. Both directions share one block loop and differ only in the transform they pass
 * to it.
 */
#include "account/credential_cipher.h"

#include <cctype>

namespace norvak {

namespace {

template <typename Transform>
std::string CryptBlocks(std::string_view data, Transform transform) {
  std::string result;
  // Rounds up to whole blocks: 9 bytes give (9 + 7) / 8 * 8 = 16.
  result.reserve((data.size() + 7) / 8 * 8);
  for (std::size_t offset = 0; offset < data.size(); offset += 8) {
    // Starts as zeros for each block, which is what pads a short last one.
    DesBlock block{};
    for (std::size_t i = 0; i < 8 && offset + i < data.size(); ++i) {
      block[i] = static_cast<std::uint8_t>(data[offset + i]);
    }
    for (std::uint8_t byte : transform(block)) result.push_back(static_cast<char>(byte));
  }
  return result;
}

}  // namespace

std::string CredentialCipher::EncryptBytes(std::string_view data, const DesBlock& key) const {
  DesBlockCipher des(key);
  return CryptBlocks(data, [&](const DesBlock& block) { return des.Encrypt(block); });
}

std::string CredentialCipher::DecryptBytes(std::string_view data, const DesBlock& key) const {
  DesBlockCipher des(key);
  return CryptBlocks(data, [&](const DesBlock& block) { return des.Decrypt(block); });
}

int CredentialCipher::HexPairValue(std::string_view pair) {
  int value = 0;
  for (char character : pair.substr(0, 2)) {
    int code = std::toupper(static_cast<unsigned char>(character));
    if (code < 48 || code > 70) return 0;
    // For "1F" the value goes from 1 to 1 * 16 + 15 = 31.
    value = value * 16 + (code <= 64 ? code - 48 : code - 55);
  }
  return value;
}

DesBlock CredentialCipher::DeriveKey(std::string_view keyText) const {
  DesBlock key = deriveKeyStart_;
  for (std::size_t i = 1; i <= keyText.size(); ++i) {
    auto complement = static_cast<std::uint8_t>(~(2 * i + 1));
    // For i = 1 the complement of 3 is 0xFC; with 'A' (0x41) that changes key[1] by 0xBD. Position
    // 8 wraps round to key[0].
    key[i % 8] ^= complement ^ static_cast<std::uint8_t>(keyText[i - 1]);
  }
  return key;
}

std::string EncodeCredential(const CredentialCipher& cipher, std::string_view text,
                             std::string_view keyText) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char byte : cipher.EncryptBytes(text, cipher.DeriveKey(keyText))) {
    // Unsigned, since a negative char would shift to a negative index into the digits.
    auto value = static_cast<unsigned char>(byte);
    hex.push_back(kDigits[value >> 4]);
    hex.push_back(kDigits[value & 0x0F]);
  }
  return hex;
}

std::string DecodeCredential(const CredentialCipher& cipher, std::string_view hexText,
                             std::string_view keyText) {
  if (hexText.empty() || hexText.size() % 2 != 0) return {};
  std::string bytes;
  for (std::size_t i = 0; i < hexText.size(); i += 2) {
    bytes.push_back(static_cast<char>(CredentialCipher::HexPairValue(hexText.substr(i, 2))));
  }
  std::string text = cipher.DecryptBytes(bytes, cipher.DeriveKey(keyText));
  // Without a zero byte find gives npos and the whole text is kept, as for a text of exactly 8
  // bytes.
  return text.substr(0, text.find('\0'));
}

}  // namespace norvak
