#include "api/message_endpoints.h"

#include "api/api_call.h"
#include "api/query_builder.h"

namespace norvak {

bool SendMessages(ApiContext& context, const ApiAccount& account, const OutgoingMessage& message,
                  SendAnswer& answer) {
  const std::string query = QueryBuilder()
                                .Account(account)
                                .Raw("ID", message.projectId)
                                .Raw("Mobilenum", message.mobile)
                                .Encoded("Messages", message.text)
                                .Text();
  const ApiRequest request{EndpointUrl(context.origin, "SendMessages", query)};
  JsonDocument document;
  if (!CallEndpoint(context, request, document, &answer.info)) return false;
  answer.ordinal = document.GetText("Ordinal");
  return true;
}

bool GetInfoState(ApiContext& context, const ApiAccount& account, const std::string& ordinal,
                  StateAnswer& answer) {
  const std::string query = QueryBuilder().Account(account).Raw("Ordinal", ordinal).Text();
  const ApiRequest request{EndpointUrl(context.origin, "GetInfoState", query)};
  JsonDocument document;
  if (!CallEndpoint(context, request, document, &answer.info)) return false;
  answer.state = document.GetText("Info");
  return true;
}

}  // namespace norvak
