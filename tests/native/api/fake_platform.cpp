/*
 * Reduces the recorded requests to one comparable string: the path alone, or a count such as "<2
 * requests>" unless there was exactly one.
 */
#include "fake_platform.h"

#include <string_view>

namespace norvak::test {

std::string FakePlatform::OnlyPath() const {
  if (urls_.size() != 1) return "<" + std::to_string(urls_.size()) + " requests>";
  std::string_view url = urls_.front();
  if (url.starts_with(kOrigin)) url.remove_prefix(std::string_view(kOrigin).size());
  return std::string(url);
}

}  // namespace norvak::test
