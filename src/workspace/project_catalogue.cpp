#include "workspace/project_catalogue.h"

#include <optional>

#include "web/text_between.h"
#include "web/text_util.h"
#include "workspace/multi_text_search.h"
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
  auto firstGap = gaps.begin();
  for (const auto label : labels) {
    while (firstGap != gaps.end() && *firstGap < label + kIdLabel.size()) ++firstGap;
    for (auto gap = firstGap; gap != gaps.end(); ++gap) {
      if (markers.size() == kMostIndexedMarkers) return std::nullopt;
      markers.emplace_back(item.substr(label, *gap + kGap.size() - label));
    }
  }
  return markers;
}

struct Entry {
  std::string_view id;
  std::string_view name;
  std::string_view typeCode;
  std::string_view price;
  std::string marker;  // "ID:<id>    ": the entry is listed when any item holds it
};

std::vector<Entry> EntriesOf(std::string_view projectList) {
  std::vector<Entry> entries;
  for (const auto entry : SplitText(projectList, "|")) {
    const auto fields = SplitText(entry, "-");
    if (fields.size() < 5) continue;
    std::string marker;
    marker.append(kIdLabel).append(fields[0]).append(kGap);
    entries.push_back({fields[0], fields[1], fields[2], fields[3], std::move(marker)});
  }
  return entries;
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

std::string ProjectPriceOf(std::string_view itemText) {
  constexpr std::string_view kPriceMarker = "价格:";
  const std::size_t at = itemText.rfind(kPriceMarker);
  if (at == std::string_view::npos) return {};
  return std::string(itemText.substr(at + kPriceMarker.size()));
}

ProjectCatalogue::ProjectCatalogue() { Remember(std::string(kChooseProjectItem), {}, {}); }

bool ProjectCatalogue::Remember(std::string item, std::string typeCode, std::string name) {
  const auto index = items_.size();
  auto markers = MarkersIn(item);
  if (markers) {
    for (auto& marker : *markers) listedMarkers_.insert(std::move(marker));
  } else {
    crowdedItems_.push_back(index);
  }
  firstItemOfId_.emplace(ProjectIdOf(item), index);  // the first item of an ID wins
  items_.push_back({std::move(item), std::move(typeCode), std::move(name)});
  return !markers;
}

std::vector<std::string> ProjectCatalogue::Merge(std::string_view projectList) {
  const auto entries = EntriesOf(projectList);
  std::vector<std::string> added;
  std::lock_guard lock(mutex_);
  // Crowded items are read once each against all the answer's markers
  // together, not once per entry: set up when the box holds a crowded item
  // or the first one arrives.
  std::optional<MultiTextSearch> crowdedSearch;
  std::vector<MultiTextSearch::Handle> markerHandles;
  const auto searchCrowdedItems = [&] {
    crowdedSearch.emplace();
    markerHandles.reserve(entries.size());
    for (const auto& entry : entries) markerHandles.push_back(crowdedSearch->Add(entry.marker));
    for (const auto index : crowdedItems_) crowdedSearch->Scan(items_[index].text);
  };
  if (!crowdedItems_.empty()) searchCrowdedItems();

  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& entry = entries[i];
    if (listedMarkers_.contains(entry.marker)) continue;
    if (crowdedSearch && crowdedSearch->Found(markerHandles[i])) continue;
    auto text = ProjectEntryText(entry.id, entry.name, entry.typeCode, entry.price);
    added.push_back(text);
    const auto knownType = TypeTextOf(entry.typeCode).empty() ? std::string_view{} : entry.typeCode;
    if (!Remember(std::move(text), std::string(knownType), std::string(entry.name))) continue;
    if (crowdedSearch) {
      crowdedSearch->Scan(items_.back().text);
    } else {
      searchCrowdedItems();  // the new item is among the crowded items
    }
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
