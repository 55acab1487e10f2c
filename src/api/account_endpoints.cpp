#include "api/account_endpoints.h"

#include "api/api_call.h"
#include "api/query_builder.h"

namespace norvak {

bool GetOnVersion(ApiContext& context, VersionAnswer& answer) {
  const ApiRequest request{EndpointUrl(context.origin, "GetOnVersion"), AttemptRule::LoopingWithPause, 800,
                           AnswerEncoding::Utf8};
  JsonDocument document;
  if (!CallEndpoint(context, request, document, nullptr)) return false;
  answer.version = document.GetText("Version");
  answer.address = document.GetText("Address");
  answer.sha256 = document.GetText("Sha256");
  answer.signature = document.GetText("Signature");
  return true;
}

bool GetMyinfo(ApiContext& context, const ApiAccount& account, MyinfoAnswer& answer) {
  const std::string query = QueryBuilder().Account(account).Text();
  const ApiRequest request{EndpointUrl(context.origin, "GetMyinfo", query), AttemptRule::LoopingWithPause,
                           1500, AnswerEncoding::Gbk};
  JsonDocument document;
  if (!CallEndpoint(context, request, document, &answer.info)) return false;
  answer.money = document.GetText("Money");
  return true;
}

bool SetNewUid(ApiContext& context, const ApiAccount& account, const Registration& registration,
               RegistrationAnswer& answer) {
  if (registration.type != "1" && registration.type != "2") return false;
  QueryBuilder query;
  query.Account(account)
      .Raw("Type", registration.type)
      .Raw("Mailbox", registration.mailbox)
      .Raw("Phone", registration.phone)
      .Raw("QQ", registration.qq);
  // Only developers have an Alipay account on the platform.
  if (registration.type == "2") query.Raw("Alipay", registration.alipay);
  const ApiRequest request{EndpointUrl(context.origin, "SetNewUid", query.Text()),
                           AttemptRule::LoopingWithPause, 1500, AnswerEncoding::Gbk};
  JsonDocument document;
  return CallEndpoint(context, request, document, &answer.info);
}

}  // namespace norvak
