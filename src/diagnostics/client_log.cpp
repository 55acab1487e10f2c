#include "diagnostics/client_log.h"

#include <mutex>
#include <shared_mutex>

namespace norvak {
namespace {

// Never destroyed: a worker may log while the process ends.
std::shared_mutex& SinkMutex() {
  static auto* mutex = new std::shared_mutex;
  return *mutex;
}

LogSink* theSink = nullptr;

}  // namespace

void SetLogSink(LogSink* sink) {
  std::unique_lock lock(SinkMutex());
  theSink = sink;
}

void LogEvent(std::string_view area, std::string_view text) {
  std::shared_lock lock(SinkMutex());
  if (theSink) theSink->Write(area, text);
}

}  // namespace norvak
