#include "workspace/workspace_shared.h"

#include "api/catalogue_endpoints.h"

namespace norvak {

std::string WorkspaceShared::TypeOf(std::string_view projectId, ApiContext& context) {
  return ProjectType(projectId, catalogue, typeCache, [&](std::string_view id, std::string& projectList) {
    SearchAnswer answer;
    ProjectSearch search;
    search.code = std::string(id);
    if (!SearchID(context, account, search, answer)) return false;
    projectList = answer.projects;
    return true;
  });
}

}  // namespace norvak
