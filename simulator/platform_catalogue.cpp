/*
 * Lists projects, areas and dealers from world_ without changing it. The endpoints authenticate,
 * gather entries and join them into one text with a separator; having nothing to list is a
 * refusal, not an empty success. SearchID differs in answering as UTF-8 on every path and in
 * splitting its result into pages.
 */
#include <charconv>

#include "simulator/platform.h"

namespace norvak::sim {
namespace {

constexpr std::size_t kProjectsPerPage = 50;

std::string JoinTexts(const std::vector<std::string>& texts, const char* separator) {
  std::string joined;
  for (const auto& text : texts) {
    if (!joined.empty()) joined += separator;
    joined += text;
  }
  return joined;
}

// The price is written in its two-decimal form, so 150 fen appears as 1.50 between type and note.
std::string CatalogueEntry(const Project& project) {
  return project.id + "-" + project.name + "-" + project.type + "-" + FormatMoney(project.price) +
         "-" + project.note;
}

}  // namespace

ApiAnswer Platform::SearchID(const QueryString& query) {
  std::string reason;
  Account* account = Authenticate(query, &reason);
  if (!account) return Refuse(reason, true);

  const std::string collection = query.GetOr("Collection");
  const std::string code = query.GetOr("Code");
  const std::string keyword = query.GetOr("Keyword");
  const std::string pageText = query.GetOr("Page", "1");
  std::size_t page = 1;
  auto parsed = std::from_chars(pageText.data(), pageText.data() + pageText.size(), page);
  // Text that does not start with a number, 0, and a value too large for size_t all fall back to
  // page 1. Trailing characters are ignored, so "2x" means page 2.
  if (parsed.ec != std::errc{} || page == 0) page = 1;

  std::vector<const Project*> candidates;
  if (collection == "1") {
    for (const auto& id : account->collection) {
      // Collected ids that have no project in the catalogue are skipped.
      if (const Project* project = world_.FindProject(id)) candidates.push_back(project);
    }
  } else {
    for (const auto& project : world_.projects) candidates.push_back(&project);
  }

  std::vector<std::string> entries;
  for (const Project* project : candidates) {
    // The code must equal the id, whereas the keyword may occur anywhere in the name; an empty
    // filter lets everything through.
    if (!code.empty() && project->id != code) continue;
    if (!keyword.empty() && project->name.find(keyword) == std::string::npos) continue;
    entries.push_back(CatalogueEntry(*project));
  }
  if (entries.empty()) {
    return Refuse(collection == "1" && code.empty() && keyword.empty() ? "您的收藏夹中还没有项目"
                                                                       : "没有找到相关项目",
                  true);
  }
  const std::size_t first = (page - 1) * kProjectsPerPage;
  // For a huge page the product above can wrap around, so the page limit is tested before `first`
  // is relied on.
  if (page > 1'000'000 || first >= entries.size()) return Refuse("没有更多项目了", true);
  // With 120 entries, page 3 starts at 100 and its end is clipped from 150 to 120, leaving 20.
  // Count below still reports 120.
  std::vector<std::string> shown(
      entries.begin() + static_cast<long>(first),
      entries.begin() + static_cast<long>(std::min(entries.size(), first + kProjectsPerPage)));
  ApiAnswer answer = Accept("查询成功", true);
  answer.body["Test"] = JoinTexts(shown, "|");
  answer.body["Count"] = std::to_string(entries.size());
  return answer;
}

ApiAnswer Platform::GetArea(const QueryString& query) {
  std::string reason;
  if (!Authenticate(query, &reason)) return Refuse(reason);
  const std::string keyword = query.GetOr("Test");
  std::vector<std::string> found;
  for (const auto& area : world_.areas) {
    if (keyword.empty() || area.find(keyword) != std::string::npos) found.push_back(area);
  }
  if (found.empty()) return Refuse("没有找到相关归属地");
  return Accept(JoinTexts(found, "|"));
}

ApiAnswer Platform::GetOnks(const QueryString& query) {
  std::string reason;
  if (!Authenticate(query, &reason)) return Refuse(reason);
  if (world_.dealers.empty()) return Refuse("暂无卡商");
  return Accept(JoinTexts(world_.dealers, "-"));
}

}  // namespace norvak::sim
