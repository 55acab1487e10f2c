#include "workspace/project_catalogue.h"

#include <algorithm>

#include "web/text_between.h"
#include "web/text_util.h"
#include "workspace/number_row.h"

namespace norvak {
namespace {

constexpr std::string_view kIdLabel = "ID:";
constexpr std::string_view kGap = "    ";  // four spaces end the ID in an entry
constexpr std::size_t kMostIndexedMarkers = 32;

std::vector<std::size_t> PositionsOf(std::string_view text, std::string_view part, std::size_t from = 0) {
  std::vector<std::size_t> positions;
  for (auto at = text.find(part, from); at != std::string_view::npos; at = text.find(part, at + 1)) {
    positions.push_back(at);
  }
  return positions;
}

// Every text "ID:" + x + four spaces found inside `item`, for any x: exactly
// the markers a substring search of the item would find. Nullopt once there
// are more than the index takes: the count grows with the square of the
// item's length, so it is never built past the cap.
std::optional<std::vector<std::string>> MarkersIn(std::string_view item) {
  std::vector<std::string> markers;
  const auto labels = PositionsOf(item, kIdLabel);
  if (labels.empty()) return markers;
  const auto gaps = PositionsOf(item, kGap, labels.front() + kIdLabel.size());
  for (const auto label : labels) {
    for (auto gap = std::lower_bound(gaps.begin(), gaps.end(), label + kIdLabel.size()); gap != gaps.end(); ++gap) {
      if (markers.size() == kMostIndexedMarkers) return std::nullopt;
      markers.emplace_back(item.substr(label, *gap + kGap.size() - label));
    }
  }
  return markers;
}

std::string_view TypePartOf(std::string_view typeCode) {
  if (typeCode == "1") return "类型:接收短信    ";
  if (typeCode == "2") return "类型:发送短信    ";
  if (typeCode == "3") return "类型:接收语音    ";
  return {};
}

}  // namespace

std::string ProjectEntryText(std::string_view id, std::string_view name, std::string_view typeCode,
                             std::string_view price) {
  std::string text;
  text.append(kIdLabel).append(id).append(kGap);
  text.append("名称:").append(name).append(kGap);
  text.append(TypePartOf(typeCode));
  text.append("价格:").append(price);
  return text;
}

std::string ProjectIdOf(std::string_view itemText) { return TextBetween(itemText, "ID:", " "); }

ProjectCatalogue::ProjectCatalogue() { Remember(std::string(kChooseProjectItem), {}, {}); }

bool ProjectCatalogue::IsListed(const std::string& marker) const {
  if (listedMarkers_.contains(marker)) return true;
  for (const auto index : crowdedItems_) {
    if (items_[index].text.find(marker) != std::string::npos) return true;
  }
  return false;
}

void ProjectCatalogue::Remember(std::string item, std::string typeCode, std::string name) {
  const auto index = items_.size();
  if (auto markers = MarkersIn(item)) {
    for (auto& marker : *markers) listedMarkers_.insert(std::move(marker));
  } else {
    crowdedItems_.push_back(index);
  }
  firstItemOfId_.emplace(ProjectIdOf(item), index);  // the first item of an ID wins
  items_.push_back({std::move(item), std::move(typeCode), std::move(name)});
}

std::vector<std::string> ProjectCatalogue::Merge(std::string_view projectList) {
  std::vector<std::string> added;
  std::lock_guard lock(mutex_);
  for (const auto entry : SplitText(projectList, "|")) {
    const auto fields = SplitText(entry, "-");
    if (fields.size() < 5) continue;
    std::string marker;
    marker.append(kIdLabel).append(fields[0]).append(kGap);
    if (IsListed(marker)) continue;
    auto text = ProjectEntryText(fields[0], fields[1], fields[2], fields[3]);
    added.push_back(text);
    Remember(std::move(text), std::string(TypeTextOf(fields[2]).empty() ? std::string_view{} : fields[2]),
             std::string(fields[1]));
  }
  return added;
}

std::optional<std::string> ProjectCatalogue::TypeOf(std::string_view projectId) const {
  std::lock_guard lock(mutex_);
  const auto found = firstItemOfId_.find(std::string(projectId));
  if (found == firstItemOfId_.end()) return std::nullopt;
  // From the entry's own type field: a name may itself contain " 类型:发送短信 ".
  return items_[found->second].typeCode;
}

std::optional<std::string> ProjectCatalogue::NameOf(std::string_view projectId) const {
  std::lock_guard lock(mutex_);
  const auto found = firstItemOfId_.find(std::string(projectId));
  if (found == firstItemOfId_.end()) return std::nullopt;
  return items_[found->second].name;
}

std::vector<std::string> ProjectCatalogue::Items() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> texts;
  texts.reserve(items_.size());
  for (const auto& item : items_) texts.push_back(item.text);
  return texts;
}

}  // namespace norvak
