#include "simulator/request_log.h"

#include "simulator/gbk_codec.h"

namespace norvak::sim {

void RequestLog::Record(const HttpRequest& request) {
  std::lock_guard lock(mutex_);
  entries_.push_back({nextSeq_++, request});
  if (entries_.size() > kMostEntries) entries_.pop_front();
}

void RequestLog::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  nextSeq_ = 1;
}

std::size_t RequestLog::Size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

nlohmann::ordered_json RequestLog::ToJson() const {
  std::lock_guard lock(mutex_);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& entry : entries_) {
    nlohmann::ordered_json headers = nlohmann::ordered_json::array();
    for (const auto& [name, value] : entry.request.headers) {
      headers.push_back({BytesToUtf8Escaped(name), BytesToUtf8Escaped(value)});
    }
    list.push_back({{"seq", entry.seq},
                    {"method", BytesToUtf8Escaped(entry.request.method)},
                    {"target", BytesToUtf8Escaped(entry.request.target)},
                    {"version", BytesToUtf8Escaped(entry.request.version)},
                    {"headers", std::move(headers)}});
  }
  return list;
}

}  // namespace norvak::sim
