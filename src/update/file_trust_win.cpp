#include "update/file_trust_win.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstring>
#include <vector>

#include "update/hex_bytes.h"
#include "update/version_order.h"

namespace norvak {

namespace {

struct AlgorithmTraits {
  using Handle = BCRYPT_ALG_HANDLE;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle handle) { BCryptCloseAlgorithmProvider(handle, 0); }
};
struct KeyTraits {
  using Handle = BCRYPT_KEY_HANDLE;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle handle) { BCryptDestroyKey(handle); }
};

std::optional<Sha256::Digest> HashOpenFile(HANDLE file) {
  Sha256 hash;
  std::vector<std::uint8_t> buffer(1 << 20);
  for (;;) {
    DWORD count = 0;
    // A failed read gives no digest at all, never one over part of the file; success with zero
    // bytes marks the end.
    if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr)) return std::nullopt;
    if (count == 0) break;
    hash.Update(std::span<const std::uint8_t>(buffer.data(), count));
  }
  return hash.Finish();
}

}  // namespace

std::optional<Sha256::Digest> FileSha256(const std::wstring& path) {
  // Writers are tolerated here, so the digest tells only what was read; OpenVerifiedProgram opens
  // the file more strictly.
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return std::nullopt;
  return HashOpenFile(file.Get());
}

bool IsSignedBy(const ReleasePublicKey& key, std::string_view statement, const ReleaseSignature& signature) {
  // Declared before publicKey so that it is destroyed after it: the key goes before the provider
  // it was imported through.
  UniqueHandle<AlgorithmTraits> algorithm;
  BCRYPT_ALG_HANDLE opened = nullptr;
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&opened, BCRYPT_ECDSA_P256_ALGORITHM, nullptr, 0))) return false;
  algorithm.Reset(opened);

  std::vector<std::uint8_t> blob(sizeof(BCRYPT_ECCKEY_BLOB) + key.size());
  // The header states the size of one coordinate, half the key: a P-256 key of 64 bytes gives 32.
  // The two coordinates follow the header directly.
  const BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, static_cast<ULONG>(key.size() / 2)};
  std::memcpy(blob.data(), &header, sizeof(header));
  std::memcpy(blob.data() + sizeof(header), key.data(), key.size());
  BCRYPT_KEY_HANDLE imported = nullptr;
  if (!BCRYPT_SUCCESS(BCryptImportKeyPair(algorithm.Get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &imported, blob.data(),
                                          static_cast<ULONG>(blob.size()), 0))) {
    return false;
  }
  UniqueHandle<KeyTraits> publicKey(imported);

  Sha256 hash;
  hash.Update(statement);
  Sha256::Digest digest = hash.Finish();
  ReleaseSignature copy = signature;  // the call takes non-const buffers
  return BCRYPT_SUCCESS(BCryptVerifySignature(publicKey.Get(), nullptr, digest.data(),
                                              static_cast<ULONG>(digest.size()), copy.data(),
                                              static_cast<ULONG>(copy.size()), 0));
}

bool IsSignedNewerRelease(const ReleaseClaim& claim, std::string_view runningVersion, const ReleasePublicKey& key) {
  Sha256::Digest claimed;
  ReleaseSignature signature;
  // The order matters: a failed decode stops the chain before a partly filled digest or signature
  // is used. The statement is built from the decoded digest, so the letter case of the claimed hex
  // has no effect on it.
  return IsNewerVersion(claim.version, runningVersion) && BytesFromHex(claim.sha256, claimed) &&
         BytesFromHex(claim.signature, signature) &&
         IsSignedBy(key, ReleaseStatement(claim.version, claimed), signature);
}

FileHandle OpenHeldProgram(const std::wstring& path) {
  // No FILE_SHARE_WRITE or FILE_SHARE_DELETE: from here until the handle is
  // closed nobody else can change, replace or rename the bytes being checked.
  // DELETE lets the holder itself rename the file into the program's place.
  return FileHandle(CreateFileW(path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

FileHandle OpenVerifiedProgram(const std::wstring& path, const ReleaseClaim& claim, std::string_view runningVersion,
                               const ReleasePublicKey& key) {
  Sha256::Digest claimed;
  if (!IsSignedNewerRelease(claim, runningVersion, key) || !BytesFromHex(claim.sha256, claimed)) return {};
  FileHandle file = OpenHeldProgram(path);
  if (!file) return {};
  std::optional<Sha256::Digest> digest = HashOpenFile(file.Get());
  if (!digest || *digest != claimed) return {};
  return file;
}

}  // namespace norvak
