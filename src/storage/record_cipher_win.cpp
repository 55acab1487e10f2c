/*
 * Seals and opens single records with AES-GCM through the Windows CNG library. Make sets up an
 * algorithm handle and a key handle, which one object owns at a time and which moves pass along.
 * Seal lays out nonce, ciphertext and tag in one string, and Open takes the same layout apart, so
 * the two must change together. Neither keeps state between records, so records can be opened in
 * any order.
 */
#include "storage/record_cipher_win.h"

#include <utility>

namespace norvak {
namespace {

constexpr std::size_t kNonceLength = 12;
constexpr std::size_t kTagLength = 16;

// The structure stores only the pointers, so both buffers must outlive the encrypt or decrypt call
// that uses it.
BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO ModeInfo(std::uint8_t* nonce, std::uint8_t* tag) {
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
  BCRYPT_INIT_AUTH_MODE_INFO(info);
  info.pbNonce = nonce;
  info.cbNonce = kNonceLength;
  info.pbTag = tag;
  info.cbTag = kTagLength;
  return info;
}

}  // namespace

std::optional<RecordCipher> RecordCipher::Make(const Key& key) {
  RecordCipher cipher;
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&cipher.algorithm_, BCRYPT_AES_ALGORITHM, nullptr, 0))) {
    // On each failure path the handle that was not obtained is set to null, so the destructor
    // closes only what was really opened.
    cipher.algorithm_ = nullptr;
    return std::nullopt;
  }
  const wchar_t* mode = BCRYPT_CHAIN_MODE_GCM;
  // The size is in bytes and includes the terminating null: 15 characters plus one, at two bytes
  // each, make 32.
  if (!BCRYPT_SUCCESS(BCryptSetProperty(cipher.algorithm_, BCRYPT_CHAINING_MODE,
                                        reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(mode)),
                                        static_cast<ULONG>((wcslen(mode) + 1) * sizeof(wchar_t)), 0)) ||
      !BCRYPT_SUCCESS(BCryptGenerateSymmetricKey(cipher.algorithm_, &cipher.key_, nullptr, 0,
                                                 const_cast<PUCHAR>(key.data()), static_cast<ULONG>(key.size()),
                                                 0))) {
    cipher.key_ = nullptr;
    return std::nullopt;
  }
  return cipher;
}

// The source is left with null handles, so its destructor closes nothing and each handle is
// released once.
RecordCipher::RecordCipher(RecordCipher&& other) noexcept
    : algorithm_(std::exchange(other.algorithm_, nullptr)), key_(std::exchange(other.key_, nullptr)) {}

RecordCipher& RecordCipher::operator=(RecordCipher&& other) noexcept {
  if (this != &other) {
    Close();
    algorithm_ = std::exchange(other.algorithm_, nullptr);
    key_ = std::exchange(other.key_, nullptr);
  }
  return *this;
}

RecordCipher::~RecordCipher() { Close(); }

// The key goes before the provider it was made from. Nulling both makes a second call harmless.
void RecordCipher::Close() {
  if (key_) BCryptDestroyKey(key_);
  if (algorithm_) BCryptCloseAlgorithmProvider(algorithm_, 0);
  key_ = nullptr;
  algorithm_ = nullptr;
}

std::optional<std::string> RecordCipher::Seal(std::string_view plain) const {
  // Keeps the whole record within 0x7fffffff bytes, so the ULONG casts below lose nothing.
  if (plain.size() > 0x7fffffff - kOverhead) return std::nullopt;
  std::string sealed(kNonceLength + plain.size() + kTagLength, '\0');
  auto* bytes = reinterpret_cast<std::uint8_t*>(sealed.data());
  // A random nonce per record: with 96 bits, no two records of one key meet.
  if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes, kNonceLength, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
    return std::nullopt;
  }
  // The tag is written straight into its place at the end: for 5 plain bytes the record has 33,
  // with ciphertext from offset 12 and the tag from 17.
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = ModeInfo(bytes, bytes + kNonceLength + plain.size());
  ULONG written = 0;
  if (!BCRYPT_SUCCESS(BCryptEncrypt(key_, reinterpret_cast<PUCHAR>(const_cast<char*>(plain.data())),
                                    static_cast<ULONG>(plain.size()), &info, nullptr, 0, bytes + kNonceLength,
                                    static_cast<ULONG>(plain.size()), &written, 0)) ||
      written != plain.size()) {
    return std::nullopt;
  }
  return sealed;
}

std::optional<std::string> RecordCipher::Open(std::string_view sealed) const {
  // The check keeps the subtraction below from wrapping. A record of exactly 28 bytes passes and
  // stands for an empty text.
  if (sealed.size() < kOverhead) return std::nullopt;
  const std::size_t length = sealed.size() - kOverhead;
  // The nonce and tag are copied out because the mode structure wants writable pointers, while the
  // record is only viewed. For 33 bytes, length is 5 and the tag is taken from offset 17.
  std::string nonceAndTag(sealed.substr(0, kNonceLength));
  nonceAndTag.append(sealed.substr(kNonceLength + length));
  auto* parts = reinterpret_cast<std::uint8_t*>(nonceAndTag.data());
  BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info = ModeInfo(parts, parts + kNonceLength);
  std::string plain(length, '\0');
  ULONG written = 0;
  // Decryption also checks the tag; on a mismatch the call fails and the output buffer is dropped
  // unreturned.
  if (!BCRYPT_SUCCESS(BCryptDecrypt(key_, reinterpret_cast<PUCHAR>(const_cast<char*>(sealed.data() + kNonceLength)),
                                    static_cast<ULONG>(length), &info, nullptr, 0,
                                    reinterpret_cast<PUCHAR>(plain.data()), static_cast<ULONG>(length), &written,
                                    0)) ||
      written != length) {
    return std::nullopt;
  }
  return plain;
}

}  // namespace norvak
