#include "account/settings_file_win.h"

#include <windows.h>

#include <string>

#include "account/profile_text.h"
#include "account/user_data_folder_win.h"
#include "web/text_codec.h"

namespace norvak {

namespace {

// The file holds four short values; anything larger is not ours to read whole.
constexpr DWORD kLargestFile = 1u << 20;

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (IsOpen()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

// The file's bytes; empty when it is missing or unreadable.
std::string ReadBytes(const std::wstring& path) {
  FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) return {};
  std::string bytes(kLargestFile, '\0');
  DWORD read = 0;
  if (!ReadFile(file.Get(), bytes.data(), kLargestFile, &read, nullptr)) return {};
  bytes.resize(read);
  return bytes;
}

// Written beside the file and then moved over it, so a failed write leaves
// the file as it was.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
  const std::wstring temporary = path + L".new";
  {
    FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) return;
    DWORD written = 0;
    if (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
      DeleteFileW(temporary.c_str());
      return;
    }
  }
  if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temporary.c_str());
  }
}

}  // namespace

SettingsFile SettingsFile::Default() { return SettingsFile(DefaultPath(), SystemDirectoryPath()); }

std::wstring SettingsFile::DefaultPath() {
  const std::wstring folder = UserDataFolder();
  // Without a user folder the file stays where earlier clients kept it.
  return folder.empty() ? SystemDirectoryPath() : folder + L"\\quillFox.ini";
}

std::wstring SettingsFile::SystemDirectoryPath() {
  wchar_t folder[MAX_PATH] = {};
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  std::wstring path(folder, length < MAX_PATH ? length : 0);
  if (path.empty() || path.back() != L'\\') path += L'\\';
  return path + L"\\quillFox.ini";
}

std::string SettingsFile::CurrentBytes() const {
  if (earlierPath_.empty() || GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES) return ReadBytes(path_);
  return ReadBytes(earlierPath_);
}

// GBK on disk whatever the system's code page: names and values are
// converted here, never by a profile call through the ANSI code page.
std::string SettingsFile::Read(std::string_view key) const {
  const std::string value = ProfileValue(CurrentBytes(), Utf8ToGbk(kSettingsSection), Utf8ToGbk(key));
  return GbkToUtf8(value);
}

void SettingsFile::Write(std::string_view key, std::string_view value) const {
  const std::string bytes = WithProfileValue(CurrentBytes(), Utf8ToGbk(kSettingsSection), Utf8ToGbk(key),
                                             Utf8ToGbk(value));
  const std::size_t separator = path_.find_last_of(L"\\/");
  if (separator != std::wstring::npos) MakeFolder(path_.substr(0, separator));
  WriteBytes(path_, bytes);
}

}  // namespace norvak
