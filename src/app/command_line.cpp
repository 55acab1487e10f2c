/*
 * Reads the arguments in one pass, left to right, trying each against the known prefixes.
 * TakeValue both recognises an option and stores its text, so each branch then checks the field
 * just filled. The first bad or unknown argument sets `error` and returns at once: later arguments
 * stay unread, earlier values stay set. An option given twice keeps its last value.
 */
#include "app/command_line.h"

#include <string_view>

#include "api/api_origin.h"

namespace norvak {

namespace {

// The match is case-sensitive and includes the "=", so "--web-site" alone is no match and leaves
// `value` untouched, while "--web-site=" matches with an empty value.
bool TakeValue(std::string_view argument, std::string_view option, std::string& value) {
  if (argument.substr(0, option.size()) != option) return false;
  value = std::string(argument.substr(option.size()));
  return true;
}

bool IsWebAddress(std::string_view url) {
  for (std::string_view scheme : {"http://", "https://"}) {
    if (url.substr(0, scheme.size()) == scheme && url.size() > scheme.size() &&
        url.find_first_of(" \t\r\n\"<>") == std::string_view::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

CommandLineOptions ParseCommandLine(const std::vector<std::string>& arguments, bool testCrashAllowed) {
  CommandLineOptions options;
  for (const std::string& argument : arguments) {
    if (TakeValue(argument, "--api-origin=", options.apiOrigin)) {
      if (!IsValidApiOrigin(options.apiOrigin)) {
        options.error = "API 地址不正确: " + options.apiOrigin;
        return options;
      }
    } else if (TakeValue(argument, "--web-site=", options.webSite)) {
      if (!IsWebAddress(options.webSite)) {
        options.error = "网站地址不正确: " + options.webSite;
        return options;
      }
    } else if (TakeValue(argument, "--settings-file=", options.settingsFile)) {
      if (options.settingsFile.empty()) {
        options.error = "设置文件路径为空";
        return options;
      }
    } else if (TakeValue(argument, "--data-folder=", options.dataFolder)) {
      if (options.dataFolder.empty()) {
        options.error = "数据文件夹路径为空";
        return options;
      }
    } else if (testCrashAllowed && TakeValue(argument, "--crash-for-test=", options.testCrash)) {
      if (options.testCrash.empty()) {
        options.error = "测试故障为空";
        return options;
      }
    } else {
      // Also reached by --crash-for-test when it is not allowed; the list does not mention it.
      options.error = "未知的选项: " + argument +
                      "\n可用的选项: --api-origin=URL --web-site=URL --settings-file=PATH --data-folder=PATH";
      return options;
    }
  }
  return options;
}

}  // namespace norvak
