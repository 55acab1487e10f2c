#pragma once
// The remembered login choices: a profile (ini) file in code page 936 (GBK),
// section "配置". Texts are UTF-8 here and GBK on disk on every system code
// page, so files written by earlier clients stay readable.
#include <string>
#include <string_view>

namespace norvak {

class SettingsFile {
 public:
  explicit SettingsFile(std::wstring path) : path_(std::move(path)) {}

  // The system directory + "\quillFox.ini" (the doubled separator after a
  // root directory is accepted by the file system).
  static std::wstring DefaultPath();

  const std::wstring& Path() const { return path_; }

  // A missing key or file reads as empty text.
  std::string Read(std::string_view key) const;
  // Failures are not reported: the file keeps what it had.
  void Write(std::string_view key, std::string_view value) const;

 private:
  std::wstring path_;
};

inline constexpr std::string_view kSettingsSection = "配置";
inline constexpr std::string_view kAccountKey = "帐号";
inline constexpr std::string_view kPasswordKey = "密码";
inline constexpr std::string_view kRememberPasswordKey = "记住密码";
inline constexpr std::string_view kAutoLoginKey = "自动登录";
inline constexpr std::string_view kYes = "真";
inline constexpr std::string_view kNo = "假";

}  // namespace norvak
