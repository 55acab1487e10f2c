#pragma once
// Account endpoints: client version, balance (also the login check) and
// registration. Each returns true on "True"; an output the outcome does not
// name keeps the caller's value. None shows anything.
#include <string>

#include "api/api_context.h"

namespace norvak {

struct VersionAnswer {
  std::string version{};  // latest client version
  std::string address{};  // download address of that version
  std::string sha256{};     // hex SHA-256 of that program, when the platform names it
  std::string signature{};  // hex release-key signature of version and SHA-256
};
bool GetOnVersion(ApiContext& context, VersionAnswer& answer);

struct MyinfoAnswer {
  std::string money{};  // on success: the balance
  std::string info{};   // on refusal: the reason
};
bool GetMyinfo(ApiContext& context, const ApiAccount& account, MyinfoAnswer& answer);

struct Registration {
  std::string type{};  // "1" ordinary user, "2" developer
  std::string mailbox{};
  std::string phone{};
  std::string qq{};
  std::string alipay{};  // sent only for type "2"
};
struct RegistrationAnswer {
  std::string info{};  // on refusal: the reason
};
// A type other than "1" or "2" sends nothing and fails.
bool SetNewUid(ApiContext& context, const ApiAccount& account, const Registration& registration,
               RegistrationAnswer& answer);

}  // namespace norvak
