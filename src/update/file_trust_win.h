#pragma once
// Whether a downloaded program may be run: only a file whose SHA-256 and
// version the release key signed, and only while it is held so that the
// bytes checked are the bytes started.
#include <optional>
#include <string>
#include <string_view>

#include "update/release_statement.h"
#include "update/sha256.h"
#include "update/unique_handle_win.h"

namespace norvak {

// What the version answer claims about the new program, as received.
struct ReleaseClaim {
  std::string version;
  std::string sha256;     // hex
  std::string signature;  // hex of r || s over ReleaseStatement
};

// The SHA-256 of the file's bytes; empty when the file cannot be read.
std::optional<Sha256::Digest> FileSha256(const std::wstring& path);

// ECDSA P-256 over the statement's SHA-256, checked by the system (CNG).
bool IsSignedBy(const ReleasePublicKey& key, std::string_view statement, const ReleaseSignature& signature);

// Whether the claim names a version newer than `runningVersion` and `key`
// signed its statement. Needs no file: the login window asks it before it
// opens the update window, so an answer nobody signed cannot start a
// download.
bool IsSignedNewerRelease(const ReleaseClaim& claim, std::string_view runningVersion, const ReleasePublicKey& key);

// The file opened for reading and for renaming by this handle, with writes,
// deletion and renaming denied to every other. Invalid when it cannot be.
FileHandle OpenHeldProgram(const std::wstring& path);

// OpenHeldProgram's file,
// when IsSignedNewerRelease holds for the claim and the file's bytes have the
// claimed SHA-256. Keep the handle until the program has started. Invalid
// when anything fails.
FileHandle OpenVerifiedProgram(const std::wstring& path, const ReleaseClaim& claim, std::string_view runningVersion,
                               const ReleasePublicKey& key);

}  // namespace norvak
