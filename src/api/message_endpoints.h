#pragma once
// Message endpoints: sending an SMS from a taken number and following it.
#include <string>

#include "api/api_context.h"

namespace norvak {

struct OutgoingMessage {
  std::string projectId{};
  std::string mobile{};
  std::string text{};
};
struct SendAnswer {
  std::string ordinal{};  // names the message for GetInfoState
  std::string info{};
};
bool SendMessages(ApiContext& context, const ApiAccount& account, const OutgoingMessage& message,
                  SendAnswer& answer);

struct StateAnswer {
  std::string state{};  // "发送成功" ends the polling of a send row
  std::string info{};
};
bool GetInfoState(ApiContext& context, const ApiAccount& account, const std::string& ordinal,
                  StateAnswer& answer);

}  // namespace norvak
