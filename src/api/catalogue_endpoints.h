#pragma once
// Catalogue endpoints: project search, areas and card dealers.
#include <string>

#include "api/api_context.h"

namespace norvak {

struct ProjectSearch {
  std::string collection{};
  std::string code{};     // optional
  std::string keyword{};  // optional
  std::string page = "1";
};
struct SearchAnswer {
  std::string projects{};  // "ID-name-type-price-...|..."
  std::string info{};
};
bool SearchID(ApiContext& context, const ApiAccount& account, const ProjectSearch& search,
              SearchAnswer& answer);

struct AreaAnswer {
  std::string areas{};  // separated by "|"
  std::string info{};
};
bool GetArea(ApiContext& context, const ApiAccount& account, const std::string& keyword,
             AreaAnswer& answer);

struct DealerAnswer {
  std::string dealers{};  // separated by "-"
  std::string info{};
};
bool getOnks(ApiContext& context, const ApiAccount& account, DealerAnswer& answer);

}  // namespace norvak
