#pragma once
// The type of a project: from the project box, else from the types learned
// from the platform, else by asking the platform once more.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "workspace/project_catalogue.h"

namespace norvak {

// Types learned from the platform, as lines "\r\nID:<id>  类型:<type>   ".
// It only grows; reads and appends may come from any thread.
class ProjectTypeCache {
 public:
  // "1", "2" or "3" from the first line of this ID that holds one; "" otherwise.
  std::string Lookup(std::string_view projectId) const;
  void Append(std::string_view projectId, std::string_view typeField);
  std::string Text() const;

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

// One SearchID call by project code (collection empty, keyword empty, page
// "1"); true and the project list on success.
using SearchByCode = std::function<bool(std::string_view projectId, std::string& projectList)>;

// "1", "2", "3" or "" (unknown project).
std::string ProjectType(std::string_view projectId, const ProjectCatalogue& catalogue,
                        ProjectTypeCache& cache, const SearchByCode& searchByCode);

}  // namespace norvak
