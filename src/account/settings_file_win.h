#pragma once
// The remembered login choices: a profile (ini) file in code page 936 (GBK),
// section "配置". Texts are UTF-8 here and GBK on disk on every system code
// page, so files written by earlier clients stay readable.
#include <string>
#include <string_view>

namespace norvak {

class SettingsFile {
 public:
  // `earlierPath`: where an earlier client kept the file. It is read while
  // `path` does not exist, and the first write carries its values over.
  explicit SettingsFile(std::wstring path, std::wstring earlierPath = {})
      : path_(std::move(path)), earlierPath_(std::move(earlierPath)) {}

  // The file in the user's own data folder, which a standard user may
  // write, with the system directory's file as the earlier one.
  static SettingsFile Default();
  // UserDataFolder() + "\quillFox.ini".
  static std::wstring DefaultPath();
  // The system directory + "\quillFox.ini" (the doubled separator after a
  // root directory is accepted by the file system): where earlier clients
  // kept it, which only an elevated program may write.
  static std::wstring SystemDirectoryPath();

  const std::wstring& Path() const { return path_; }

  // A missing key or file reads as empty text.
  std::string Read(std::string_view key) const;
  // Failures are not reported: the file keeps what it had.
  void Write(std::string_view key, std::string_view value) const;

 private:
  // The bytes of the file, or of the earlier one while the file is missing.
  std::string CurrentBytes() const;

  std::wstring path_;
  std::wstring earlierPath_;
};

inline constexpr std::string_view kSettingsSection = "配置";
inline constexpr std::string_view kAccountKey = "帐号";
inline constexpr std::string_view kPasswordKey = "密码";
inline constexpr std::string_view kRememberPasswordKey = "记住密码";
inline constexpr std::string_view kAutoLoginKey = "自动登录";
inline constexpr std::string_view kYes = "真";
inline constexpr std::string_view kNo = "假";

}  // namespace norvak
