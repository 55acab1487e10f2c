#pragma once
// Number endpoints: taking numbers and polling them for SMS and voice codes.
#include <string>

#include "api/api_context.h"

namespace norvak {

// Either projectId and mobile alone (one specific number), or projectId with
// the filters (any numbers). Empty items are left out of the query.
struct NumberOrder {
  std::string projectId{};
  std::string carrier{};  // "1".."4"; anything else sends no carrier
  std::string size{};
  std::string area{};
  std::string dealer{};
  std::string mobile{};
};
struct NumberAnswer {
  std::string mobiles{};  // separated by "-"
  std::string info{};
};
bool GetMobilenum(ApiContext& context, const ApiAccount& account, const NumberOrder& order,
                  NumberAnswer& answer);

struct CodeQuery {
  std::string projectId{};
  std::string mobile{};
  std::string continueId{};  // optional: project to use the number for next
};
struct CodeAnswer {
  std::string code{};
  std::string info{};
};
bool GetCode(ApiContext& context, const ApiAccount& account, const CodeQuery& query,
             CodeAnswer& answer);

struct VoiceCodeAnswer {
  std::string code{};
  std::string voice{};  // address of the recording
  std::string info{};
};
bool GetVoiceCode(ApiContext& context, const ApiAccount& account, const CodeQuery& query,
                  VoiceCodeAnswer& answer);

}  // namespace norvak
