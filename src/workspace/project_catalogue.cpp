#include "workspace/project_catalogue.h"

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
// the markers a substring search of the item would find.
std::vector<std::string> MarkersIn(std::string_view item) {
  std::vector<std::string> markers;
  const auto labels = PositionsOf(item, kIdLabel);
  if (labels.empty()) return markers;
  const auto gaps = PositionsOf(item, kGap, labels.front() + kIdLabel.size());
  for (const auto label : labels) {
    for (const auto gap : gaps) {
      if (gap < label + kIdLabel.size()) continue;
      markers.emplace_back(item.substr(label, gap + kGap.size() - label));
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

ProjectCatalogue::ProjectCatalogue() { Remember(std::string(kChooseProjectItem)); }

bool ProjectCatalogue::IsListed(const std::string& marker) const {
  if (listedMarkers_.contains(marker)) return true;
  for (const auto index : crowdedItems_) {
    if (items_[index].find(marker) != std::string::npos) return true;
  }
  return false;
}

void ProjectCatalogue::Remember(std::string item) {
  const auto index = items_.size();
  auto markers = MarkersIn(item);
  if (markers.size() > kMostIndexedMarkers) {
    crowdedItems_.push_back(index);
  } else {
    for (auto& marker : markers) listedMarkers_.insert(std::move(marker));
  }
  firstItemOfId_.emplace(ProjectIdOf(item), index);  // the first item of an ID wins
  items_.push_back(std::move(item));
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
    Remember(std::move(text));
  }
  return added;
}

std::optional<std::string> ProjectCatalogue::TypeOf(std::string_view projectId) const {
  std::lock_guard lock(mutex_);
  const auto found = firstItemOfId_.find(std::string(projectId));
  if (found == firstItemOfId_.end()) return std::nullopt;
  return std::string(TypeCodeOf(TextBetween(items_[found->second], " 类型:", "   ")));
}

std::vector<std::string> ProjectCatalogue::Items() const {
  std::lock_guard lock(mutex_);
  return items_;
}

}  // namespace norvak
