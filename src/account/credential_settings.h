#pragma once
// The values that key the credential cipher. They are settings of the client
// (overridable from the settings next to the program) so that no key lives
// only in code; the defaults keep files written by earlier clients readable.
#include <string>

#include "account/des_block_cipher.h"

namespace norvak {

struct CredentialSettings {
  std::string accountKeyText;   // UTF-8; scrambled as GBK (23 bytes)
  std::string passwordKeyText;  // UTF-8; scrambled as GBK (22 bytes)
  DesBlock deriveKeyStart{};
};

CredentialSettings DefaultCredentialSettings();

}  // namespace norvak
