#pragma once
// The project box's contents, mirrored so that the polling worker can read
// project types while the user-interface thread adds entries.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace norvak {

inline constexpr std::string_view kChooseProjectItem = "请选择项目";

// "ID:" + id + 4 spaces + "名称:" + name + 4 spaces + type part + "价格:" + price,
// the type part being "类型:接收短信    " etc., empty for an unknown code.
std::string ProjectEntryText(std::string_view id, std::string_view name, std::string_view typeCode,
                             std::string_view price);

// The ID of a project-box item: the text between "ID:" and the next space.
std::string ProjectIdOf(std::string_view itemText);
// The price of a project-box item: the text after its last "价格:".
std::string ProjectPriceOf(std::string_view itemText);

class ProjectCatalogue {
 public:
  ProjectCatalogue();  // holds only kChooseProjectItem

  // Merges a project list ("ID-name-type-price-...|...") and returns the
  // item texts newly added, in order, for the window to append. Entries of
  // fewer than five fields and projects already listed are skipped.
  std::vector<std::string> Merge(std::string_view projectList);

  // The type code of the first item with this ID: "1", "2", "3", or "" when
  // that item has no known type; nullopt when no item has the ID.
  std::optional<std::string> TypeOf(std::string_view projectId) const;

  // The name of the first item with this ID; nullopt when no item has the ID.
  std::optional<std::string> NameOf(std::string_view projectId) const;

  std::vector<std::string> Items() const;

 private:
  struct Item {
    std::string text;
    std::string typeCode;  // "1", "2", "3", or "" for any other code
    std::string name;
  };

  // Adds the item; true when it is crowded.
  bool Remember(std::string item, std::string typeCode, std::string name);

  mutable std::mutex mutex_;
  std::vector<Item> items_;
  std::unordered_set<std::string> listedMarkers_;  // every "ID:<id>    " inside the items
  // Items holding too many markers to index (long names full of "ID:" and
  // spaces): each merge searches them for all its markers in one pass per
  // item. Normally this stays empty.
  std::vector<std::size_t> crowdedItems_;
  std::unordered_map<std::string, std::size_t> firstItemOfId_;
};

}  // namespace norvak
