// sign-release KEY.pem VERSION PROGRAM.exe: prints the Version, Sha256 and
// Signature members the platform's version answer carries for that program.
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "simulator/release_signing.h"
#include "update/sha256.h"
#include "update/update_target.h"
#include "update/version_order.h"

namespace {

bool ReadWholeFile(const char* path, std::string& bytes) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: sign-release PRIVATE-KEY.pem VERSION PROGRAM.exe\n";
    return 2;
  }
  const std::string version = argv[2];
  // The client takes only these (its file names and its version order need
  // them): a signature over anything else would be refused by every client.
  if (!norvak::IsPlainVersionText(version) || !norvak::IsDottedVersion(version)) {
    std::cerr << "sign-release: \"" << version
              << "\" is not a version the client takes: dotted whole numbers such as 2.4 or 2.10.1, "
                 "at most 32 characters, nothing else\n";
    return 2;
  }
  std::string key;
  std::string program;
  if (!ReadWholeFile(argv[1], key) || !ReadWholeFile(argv[3], program)) {
    std::cerr << "sign-release: cannot read " << argv[1] << " or " << argv[3] << "\n";
    return 1;
  }
  const std::string sha256 = norvak::Sha256Hex(program);
  auto signature = norvak::sim::SignRelease(key, version, sha256);
  if (!signature) {
    std::cerr << "sign-release: the key is not an EC P-256 private key in PEM form\n";
    return 1;
  }
  nlohmann::ordered_json members = {{"Version", version}, {"Sha256", sha256}, {"Signature", *signature}};
  std::cout << members.dump() << "\n";
  return 0;
}
