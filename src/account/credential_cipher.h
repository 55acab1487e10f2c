#pragma once
// Scrambles the remembered account name and password for the settings file:
// DES in ECB mode with zero padding, keyed from a key text, written as hex.
// All texts here are byte strings in code page 936 (GBK), because the stored
// values must stay readable by every earlier client.
#include <string>
#include <string_view>

#include "account/des_block_cipher.h"

namespace norvak {

class CredentialCipher {
 public:
  explicit CredentialCipher(const DesBlock& deriveKeyStart) : deriveKeyStart_(deriveKeyStart) {}

  // Empty data gives empty bytes; a short last block is filled with zeros, so
  // the result is always a whole number of blocks.
  std::string EncryptBytes(std::string_view data, const DesBlock& key) const;
  std::string DecryptBytes(std::string_view data, const DesBlock& key) const;

  // Two characters to 0..255. Any character outside '0'..'F' (after upper-
  // casing) makes the pair 0; the seven codes between '9' and 'A' count
  // 10 to 16, as stored files rely on.
  static int HexPairValue(std::string_view pair);

  // Folds the key text into the start value: byte (i mod 8) ^= ~(2i+1) ^ text[i]
  // for 1-based positions i.
  DesBlock DeriveKey(std::string_view keyText) const;

 private:
  DesBlock deriveKeyStart_;
};

// Hex text (upper case, two digits per byte) of the scrambled text.
std::string EncodeCredential(const CredentialCipher& cipher, std::string_view text,
                             std::string_view keyText);

// The text back; empty for empty or odd-length input. Ends at the first zero
// byte, which drops the padding.
std::string DecodeCredential(const CredentialCipher& cipher, std::string_view hexText,
                             std::string_view keyText);

}  // namespace norvak
