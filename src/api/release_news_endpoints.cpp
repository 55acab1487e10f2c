#include "api/release_news_endpoints.h"

#include <algorithm>

#include "api/api_call.h"
#include "api/query_builder.h"

namespace norvak {

bool ReleaseMobile(ApiContext& context, const ApiAccount& account, const ReleaseOrder& order,
                   ReleaseAnswer& answer) {
  const std::string query = QueryBuilder()
                                .Account(account)
                                .OptionalRaw("Mobile", order.mobile)
                                .OptionalRaw("ID", order.projectId)
                                .Text();
  const ApiRequest request{EndpointUrl(context.origin, "ReleaseMobile", query)};
  JsonDocument document;
  return CallEndpoint(context, request, document, &answer.info);
}

bool GetLatestNews(ApiContext& context, NewsAnswer& answer) {
  const ApiRequest request{EndpointUrl(context.origin, "GetLatestNews"), AttemptRule::LoopingWithoutPause};
  JsonDocument document;
  if (!CallEndpoint(context, request, document, &answer.info)) return false;
  // The news text may arrive behind a run of "?" left over from a lost
  // byte-order mark.
  std::string news = document.GetText("Info");
  news.erase(0, std::min(news.find_first_not_of('?'), news.size()));
  answer.news = std::move(news);
  return true;
}

}  // namespace norvak
