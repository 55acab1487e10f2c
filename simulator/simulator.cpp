#include "simulator/simulator.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "simulator/gbk_codec.h"
#include "simulator/query_string.h"
#include "simulator/release_signing.h"
#include "update/sha256.h"

namespace norvak::sim {
namespace {

constexpr std::string_view kApiPrefix = "/api/";
constexpr std::string_view kApiSuffix = ".php";
constexpr std::string_view kFilesPrefix = "/files/";
// Longer than any client's time-out, short enough that a forgotten stall ends.
constexpr int kDefaultStallMs = 600'000;

HttpResponse PlainText(int status, std::string text) {
  HttpResponse response;
  response.status = status;
  response.SetHeader("Content-Type", "text/plain; charset=utf-8");
  response.body = std::move(text);
  return response;
}

HttpResponse ApiBody(std::string utf8Text, bool utf8) {
  HttpResponse response;
  response.SetHeader("Content-Type", utf8 ? "text/html; charset=UTF-8" : "text/html; charset=GBK");
  response.body = utf8 ? std::move(utf8Text) : Utf8ToGbk(utf8Text);
  return response;
}

std::string Serialize(const Json& body) {
  return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Only names of the form /api/<Name>.php with a plain name are endpoints.
std::string EndpointOf(std::string_view path) {
  if (!path.starts_with(kApiPrefix) || !path.ends_with(kApiSuffix)) return {};
  std::string_view name =
      path.substr(kApiPrefix.size(), path.size() - kApiPrefix.size() - kApiSuffix.size());
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  }
  return std::string(name);
}

// Faults that keep the answer and change only how it leaves the socket.
void ShapeTransport(HttpResponse& response, const Fault& fault) {
  switch (fault.kind) {
    case FaultKind::kDelay:
      response.delayMs = fault.ms;
      break;
    case FaultKind::kNoLength:
      response.transport = Transport::kNoContentLength;
      break;
    case FaultKind::kCutShort:
      response.transport = Transport::kCutShort;
      break;
    case FaultKind::kDrip:
      response.transport = Transport::kDrip;
      response.dripMs = fault.ms > 0 ? fault.ms : 1000;
      break;
    case FaultKind::kThrottle:
      response.delayMs = fault.ms;
      response.rateBytesPerSecond = fault.rate;
      break;
    case FaultKind::kStall:
      response.transport = Transport::kStall;
      response.stallMs = fault.ms > 0 ? fault.ms : kDefaultStallMs;
      break;
    case FaultKind::kLength:
      response.transport = Transport::kFalseLength;
      response.announcedLength = fault.length;
      break;
    default:
      break;
  }
}

bool ReshapesRange(const std::optional<Fault>& fault) {
  return fault && (fault->kind == FaultKind::kShortRange || fault->kind == FaultKind::kShiftedRange ||
                   fault->kind == FaultKind::kOtherTotal);
}

// A ranged answer that covers other bytes than asked, its Content-Range
// telling which: cut to its first `length` bytes, or moved `length` bytes on
// (within the file); or the asked bytes of a file that Content-Range says is
// `length` bytes long.
void ReshapeRange(HttpResponse& response, const Fault& fault) {
  if (response.status != 206 || !response.sharedBody) return;
  const std::size_t size = response.sharedBody->size();
  if (fault.kind == FaultKind::kShortRange) {
    response.sharedLength = std::min<std::size_t>(response.sharedLength, std::max<std::uint64_t>(fault.length, 1));
  } else if (fault.kind == FaultKind::kShiftedRange) {
    response.sharedOffset = std::min<std::size_t>(response.sharedOffset + fault.length, size - 1);
    response.sharedLength = std::min(response.sharedLength, size - response.sharedOffset);
  }
  const std::uint64_t total = fault.kind == FaultKind::kOtherTotal ? fault.length : size;
  response.SetHeader("Content-Range", "bytes " + std::to_string(response.sharedOffset) + "-" +
                                          std::to_string(response.sharedOffset + response.sharedLength - 1) + "/" +
                                          std::to_string(total));
}

}  // namespace

std::string DefaultDataPath() { return NORVAK_SIM_DEFAULT_DATA; }

std::string PercentEncodePathSegment(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(c);
    } else {
      out += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return out;
}

std::unique_ptr<Simulator> Simulator::Create(const Options& given, std::string* error) {
  Options options = given;
  if (options.dataPath.empty()) options.dataPath = DefaultDataPath();
  World world;
  if (!LoadWorld(options.dataPath, options.seed, &world, error)) return nullptr;
  std::unique_ptr<Simulator> simulator(new Simulator(options, std::move(world)));
  if (!options.updateFile.empty()) {
    std::ifstream file(options.updateFile, std::ios::binary);
    if (!file) {
      *error = "cannot read update file " + options.updateFile;
      return nullptr;
    }
    std::stringstream content;
    content << file.rdbuf();
    simulator->updateFileContent_ = content.str();
    auto slash = options.updateFile.find_last_of('/');
    simulator->updateFileName_ =
        slash == std::string::npos ? options.updateFile : options.updateFile.substr(slash + 1);
    simulator->updateFileSha256_ = Sha256Hex(simulator->updateFileContent_);
    if (!IsSafeFileName(simulator->updateFileName_)) {
      *error = "update file name cannot be served: " + simulator->updateFileName_;
      return nullptr;
    }
  }
  simulator->RestoreStartFiles();
  return simulator;
}

Simulator::Simulator(const Options& options, World world)
    : options_(options),
      platform_(std::move(world), options.seed, std::chrono::milliseconds(options.codeDelayMs),
                files_),
      server_([this](const HttpRequest& request) { return Handle(request); }) {}

bool Simulator::Listen(std::string* error) {
  if (!server_.Listen(options_.port, error)) return false;
  platform_.SetOrigin(Origin());
  platform_.SetVersionAnswer(DefaultVersionAnswer());
  return true;
}

std::string Simulator::Origin() const {
  return "http://127.0.0.1:" + std::to_string(server_.Port());
}

void Simulator::RestoreStartFiles() {
  files_.Clear();
  if (!updateFileName_.empty()) files_.Put(updateFileName_, updateFileContent_);
}

VersionAnswer Simulator::DefaultVersionAnswer() const {
  VersionAnswer answer{options_.version, {}, {}, {}};
  if (!updateFileName_.empty()) {
    answer.address = Origin() + std::string(kFilesPrefix) + PercentEncodePathSegment(updateFileName_);
    answer.sha256 = updateFileSha256_;
    answer.signature = SignRelease(kTestReleaseKeyPem, answer.version, answer.sha256).value_or("");
  }
  return answer;
}

HttpResponse Simulator::Handle(const HttpRequest& request) {
  std::string_view path = request.Path();
  if (path == "/__sim" || path.starts_with("/__sim/")) return HandleControl(request);
  log_.Record(request);
  if (path.starts_with(kFilesPrefix)) {
    return HandleFile(request, PercentDecode(path.substr(kFilesPrefix.size()), false));
  }
  std::string endpoint = EndpointOf(path);
  if (endpoint.empty()) return PlainText(404, "404 Not Found\n");
  return HandleApi(request, endpoint);
}

HttpResponse Simulator::HandleApi(const HttpRequest& request, const std::string& endpoint) {
  QueryString query(request.Query());
  std::optional<Fault> fault = faults_.Take(endpoint, false);
  // Faults that replace the answer leave the world untouched: the platform
  // never saw the request.
  if (fault) {
    const bool utf8 = endpoint == "GetOnVersion" || endpoint == "SearchID";
    switch (fault->kind) {
      case FaultKind::kClose: {
        HttpResponse response;
        response.transport = Transport::kCloseWithoutAnswer;
        response.delayMs = fault->ms;
        return response;
      }
      case FaultKind::kNotJson:
        return ApiBody("<html><body>服务器繁忙,请稍后再试</body></html>", utf8);
      case FaultKind::kNull:
        return ApiBody("null", utf8);
      case FaultKind::kUndecided:
        return ApiBody(R"({"Return":true,"Info":""})", utf8);
      case FaultKind::kMissingReturn:
        return ApiBody(R"({"Info":"服务器繁忙"})", utf8);
      case FaultKind::kStatus500:
        return PlainText(500, "500 Internal Server Error\n");
      case FaultKind::kBusy: {
        HttpResponse response = PlainText(fault->status, std::to_string(fault->status) + " Too Busy\n");
        if (fault->retryAfter) response.SetHeader("Retry-After", *fault->retryAfter);
        return response;
      }
      case FaultKind::kBody: {
        HttpResponse response;
        response.SetHeader("Content-Type", utf8 ? "text/html; charset=UTF-8" : "text/html; charset=GBK");
        response.body = fault->body;
        return response;
      }
      default:
        break;
    }
  }
  std::optional<ApiAnswer> answer = platform_.Handle(endpoint, query);
  if (!answer) return PlainText(404, "404 Not Found\n");
  HttpResponse response = ApiBody(Serialize(answer->body), answer->utf8);
  if (ReshapesRange(fault)) ReshapeRange(response, *fault);
  if (fault) ShapeTransport(response, *fault);
  return response;
}

HttpResponse Simulator::HandleFile(const HttpRequest& request, const std::string& name) {
  auto content = files_.Find(name);
  if (!content) return PlainText(404, "404 Not Found\n");
  if (request.method != "GET" && request.method != "HEAD") {
    HttpResponse response = PlainText(405, "405 Method Not Allowed\n");
    response.SetHeader("Allow", "GET, HEAD");
    return response;
  }
  std::optional<Fault> fault = faults_.Take("files", true);
  if (fault && fault->kind == FaultKind::kClose) {
    HttpResponse response;
    response.transport = Transport::kCloseWithoutAnswer;
    response.delayMs = fault->ms;
    return response;
  }
  if (fault && fault->kind == FaultKind::kStatus500) {
    return PlainText(500, "500 Internal Server Error\n");
  }
  if (fault && fault->kind == FaultKind::kBody) {
    HttpResponse response;
    response.SetHeader("Content-Type", "application/octet-stream");
    response.body = fault->body;
    return response;
  }
  const bool honourRange = !(fault && fault->kind == FaultKind::kIgnoreRange);
  HttpResponse response = ServeFile(request, name, std::move(content), honourRange);
  if (ReshapesRange(fault)) ReshapeRange(response, *fault);
  if (fault) ShapeTransport(response, *fault);
  return response;
}

}  // namespace norvak::sim
