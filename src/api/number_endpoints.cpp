#include "api/number_endpoints.h"

#include "api/api_call.h"
#include "api/query_builder.h"
#include "web/text_util.h"

namespace norvak {
namespace {

// The carrier box yields "1".."4"; anything else means "any carrier".
bool IsCarrierChoice(const std::string& carrier) {
  const std::string_view trimmed = TrimSpaces(carrier);
  if (trimmed.empty() || trimmed.size() > 9) return false;
  int value = 0;
  for (char c : trimmed) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 4;
}

std::string CodeQueryText(const ApiAccount& account, const CodeQuery& query) {
  return QueryBuilder()
      .Account(account)
      .Raw("ID", query.projectId)
      .Raw("Mobile", query.mobile)
      .OptionalRaw("ContinueID", query.continueId)
      .Text();
}

}  // namespace

bool GetMobilenum(ApiContext& context, const ApiAccount& account, const NumberOrder& order,
                  NumberAnswer& answer) {
  QueryBuilder query;
  query.Account(account)
      .Raw("ID", order.projectId)
      .OptionalRaw("size", order.size)
      .OptionalRaw("mobile", order.mobile)
      .OptionalEncoded("onks", order.dealer)
      .OptionalRaw("area", order.area);
  if (IsCarrierChoice(order.carrier)) query.Raw("cr", order.carrier);
  const ApiRequest request{EndpointUrl(context.origin, "GetMobilenum", query.Text())};
  JsonDocument document;
  if (!CallEndpoint(context, request, document, &answer.info)) return false;
  answer.mobiles = document.GetText("mobile");
  return true;
}

bool GetCode(ApiContext& context, const ApiAccount& account, const CodeQuery& query, CodeAnswer& answer) {
  const ApiRequest request{EndpointUrl(context.origin, "GetCode", CodeQueryText(account, query))};
  JsonDocument document;
  if (!CallEndpoint(context, request, document, &answer.info)) return false;
  answer.code = document.GetText("Info");
  return true;
}

bool GetVoiceCode(ApiContext& context, const ApiAccount& account, const CodeQuery& query,
                  VoiceCodeAnswer& answer) {
  const ApiRequest request{EndpointUrl(context.origin, "GetVoiceCode", CodeQueryText(account, query))};
  JsonDocument document;
  if (!CallEndpoint(context, request, document, &answer.info)) return false;
  answer.code = document.GetText("Info");
  answer.voice = document.GetText("Voice");
  return true;
}

}  // namespace norvak
