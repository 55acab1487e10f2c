#include "update/program_replacement_win.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "update/in_place_update.h"
#include "update/self_delete_script.h"
#include "update/unique_handle_win.h"
#include "update/update_target.h"
#include "web/wide_text_win.h"

namespace norvak {

namespace {

constexpr int kScriptNameAttempts = 100;

std::wstring TemporaryFolder() {
  wchar_t buffer[MAX_PATH + 2] = {};
  DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
  if (length == 0 || length > MAX_PATH + 1) return {};
  std::wstring folder(buffer, length);
  if (folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
  return folder;
}

// Creates a file that did not exist before (CREATE_NEW), so nobody can have
// planted it or hold it open.
FileHandle CreateFreshScript(std::wstring& path) {
  const std::wstring folder = TemporaryFolder();
  if (folder.empty()) return {};
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  for (int attempt = 0; attempt < kScriptNameAttempts; ++attempt) {
    path = folder + L"norvak-replace-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(static_cast<unsigned long long>(counter.QuadPart) + attempt) + L".bat";
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return {};
}

bool MapsToCodePage(const std::wstring& path, UINT codePage) {
  // UTF-8 (a system with the "UTF-8 for all languages" option) holds every
  // character, and the call refuses the flags below for it.
  if (codePage == CP_UTF8) return true;
  BOOL usedDefault = FALSE;
  int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, path.c_str(), static_cast<int>(path.size()),
                                   nullptr, 0, nullptr, &usedDefault);
  return length > 0 && !usedDefault;
}

// The path as a script in `codePage` can name it: a character the code page
// lacks would become "?", a wildcard for del, so such a path is named by its
// short form, and not at all when it has none.
std::optional<std::string> ScriptPathText(const std::wstring& path, UINT codePage) {
  if (MapsToCodePage(path, codePage)) return FromWideText(path, CP_UTF8);
  std::wstring shortPath(MAX_PATH, L'\0');
  DWORD length = GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
  if (length > shortPath.size()) {
    shortPath.resize(length);
    length = GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
  }
  if (length == 0 || length >= shortPath.size()) return std::nullopt;
  shortPath.resize(length);
  if (!MapsToCodePage(shortPath, codePage)) return std::nullopt;
  return FromWideText(shortPath, CP_UTF8);
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  DWORD written = 0;
  return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

std::wstring SystemFolder() {
  wchar_t system[MAX_PATH] = {};
  UINT length = GetSystemDirectoryW(system, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::wstring(system, length);
}

bool StartHidden(const std::wstring& application, std::wstring commandLine, const std::wstring& folder) {
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                      folder.c_str(), &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

bool PathExists(const std::string& path) {
  return GetFileAttributesW(ToWideText(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Renames the file behind `file` (opened with DELETE access), whoever else
// holds it by name: the handle, not a path looked up again, decides which
// file moves.
bool RenameHeldFile(HANDLE file, const std::wstring& newPath) {
  const std::size_t nameBytes = newPath.size() * sizeof(wchar_t);
  std::vector<std::uint8_t> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
  auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  rename->ReplaceIfExists = FALSE;
  rename->RootDirectory = nullptr;
  rename->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(rename->FileName, newPath.data(), nameBytes);
  return SetFileInformationByHandle(file, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != FALSE;
}

}  // namespace

std::wstring RunningProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool StartProgram(const std::wstring& programPath, const std::wstring& arguments) {
  const std::wstring folder = ToWideText(FolderOfPath(FromWideText(programPath, CP_UTF8)));
  std::wstring commandLine = L"\"" + programPath + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(programPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

std::wstring RunningProgramArguments() { return ArgumentsAfterProgram(GetCommandLineW()); }

std::optional<std::wstring> SwapInAndStart(HANDLE verified, const std::wstring& download,
                                           const std::wstring& programPath,
                                           const std::function<bool(const std::wstring&)>& start) {
  const std::wstring retired = ToWideText(
      RetiredProgramPath(FromWideText(programPath, CP_UTF8), [](const std::string& path) { return PathExists(path); }));
  if (!MoveFileExW(programPath.c_str(), retired.c_str(), 0)) return std::nullopt;
  if (!RenameHeldFile(verified, programPath)) {
    MoveFileExW(retired.c_str(), programPath.c_str(), 0);
    return std::nullopt;
  }
  if (!start(programPath)) {
    RenameHeldFile(verified, download);
    MoveFileExW(retired.c_str(), programPath.c_str(), 0);
    return std::nullopt;
  }
  return retired;
}

void RemoveUpdateLeftovers(const std::wstring& programPath) {
  const std::string program = FromWideText(programPath, CP_UTF8);
  const std::wstring folder = ToWideText(FolderOfPath(program));
  const std::string name = program.substr(program.find_last_of("\\/") + 1);
  for (const char* suffix : {".new", ".old"}) {
    WIN32_FIND_DATAW found{};
    FindHandle search(FindFirstFileW((programPath + ToWideText(suffix) + L"*").c_str(), &found));
    if (!search) continue;
    do {
      // A wildcard also matches short names: only the long name decides.
      const std::string leftover = FromWideText(found.cFileName, CP_UTF8);
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
          IsUpdateLeftoverName(leftover, name, suffix)) {
        DeleteFileW((folder + L"\\" + found.cFileName).c_str());
      }
    } while (FindNextFileW(search.Get(), &found));
  }
}

bool CanWriteFolder(const std::wstring& folder) {
  const std::wstring probe = folder + L"\\norvak-write-probe-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
  FileHandle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return static_cast<bool>(file) || GetLastError() == ERROR_FILE_EXISTS;
}

std::optional<std::wstring> StartSelfDeleteScript(const std::wstring& programPath, int tries) {
  const std::wstring system = SystemFolder();
  if (system.empty()) return std::nullopt;
  std::wstring scriptPath;
  FileHandle script = CreateFreshScript(scriptPath);
  if (!script) return std::nullopt;
  // cmd reads a batch file in the console's code page, the OEM one for a
  // process without a console: 936 on the target systems, but not on all.
  const UINT codePage = GetOEMCP();
  const std::optional<std::string> program = ScriptPathText(programPath, codePage);
  const std::optional<std::string> self = ScriptPathText(scriptPath, codePage);
  const std::optional<std::string> ping = ScriptPathText(system + L"\\ping.exe", codePage);
  const bool written =
      program && self && ping &&
      WriteAll(script.Get(),
               FromWideText(ToWideText(SelfDeleteScriptText(*program, *self, *ping, tries)), codePage));
  script.Reset();
  if (!written) {
    DeleteFileW(scriptPath.c_str());
    return std::nullopt;
  }
  // The full path of cmd, and the system folder as its current folder, keep
  // a planted cmd.exe or ping.exe next to the program out; /v:off keeps "!"
  // in a path literal; /s strips the outer quotes, leaving the quoted script
  // path intact.
  const std::wstring shell = system + L"\\cmd.exe";
  if (!StartHidden(shell, L"\"" + shell + L"\" /d /v:off /s /c \"\"" + scriptPath + L"\"\"", system)) {
    DeleteFileW(scriptPath.c_str());
    return std::nullopt;
  }
  return scriptPath;
}

}  // namespace norvak
