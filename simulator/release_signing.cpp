#include "simulator/release_signing.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <array>
#include <memory>
#include <vector>

#include "update/hex_bytes.h"
#include "update/release_statement.h"

namespace norvak::sim {

namespace {

template <auto Free>
struct Freer {
  template <typename T>
  void operator()(T* p) const { Free(p); }
};
using Bio = std::unique_ptr<BIO, Freer<BIO_free>>;
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY_free>>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, Freer<EVP_MD_CTX_free>>;
using EcdsaSignature = std::unique_ptr<ECDSA_SIG, Freer<ECDSA_SIG_free>>;

}  // namespace

const char kTestReleaseKeyPem[] =
    "-----BEGIN EC PRIVATE KEY-----\n"
    "MHcCAQEEIPNVWQNtRDVBYCZEgqAwg7TzoCxWecU6eCMdPgBKSNUzoAoGCCqGSM49\n"
    "AwEHoUQDQgAEhJvLLpQKkzUgQylQqUM6yZxTYuEm5rP2PVvJWmSWX+JDWbnaImiQ\n"
    "OU4dKbO1nSuVa6yNXxq6BGaLo3n8cHb3hQ==\n"
    "-----END EC PRIVATE KEY-----\n";

const char kUntrustedTestKeyPem[] =
    "-----BEGIN EC PRIVATE KEY-----\n"
    "MHcCAQEEIB5v1nDfyrbrlTjPyd/QsbSVMbayFrHTluHo2G8z6wmtoAoGCCqGSM49\n"
    "AwEHoUQDQgAEgznR26dJEOXX4MISjJokERuRKc6uhSdzuPvrWgYPEeRld/Mc1DdY\n"
    "wXRkhkFfrVRI9D6vBan4iRb8U94m+iOyeg==\n"
    "-----END EC PRIVATE KEY-----\n";

std::optional<std::string> SignRelease(std::string_view privateKeyPem, std::string_view version,
                                       std::string_view sha256) {
  Sha256::Digest digest;
  if (!BytesFromHex(sha256, digest)) return std::nullopt;
  const std::string statement = ReleaseStatement(version, digest);

  Bio pem(BIO_new_mem_buf(privateKeyPem.data(), static_cast<int>(privateKeyPem.size())));
  Key key(pem ? PEM_read_bio_PrivateKey(pem.get(), nullptr, nullptr, nullptr) : nullptr);
  DigestContext context(EVP_MD_CTX_new());
  if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1) {
    return std::nullopt;
  }
  std::size_t length = 0;
  const auto* message = reinterpret_cast<const unsigned char*>(statement.data());
  if (EVP_DigestSign(context.get(), nullptr, &length, message, statement.size()) != 1) return std::nullopt;
  std::vector<unsigned char> der(length);
  if (EVP_DigestSign(context.get(), der.data(), &length, message, statement.size()) != 1) return std::nullopt;

  // OpenSSL gives DER; the client's verifier takes fixed-size r || s.
  const unsigned char* cursor = der.data();
  EcdsaSignature parsed(d2i_ECDSA_SIG(nullptr, &cursor, static_cast<long>(length)));
  if (!parsed) return std::nullopt;
  std::array<std::uint8_t, 64> raw{};
  if (BN_bn2binpad(ECDSA_SIG_get0_r(parsed.get()), raw.data(), 32) != 32 ||
      BN_bn2binpad(ECDSA_SIG_get0_s(parsed.get()), raw.data() + 32, 32) != 32) {
    return std::nullopt;
  }
  return HexOf(raw);
}

}  // namespace norvak::sim
