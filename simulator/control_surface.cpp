/*
 * Steers the simulator from outside: each path under /__sim/ has one branch that reads its
 * settings from the query string, reads or changes the shared platform, fault list, log, server or
 * file store, and answers in JSON. The first matching branch returns, and an unknown path ends in
 * a 404. Settings are checked before the shared state is touched, so a request refused for bad
 * values leaves it as it was. What a branch sets lives on in those shared objects, so the order of
 * the controls matters.
 */
#include <charconv>

#include "simulator/query_string.h"
#include "simulator/release_signing.h"
#include "update/sha256.h"
#include "simulator/simulator.h"

namespace norvak::sim {
namespace {

constexpr std::size_t kLargestAddedFile = 256u << 20;

HttpResponse JsonAnswer(int status, const Json& body) {
  HttpResponse response;
  response.status = status;
  response.SetHeader("Content-Type", "application/json; charset=utf-8");
  response.SetHeader("Cache-Control", "no-store");
  // Error texts echo query values, which may hold any bytes; replace turns invalid UTF-8 into
  // U+FFFD, where the default handler would throw.
  response.body = body.dump(-1, ' ', false, Json::error_handler_t::replace);
  return response;
}

HttpResponse Ok(Json extra = Json::object()) {
  Json body = {{"ok", true}};
  body.update(extra);
  return JsonAnswer(200, body);
}

HttpResponse Error(int status, std::string reason) {
  return JsonAnswer(status, Json{{"ok", false}, {"error", std::move(reason)}});
}

// True for an absent key, so a caller that needs the key must also ask Has. The whole text must be
// the number: 12x, an empty text and an overflow all fail. By then 12x has already written 12, so
// the value is not to be used after a false.
template <typename Number>
bool ReadNumber(const QueryString& query, const std::string& key, Number* value) {
  auto text = query.Get(key);
  if (!text) return true;  // absent: the default stays
  auto result = std::from_chars(text->data(), text->data() + text->size(), *value);
  return result.ec == std::errc{} && result.ptr == text->data() + text->size();
}

// Example: 4a6F gives Jo, from 4 * 16 + 10 = 74 and 6 * 16 + 15 = 111. An empty text succeeds with
// no bytes.
bool HexBytes(const std::string& hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  auto value = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = value(hex[i]);
    const int low = value(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<char>(high * 16 + low));
  }
  return true;
}

// An answer body of any bytes, also huge ones, from a short request: hex +
// repeatHex x times + closeHex x times + tailHex (deep nesting, long runs).
bool ComposeBody(const QueryString& query, std::string& body) {
  constexpr std::size_t kMostTimes = 1000000;
  std::string head, repeat, close, tail;
  std::size_t times = 0;
  if (!HexBytes(query.GetOr("hex"), head) || !HexBytes(query.GetOr("repeatHex"), repeat) ||
      !HexBytes(query.GetOr("closeHex"), close) || !HexBytes(query.GetOr("tailHex"), tail) ||
      !ReadNumber(query, "times", &times) || times > kMostTimes) {
    return false;
  }
  body = head;
  // All repeats come before all closes, so repeatHex 5b and closeHex 5d with times 3 give [[[]]],
  // a properly nested text.
  for (std::size_t i = 0; i < times; ++i) body += repeat;
  for (std::size_t i = 0; i < times; ++i) body += close;
  body += tail;
  return true;
}

}  // namespace

HttpResponse Simulator::HandleControl(const HttpRequest& request) {
  const std::string_view path = request.Path();
  const QueryString query(request.Query());

  if (path == "/__sim/log") return JsonAnswer(200, log_.ToJson());
  if (path == "/__sim/log/clear") {
    log_.Clear();
    return Ok();
  }
  if (path == "/__sim/reset") {
    World world;
    std::string error;
    // Loaded into a local world first, so a failed load answers 500 with platform, faults, log and
    // files still as they were.
    if (!LoadWorld(options_.dataPath, options_.seed, &world, &error)) return Error(500, error);
    platform_.Reset(std::move(world));
    platform_.SetVersionAnswer(DefaultVersionAnswer());
    faults_.Clear();
    log_.Clear();
    RestoreStartFiles();
    return Ok();
  }
  if (path == "/__sim/version") {
    // Starts from the default, not from the last answer set, so a member left out goes back to its
    // default.
    VersionAnswer answer = DefaultVersionAnswer();
    answer.version = query.GetOr("Version", answer.version);
    answer.address = query.GetOr("Address", answer.address);
    answer.sha256 = query.GetOr("Sha256", answer.sha256);
    // Signed with the test key unless the control names another signer or
    // the signature itself (an empty one leaves the member out).
    const char* signer = query.GetOr("Signer") == "untrusted" ? kUntrustedTestKeyPem : kTestReleaseKeyPem;
    // Computed after the overrides above, so a changed Version or Sha256 is signed as changed; the
    // address is not passed to the signing.
    answer.signature =
        query.Has("Signature") ? query.GetOr("Signature")
                               : SignRelease(signer, answer.version, answer.sha256).value_or("");
    platform_.SetVersionAnswer(answer);
    return Ok({{"Version", answer.version},
               {"Address", answer.address},
               {"Sha256", answer.sha256},
               {"Signature", answer.signature}});
  }
  if (path == "/__sim/push-code") {
    std::string mobile = query.GetOr("mobile");
    if (!platform_.PushCode(mobile, query.Get("text"))) {
      return Error(404, "number " + mobile + " is not held by any account");
    }
    return Ok();
  }
  if (path == "/__sim/fault") {
    auto kind = ParseFaultKind(query.GetOr("kind"));
    if (!kind) return Error(400, "unknown fault kind \"" + query.GetOr("kind") + "\"");
    Fault fault;
    fault.kind = *kind;
    fault.endpoint = query.GetOr("endpoint");
    if (!ReadNumber(query, "count", &fault.remaining) || fault.remaining < 0 ||
        !ReadNumber(query, "ms", &fault.ms) || fault.ms < 0 || !ReadNumber(query, "rate", &fault.rate) ||
        !ReadNumber(query, "length", &fault.length)) {
      return Error(400, "count, ms, rate and length must be whole numbers of 0 or more");
    }
    if (fault.kind == FaultKind::kThrottle && fault.rate == 0) {
      return Error(400, "throttle needs rate, in bytes per second");
    }
    if ((fault.kind == FaultKind::kShortRange || fault.kind == FaultKind::kShiftedRange ||
         fault.kind == FaultKind::kOtherTotal) &&
        fault.length == 0) {
      return Error(400, "short-range, shifted-range and other-total need length, in bytes");
    }
    // A length of 0 is a value one can announce, so here presence decides; the three kinds above
    // treat 0 as not given.
    if (fault.kind == FaultKind::kLength && !query.Has("length")) {
      return Error(400, "length needs length, the Content-Length to announce");
    }
    // This kind returns before faults_.Add, so it never joins the fault list. An ms of 0 becomes
    // one second.
    if (fault.kind == FaultKind::kRefuse) {
      // Nothing answers while refusing, so the fault is a time span, not a count.
      server_.RefuseFor(std::chrono::milliseconds(fault.ms > 0 ? fault.ms : 1000));
      return Ok({{"refusingMs", fault.ms > 0 ? fault.ms : 1000}});
    }
    if (fault.kind == FaultKind::kBusy) {
      if (!ReadNumber(query, "status", &fault.status) || (fault.status != 429 && fault.status != 503)) {
        return Error(400, "busy takes status 429 or 503");
      }
      // Kept as raw text, unparsed, so a malformed value can be set too.
      if (query.Has("retryAfter")) fault.retryAfter = query.GetOr("retryAfter");
    }
    if (fault.kind == FaultKind::kDelay && fault.ms == 0) fault.ms = 1000;
    if (fault.kind == FaultKind::kBody && !ComposeBody(query, fault.body)) {
      return Error(400, "body needs hex texts (hex, repeatHex, closeHex, tailHex) and times up to 1000000");
    }
    faults_.Add(fault);
    return Ok();
  }
  if (path == "/__sim/proxy-script") {
    // A proxy script (PAC) that sends every request to the named proxy, served
    // as a file: what an office's Internet Options point browsers at.
    const std::string proxy = query.GetOr("proxy");
    // The value lands inside a quoted JavaScript string, which a quote, a backslash or a line
    // break would end or alter.
    if (proxy.empty() || proxy.find_first_of("\"\\\r\n") != std::string::npos) {
      return Error(400, "proxy must be host:port");
    }
    files_.Put("proxy.pac", "function FindProxyForURL(url, host) {\n  return \"PROXY " + proxy + "\";\n}\n");
    return Ok({{"address", Origin() + "/files/proxy.pac"}});
  }
  if (path == "/__sim/fault/clear") {
    faults_.Clear();
    return Ok();
  }
  if (path == "/__sim/state") {
    auto state = platform_.State(query.GetOr("Uid"));
    if (!state) return Error(404, "no account \"" + query.GetOr("Uid") + "\"");
    return JsonAnswer(200, *state);
  }
  if (path == "/__sim/files/add") {
    std::string name = query.GetOr("name");
    std::size_t size = 0;
    if (!IsSafeFileName(name)) return Error(400, "bad file name");
    // ReadNumber accepts a missing size, which would quietly make an empty file, so Has is asked
    // as well; size=0 itself is allowed.
    if (!query.Has("size") || !ReadNumber(query, "size", &size) || size > kLargestAddedFile) {
      return Error(400, "size must be a whole number of bytes up to 256 MiB");
    }
    files_.Put(name, GenerateFileContent(options_.seed, name, size));
    // Read back from the store, so the digest in the answer describes the bytes held under that
    // name.
    auto content = files_.Find(name);
    return Ok({{"address", Origin() + "/files/" + PercentEncodePathSegment(name)},
               {"size", size},
               {"sha256", Sha256Hex(*content)}});
  }
  return Error(404, "no control " + std::string(path));
}

}  // namespace norvak::sim
