/*
 * Supplies the built-in key values; credentials stored under them decode only with the same
 * values.
 */
#include "account/credential_settings.h"

namespace norvak {

CredentialSettings DefaultCredentialSettings() {
  return {"Nv2026账户Key#钥匙7xQz9", "Pw88密码Salt!星辰4km2Z",
          {0x5A, 0x3C, 0x96, 0x1E, 0xC3, 0x69, 0xA5, 0x0F}};
}

}  // namespace norvak
