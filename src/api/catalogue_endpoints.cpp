#include "api/catalogue_endpoints.h"

#include "api/api_call.h"
#include "api/query_builder.h"

namespace norvak {

bool SearchID(ApiContext& context, const ApiAccount& account, const ProjectSearch& search,
              SearchAnswer& answer) {
  QueryBuilder query;
  query.Raw("Page", search.page)
      .Account(account)
      .Raw("Collection", search.collection)
      .OptionalEncoded("Code", search.code)
      .OptionalEncoded("Keyword", search.keyword);
  const ApiRequest request{EndpointUrl(context.origin, "SearchID", query.Text()),
                           AttemptRule::LoopingWithPause, 800, AnswerEncoding::Utf8};
  JsonDocument document;
  if (!CallEndpoint(context, request, document, &answer.info)) return false;
  answer.projects = document.GetText("Test");
  return true;
}

bool GetArea(ApiContext& context, const ApiAccount& account, const std::string& keyword,
             AreaAnswer& answer) {
  const std::string query = QueryBuilder().Account(account).Encoded("Test", keyword).Text();
  const ApiRequest request{EndpointUrl(context.origin, "GetArea", query)};
  JsonDocument document;
  if (!CallEndpoint(context, request, document, &answer.info)) return false;
  answer.areas = document.GetText("Info");
  return true;
}

bool getOnks(ApiContext& context, const ApiAccount& account, DealerAnswer& answer) {
  const std::string query = QueryBuilder().Account(account).Text();
  const ApiRequest request{EndpointUrl(context.origin, "getOnks", query)};
  JsonDocument document;
  if (!CallEndpoint(context, request, document, &answer.info)) return false;
  answer.dealers = document.GetText("Info");
  return true;
}

}  // namespace norvak
