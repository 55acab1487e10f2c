#include "workspace/project_type.h"

#include "web/text_between.h"
#include "web/text_util.h"
#include "workspace/number_row.h"

namespace norvak {
namespace {

struct CacheAnswer {
  std::string typeCode;        // "1", "2", "3" or ""
  bool heldOtherType = false;  // a line of the ID names a type we do not know
};

std::string_view KnownTypeCode(std::string_view text) {
  return TypeTextOf(text).empty() ? std::string_view{} : text;
}

CacheAnswer ScanCache(std::string_view cacheText, std::string_view projectId) {
  CacheAnswer answer;
  for (const auto line : SplitText(cacheText, "\r\n")) {
    if (TextBetween(line, "ID:", " ") != projectId) continue;
    const auto type = TextBetween(line, " 类型:", "   ");
    if (!KnownTypeCode(type).empty()) {
      answer.typeCode = type;
      return answer;
    }
    if (!type.empty()) answer.heldOtherType = true;
  }
  return answer;
}

std::string CacheLine(std::string_view projectId, std::string_view typeField) {
  std::string line = "\r\nID:";
  line.append(projectId).append("  类型:").append(typeField).append("   ");
  return line;
}

}  // namespace

std::string ProjectTypeCache::Lookup(std::string_view projectId) const {
  std::lock_guard lock(mutex_);
  return ScanCache(text_, projectId).typeCode;
}

void ProjectTypeCache::Append(std::string_view projectId, std::string_view typeField) {
  const auto line = CacheLine(projectId, typeField);
  std::lock_guard lock(mutex_);
  text_ += line;
}

std::string ProjectTypeCache::Text() const {
  std::lock_guard lock(mutex_);
  return text_;
}

std::string ProjectType(std::string_view projectId, const ProjectCatalogue& catalogue,
                        ProjectTypeCache& cache, const SearchByCode& searchByCode) {
  // The box decides alone once an item carries the ID, even without a type.
  if (auto boxType = catalogue.TypeOf(projectId)) return *boxType;

  const auto cached = ScanCache(cache.Text(), projectId);
  if (!cached.typeCode.empty()) return cached.typeCode;
  // A type the platform named before but we cannot use: asking again would
  // cost a request on every lookup and give the same answer.
  if (cached.heldOtherType || !searchByCode) return {};

  std::string projectList;
  if (!searchByCode(projectId, projectList)) return {};
  const auto fields = SplitText(projectList, "-");
  if (fields.size() <= 2) return {};
  cache.Append(projectId, fields[2]);
  // Answer as later lookups will, from the line just learned.
  return ScanCache(CacheLine(projectId, fields[2]), projectId).typeCode;
}

}  // namespace norvak
