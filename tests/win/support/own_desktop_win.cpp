#include "support/own_desktop_win.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <utility>

#include "update/unique_handle_win.h"

namespace norvak::test {

namespace {

constexpr wchar_t kDesktopVariable[] = L"NORVAK_TEST_DESKTOP";
// Wine gives a desktop the size written here under its name (800 x 600 when
// there is none) when it makes the desktop's window.
constexpr wchar_t kDesktopSizesKey[] = L"Software\\Wine\\Explorer\\Desktops";

std::wstring Variable(const wchar_t* name) {
  wchar_t value[256] = {};
  DWORD length = GetEnvironmentVariableW(name, value, 256);
  return length > 0 && length < 256 ? value : L"";
}

// The whole display, so every window fits on the desktop as it would on the
// screen.
std::wstring DisplaySize() {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) || mode.dmPelsWidth == 0)
    return L"1280x1024";
  return std::to_wstring(mode.dmPelsWidth) + L"x" + std::to_wstring(mode.dmPelsHeight);
}

// The desktop's size entry, removed again when the run is over so entries do
// not pile up in the prefix.
class DesktopSizeEntry {
 public:
  DesktopSizeEntry(std::wstring name, const std::wstring& size) : name_(std::move(name)) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopSizesKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    written_ = RegSetValueExW(key_, name_.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(size.c_str()),
                              static_cast<DWORD>((size.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }
  ~DesktopSizeEntry() {
    if (!key_) return;
    if (written_) RegDeleteValueW(key_, name_.c_str());
    RegCloseKey(key_);
  }
  DesktopSizeEntry(const DesktopSizeEntry&) = delete;
  DesktopSizeEntry& operator=(const DesktopSizeEntry&) = delete;
  bool Written() const { return written_; }

 private:
  std::wstring name_;
  HKEY key_ = nullptr;
  bool written_ = false;
};

struct DesktopHandleTraits {
  using Handle = HDESK;
  static Handle Invalid() { return nullptr; }
  static void Close(Handle handle) { CloseDesktop(handle); }
};
using DesktopHandle = UniqueHandle<DesktopHandleTraits>;

}  // namespace

std::optional<int> RunAgainOnOwnDesktop() {
  std::wstring base = Variable(kDesktopVariable);
  if (base.empty()) return std::nullopt;
  // A fresh desktop for every run: one left closing by the program before
  // would otherwise be joined just as it goes away.
  std::wstring desktop = base + L"-" + std::to_wstring(GetCurrentProcessId());
  DesktopSizeEntry size(desktop, DisplaySize());
  if (!size.Written()) {
    fwprintf(stderr, L"test main: cannot size the desktop %ls\n", desktop.c_str());
    return 1;
  }

  // Wine gives a new process the desktop of the thread that starts it, and
  // its later threads (those answering dialogs) keep that one even when the
  // startup information names another: this thread goes there first.
  DesktopHandle desktopHandle(CreateDesktopW(desktop.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr));
  if (!desktopHandle || !SetThreadDesktop(desktopHandle.Get())) {
    fwprintf(stderr, L"test main: cannot open the desktop %ls (error %lu)\n", desktop.c_str(), GetLastError());
    return 1;
  }

  // The program started again runs the tests; so do the programs it starts.
  SetEnvironmentVariableW(kDesktopVariable, nullptr);
  wchar_t exe[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::wstring commandLine = GetCommandLineW();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.lpDesktop = desktop.data();
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  // The program and all it starts end with this process: a run that ctest
  // ends at its time-out leaves nothing behind.
  KernelHandle job(CreateJobObjectW(nullptr, nullptr));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (job) SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(exe, commandLine.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                      &started)) {
    fwprintf(stderr, L"test main: cannot start the tests on the desktop %ls (error %lu)\n", desktop.c_str(),
             GetLastError());
    return 1;
  }
  KernelHandle process(started.hProcess), thread(started.hThread);
  if (job) AssignProcessToJobObject(job.Get(), process.Get());
  ResumeThread(thread.Get());
  WaitForSingleObject(process.Get(), INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.Get(), &code);
  return static_cast<int>(code);
}

}  // namespace norvak::test
