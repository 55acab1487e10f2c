/*
 * Merges newly set cookies into the stored cookie text, matching them by name. New items come
 * first, then the old ones they do not replace: "a=1; b=2" merged with "a=deleted; c=3" gives
 * "c=3; b=2".
 */
#include "web/cookies.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "web/text_util.h"

namespace norvak {
namespace {

void RemoveSpaces(std::string& text) { std::erase(text, ' '); }

std::string_view CookieName(std::string_view item) {
  return TrimSpaces(item.substr(0, item.find('=')));
}

// Empty items (from ";;" or a trailing ";") carry no cookie and are dropped.
std::vector<std::string_view> CookieItems(std::string_view text) {
  std::vector<std::string_view> items;
  for (auto item : SplitText(text, ";")) {
    if (!item.empty()) items.push_back(item);
  }
  return items;
}

bool EndsWithDeleted(std::string_view item) {
  constexpr std::string_view kDeleted = "=deleted";
  return item.size() >= kDeleted.size() && item.substr(item.size() - kDeleted.size()) == kDeleted;
}

}  // namespace

std::string MergeCookies(std::string& cookieText, std::string& newCookies) {
  // Both arguments are changed: every space goes, also inside values, so equal items compare
  // equal.
  RemoveSpaces(cookieText);
  RemoveSpaces(newCookies);

  std::vector<std::string_view> merged = CookieItems(newCookies);
  for (auto oldItem : CookieItems(cookieText)) {
    const auto name = CookieName(oldItem);
    const bool replaced = std::any_of(merged.begin(), merged.end(),
                                      [&](std::string_view item) { return CookieName(item) == name; });
    if (!replaced) merged.push_back(oldItem);
  }

  std::vector<std::string_view> kept;
  for (auto item : merged) {
    // Dropped only after the merge, so a deleted item first displaces the old cookie of its name.
    if (EndsWithDeleted(item)) continue;
    // Only identical items are duplicates; two new ones with the same name but different values
    // both stay.
    if (std::find(kept.begin(), kept.end(), item) != kept.end()) continue;
    kept.push_back(item);
  }

  std::string result;
  for (auto item : kept) {
    if (!result.empty()) result += "; ";
    result += item;
  }
  // The items are views into cookieText, so it is overwritten only once the result holds its own
  // copy.
  cookieText = result;
  return result;
}

}  // namespace norvak
