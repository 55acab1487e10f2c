/*
 * Each control call becomes one GET to a path under "/__sim/", with its values percent-encoded or
 * written as hex in the query. Get() opens a new session for every request and reports a failed
 * connection and a status other than 200 alike as false. The calls built on it pass that on as a
 * bool, or as an empty string or list where they return data. No state is kept here but the
 * origin.
 */
#include "support/simulator_control_win.h"

#include <windows.h>
#include <winhttp.h>

#include <cctype>

#include <nlohmann/json.hpp>

#include "support/test_paths_win.h"

namespace norvak::test {
namespace {

// Owns one WinHTTP handle. In Get() the session, connection and request are declared in that
// order, so they close in reverse, children before parents.
class Handle {
 public:
  explicit Handle(HINTERNET handle) : handle_(handle) {}
  ~Handle() {
    if (handle_) WinHttpCloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HINTERNET get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HINTERNET handle_;
};

// The first conversion call only measures, the second writes. Empty text returns early because
// MultiByteToWideChar fails on a length of 0.
std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

bool Succeeded(const std::pair<bool, std::string>& answer) { return answer.first; }

}  // namespace

std::string SimLogEntry::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    // An ordinal comparison ignores case without depending on the user's locale.
    if (CompareStringOrdinal(Widen(key).c_str(), -1, Widen(name).c_str(), -1, TRUE) == CSTR_EQUAL) return value;
  }
  return {};
}

std::string EncodeQueryValue(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // Unsigned, because bytes from 0x80 up could be negative as char, which isalnum does not allow
  // and which would index outside kHex. A space (0x20) becomes "%20", the byte 0xE6 becomes "%E6".
  for (unsigned char byte : value) {
    if (isalnum(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
      encoded += static_cast<char>(byte);
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

SimulatorControl::SimulatorControl() : SimulatorControl(SimulatorOrigin()) {}

SimulatorControl::SimulatorControl(std::string origin) : origin_(std::move(origin)) {}

std::pair<bool, std::string> SimulatorControl::Get(const std::string& pathAndQuery) {
  const std::wstring url = Widen(origin_ + pathAndQuery);
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  // A length of -1 with a null pointer asks WinHttpCrackUrl to point into the URL instead of
  // copying. The parts are not null-terminated, so they are read with their lengths, and url must
  // outlive them.
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts)) return {false, {}};
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  // The extra part starts with the "?", so joining the two gives back the full request target.
  const std::wstring path = std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) +
                            std::wstring(parts.lpszExtraInfo, parts.dwExtraInfoLength);

  // No proxy, so a proxy set on the machine cannot come between the test and the simulator.
  Handle session(WinHttpOpen(L"simulator-control", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                             WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) return {false, {}};
  Handle connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
  if (!connection) return {false, {}};
  Handle request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                    WINHTTP_DEFAULT_ACCEPT_TYPES, 0));
  if (!request) return {false, {}};
  if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, nullptr, 0, 0, 0) ||
      !WinHttpReceiveResponse(request.get(), nullptr)) {
    return {false, {}};
  }
  DWORD status = 0;
  DWORD size = sizeof status;
  WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                      WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX);
  std::string body;
  char buffer[8192];
  DWORD read = 0;
  while (WinHttpReadData(request.get(), buffer, sizeof buffer, &read) && read > 0) body.append(buffer, read);
  // The body is handed over even when the status is not 200.
  return {status == 200, body};
}

bool SimulatorControl::Reset() { return Succeeded(Get("/__sim/reset")); }

bool SimulatorControl::ClearLog() { return Succeeded(Get("/__sim/log/clear")); }

std::vector<SimLogEntry> SimulatorControl::Log() {
  std::vector<SimLogEntry> entries;
  const auto [ok, body] = Get("/__sim/log");
  // Parsing without exceptions: a body that is not JSON gives a discarded value, which is no
  // array. An empty list therefore means either an empty log or a failed request.
  const auto log = nlohmann::json::parse(body, nullptr, false);
  if (!ok || !log.is_array()) return entries;
  for (const auto& item : log) {
    SimLogEntry entry;
    entry.seq = item.value("seq", 0);
    entry.method = item.value("method", "");
    entry.target = item.value("target", "");
    entry.version = item.value("version", "");
    if (item.contains("headers") && item["headers"].is_array()) {
      for (const auto& header : item["headers"]) {
        // Headers are pairs in an array, which keeps their order and repeated names; an entry of
        // another shape is skipped.
        if (header.is_array() && header.size() == 2 && header[0].is_string() && header[1].is_string()) {
          entry.headers.emplace_back(header[0].get<std::string>(), header[1].get<std::string>());
        }
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// SetFault("delay", 2, "", 500) asks for "/__sim/fault?kind=delay&count=2&ms=500"; parameters left
// out are not sent at all.
bool SimulatorControl::SetFault(const std::string& kind, int count, const std::string& endpoint, int ms) {
  std::string query = "/__sim/fault?kind=" + EncodeQueryValue(kind);
  if (count > 0) query += "&count=" + std::to_string(count);
  if (!endpoint.empty()) query += "&endpoint=" + EncodeQueryValue(endpoint);
  if (ms > 0) query += "&ms=" + std::to_string(ms);
  return Succeeded(Get(query));
}

bool SimulatorControl::ClearFaults() { return Succeeded(Get("/__sim/fault/clear")); }

namespace {

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 0xF];
  }
  return hex;
}

}  // namespace

// The parts travel as hex, so they may hold any byte, zero included. For example, repeat "[" and
// close "]" with times 3 go out as "5B" and "5D" and stand for "[[[]]]".
bool SimulatorControl::SetAnswerBody(const std::string& endpoint, const std::string& head, int count,
                                     const std::string& repeat, int times, const std::string& close,
                                     const std::string& tail) {
  return Succeeded(Get("/__sim/fault?kind=body&endpoint=" + EncodeQueryValue(endpoint) +
                       "&count=" + std::to_string(count) + "&hex=" + Hex(head) + "&repeatHex=" + Hex(repeat) +
                       "&times=" + std::to_string(times) + "&closeHex=" + Hex(close) + "&tailHex=" + Hex(tail)));
}

bool SimulatorControl::SetVersion(const std::string& version, const std::string& address,
                                  const std::string& sha256) {
  return Succeeded(Get("/__sim/version?Version=" + EncodeQueryValue(version) +
                       "&Address=" + EncodeQueryValue(address) + "&Sha256=" + EncodeQueryValue(sha256)));
}

bool SimulatorControl::PushCode(const std::string& mobile, const std::optional<std::string>& text) {
  std::string query = "/__sim/push-code?mobile=" + EncodeQueryValue(mobile);
  // No text leaves the parameter out, while an empty text sends "&text=".
  if (text) query += "&text=" + EncodeQueryValue(*text);
  return Succeeded(Get(query));
}

std::string SimulatorControl::State(const std::string& uid) {
  const auto [ok, body] = Get("/__sim/state?Uid=" + EncodeQueryValue(uid));
  // A failed request also gives an empty string, so its error body is not taken for a state.
  return ok ? body : std::string();
}

std::string SimulatorControl::AddFile(const std::string& name, std::size_t size) {
  const auto [ok, body] =
      Get("/__sim/files/add?name=" + EncodeQueryValue(name) + "&size=" + std::to_string(size));
  return ok ? body : std::string();
}

}  // namespace norvak::test
