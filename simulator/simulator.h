#pragma once

#include <memory>
#include <string>

#include "simulator/faults.h"
#include "simulator/file_store.h"
#include "simulator/http_server.h"
#include "simulator/options.h"
#include "simulator/platform.h"
#include "simulator/request_log.h"

namespace norvak::sim {

// The whole simulator: the platform's endpoints under /api/, files under
// /files/, and the control surface for tests under /__sim/.
class Simulator {
 public:
  // Loads the world and the update file; empty with a reason on failure.
  static std::unique_ptr<Simulator> Create(const Options& options, std::string* error);

  bool Listen(std::string* error);
  std::uint16_t Port() const { return server_.Port(); }
  std::string Origin() const;
  void Start() { server_.Start(); }
  void Stop() { server_.Stop(); }

  HttpResponse Handle(const HttpRequest& request);

 private:
  Simulator(const Options& options, World world);

  HttpResponse HandleApi(const HttpRequest& request, const std::string& endpoint);
  HttpResponse HandleFile(const HttpRequest& request, const std::string& name);
  HttpResponse HandleControl(const HttpRequest& request);
  void RestoreStartFiles();
  VersionAnswer DefaultVersionAnswer() const;

  Options options_;
  std::string updateFileName_;
  std::string updateFileContent_;
  std::string updateFileSha256_;
  FileStore files_;
  Platform platform_;
  FaultTable faults_;
  RequestLog log_;
  HttpServer server_;
};

std::string DefaultDataPath();
std::string PercentEncodePathSegment(std::string_view text);

}  // namespace norvak::sim
