#pragma once
// Releasing numbers and the platform's news.
#include <string>

#include "api/api_context.h"

namespace norvak {

// Both empty: every number of the account; both given: that one number.
struct ReleaseOrder {
  std::string projectId{};
  std::string mobile{};
};
struct ReleaseAnswer {
  std::string info{};
};
bool ReleaseMobile(ApiContext& context, const ApiAccount& account, const ReleaseOrder& order,
                   ReleaseAnswer& answer);

struct NewsAnswer {
  std::string news{};  // leading "?" removed
  std::string info{};
};
bool GetLatestNews(ApiContext& context, NewsAnswer& answer);

}  // namespace norvak
