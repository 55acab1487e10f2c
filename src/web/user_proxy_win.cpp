#include "web/user_proxy_win.h"

#include <windows.h>
#include <winhttp.h>

#include <map>
#include <mutex>
#include <optional>

#include "diagnostics/client_log.h"
#include "diagnostics/log_line.h"
#include "web/proxy_rules.h"
#include "web/wide_text_win.h"
#include "web/winhttp_handle_win.h"

namespace norvak {
namespace {

// A proxy script is fetched and run at most this long; detection that finds
// nothing falls back to the manual setting.
constexpr int kScriptMilliseconds = 5000;

std::string TakeGlobalText(LPWSTR text) {
  if (text == nullptr) return {};
  std::string utf8 = FromWideText(text, CP_UTF8);
  GlobalFree(text);
  return utf8;
}

struct UserSettings {
  bool autoDetect = false;
  std::string scriptAddress;
  std::string proxy;
  std::string bypass;

  bool operator==(const UserSettings&) const = default;
  bool AsksScript() const { return autoDetect || !scriptAddress.empty(); }
};

// Said when the settings are first read and whenever they change.
void LogSettings(const UserSettings& settings) {
  std::string text = "Internet Options:";
  if (settings.autoDetect) text += " automatic detection;";
  if (!settings.scriptAddress.empty()) text += " script " + AddressForLog(settings.scriptAddress) + ";";
  if (!settings.proxy.empty()) text += " manual " + settings.proxy + ";";
  if (!settings.bypass.empty()) text += " bypass " + settings.bypass + ";";
  if (!settings.AsksScript() && settings.proxy.empty()) text += " direct";
  LogEvent("proxy", text);
}

UserSettings ReadUserSettings() {
  WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
  UserSettings settings;
  if (!WinHttpGetIEProxyConfigForCurrentUser(&config)) return settings;
  settings.autoDetect = config.fAutoDetect != FALSE;
  settings.scriptAddress = TakeGlobalText(config.lpszAutoConfigUrl);
  settings.proxy = TakeGlobalText(config.lpszProxy);
  settings.bypass = TakeGlobalText(config.lpszProxyBypass);
  return settings;
}

class UserProxy {
 public:
  std::string For(const std::string& address) {
    const std::optional<AddressParts> parts = SplitAddress(address);
    if (!parts) return {};
    const UserSettings settings = ReadUserSettings();
    std::lock_guard lock(mutex_);
    if (!read_ || !(settings == settings_)) {
      settings_ = settings;
      read_ = true;
      choices_.clear();
      LogSettings(settings);
    }
    if (!settings.AsksScript()) return ManualProxyFor(settings.proxy, settings.bypass, address);
    const std::string origin = OriginKey(*parts);
    auto found = choices_.find(origin);
    const bool asked = found == choices_.end();
    if (asked) found = choices_.emplace(origin, ScriptChoice(settings, address)).first;
    // No script or detection answer: the manual setting, as a browser falls back.
    std::string proxy = found->second ? *found->second : ManualProxyFor(settings.proxy, settings.bypass, address);
    if (asked) {
      LogEvent("proxy", origin + ": " + (proxy.empty() ? std::string("direct") : "through " + proxy) +
                            (found->second ? ", as the script or detection chose"
                                           : "; no answer from script or detection, so the manual setting"));
    }
    return proxy;
  }

  void Forget() {
    std::lock_guard lock(mutex_);
    if (!choices_.empty()) LogEvent("proxy", "the network changed: the script's and detection's choices are asked again");
    choices_.clear();
  }

 private:
  // The script's or detection's choice; nullopt when neither gave one.
  std::optional<std::string> ScriptChoice(const UserSettings& settings, const std::string& address) {
    if (!session_) {
      session_ = WinHttpHandle(
          WinHttpOpen(L"", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
      if (!session_) return std::nullopt;
      WinHttpSetTimeouts(session_.get(), kScriptMilliseconds, kScriptMilliseconds, kScriptMilliseconds,
                         kScriptMilliseconds);
    }
    const std::wstring scriptAddress = ToWideText(settings.scriptAddress);
    WINHTTP_AUTOPROXY_OPTIONS options{};
    if (!settings.scriptAddress.empty()) {
      options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
      options.lpszAutoConfigUrl = scriptAddress.c_str();
    }
    if (settings.autoDetect) {
      options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
      options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    options.fAutoLogonIfChallenged = TRUE;
    WINHTTP_PROXY_INFO info{};
    if (!WinHttpGetProxyForUrl(session_.get(), ToWideText(address).c_str(), &options, &info)) return std::nullopt;
    const std::string proxy = TakeGlobalText(info.lpszProxy);
    const std::string bypass = TakeGlobalText(info.lpszProxyBypass);
    if (info.dwAccessType != WINHTTP_ACCESS_TYPE_NAMED_PROXY) return std::string();
    const std::optional<AddressParts> parts = SplitAddress(address);
    if (parts && BypassesProxy(bypass, *parts)) return std::string();
    return FirstProxy(proxy);
  }

  std::mutex mutex_;
  UserSettings settings_;
  bool read_ = false;
  std::map<std::string, std::optional<std::string>> choices_;  // by origin
  WinHttpHandle session_;
};

// Never destroyed: a worker may still ask while the process ends.
UserProxy& TheUserProxy() {
  static UserProxy* proxy = new UserProxy;
  return *proxy;
}

}  // namespace

std::string UserProxyFor(const std::string& address) { return TheUserProxy().For(address); }

void ForgetUserProxyChoices() { TheUserProxy().Forget(); }

}  // namespace norvak
