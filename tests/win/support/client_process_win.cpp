/*
 * Starts the client, finds its windows by polling, and reads its controls and list cells from
 * outside the process. Searches pass a small struct through the enumeration's LPARAM; the callback
 * fills in the handle and returns FALSE to stop. ClientProcess holds the process and thread
 * handles until its destructor, so the exit code can still be read after the client has ended.
 * Waiting for a window dispatches the caller's messages, whereas waiting for the exit blocks the
 * thread.
 */
#include "support/client_process_win.h"

#include <commctrl.h>

#include "account/credential_cipher.h"
#include "account/credential_settings.h"
#include "account/settings_file_win.h"
#include "support/screenshot_win.h"
#include "support/test_paths_win.h"
#include "web/text_codec.h"

namespace norvak::test {

namespace {

struct FoundWindow {
  DWORD processId;
  std::wstring caption;  // empty: any visible window
  HWND window = nullptr;
};

BOOL CALLBACK FindWindowOf(HWND window, LPARAM context) {
  auto* found = reinterpret_cast<FoundWindow*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != found->processId || !IsWindowVisible(window)) return TRUE;
  wchar_t caption[256] = {};
  GetWindowTextW(window, caption, 256);
  // A substring is enough, compared with at most the first 255 characters of the caption.
  if (!found->caption.empty() && std::wstring(caption).find(found->caption) == std::wstring::npos) return TRUE;
  found->window = window;
  return FALSE;
}

struct IdSearch {
  int id;
  HWND found = nullptr;
};

BOOL CALLBACK MatchId(HWND child, LPARAM context) {
  auto* search = reinterpret_cast<IdSearch*>(context);
  if (GetDlgCtrlID(child) != search->id) return TRUE;
  search->found = child;
  return FALSE;
}

}  // namespace

ClientProcess::ClientProcess(const std::wstring& arguments) {
  std::wstring exe = BuildTreeFile("src/app/NorvakClient.exe");
  // The quotes keep a path with spaces together as the first argument.
  std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // CreateProcessW may write into the command line, so it gets the string's own writable buffer.
  started_ = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &process_);
}

ClientProcess::~ClientProcess() {
  if (!started_) return;
  // A zero wait only asks whether the process is still running.
  if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

// The windows are enumerated at least once, even with a timeout of 0.
HWND ClientProcess::WaitForWindow(const std::wstring& caption, DWORD timeout) {
  FoundWindow found{process_.dwProcessId, caption};
  PumpUntil(
      [&] {
        EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&found));
        return found.window != nullptr;
      },
      timeout);
  return found.window;
}

DWORD ClientProcess::WaitForExit(DWORD timeout) {
  WaitForSingleObject(process_.hProcess, timeout);
  // Stays the answer if the exit code cannot be read.
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_.hProcess, &code);
  return code;
}

void ClientProcess::Kill() {
  if (!started_) return;
  TerminateProcess(process_.hProcess, 9);
  // TerminateProcess only starts the ending, so this waits up to 15 seconds for the process to be
  // gone.
  WaitForSingleObject(process_.hProcess, 15000);
}

// One cipher encodes both values, each with its own key text converted by Utf8ToGbk.
void RememberTesterLogin(const std::wstring& settingsPath) {
  const CredentialSettings keys = DefaultCredentialSettings();
  CredentialCipher cipher(keys.deriveKeyStart);
  SettingsFile settings(settingsPath);
  settings.Write(kAccountKey, EncodeCredential(cipher, "tester", Utf8ToGbk(keys.accountKeyText)));
  settings.Write(kPasswordKey, EncodeCredential(cipher, "secret1", Utf8ToGbk(keys.passwordKeyText)));
  settings.Write(kAutoLoginKey, kYes);
}

std::wstring MessageBoxText(HWND box) {
  wchar_t text[512] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 512);
  return text;
}

HWND ControlById(HWND window, int id) {
  IdSearch search{id};
  EnumChildWindows(window, MatchId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// LVM_GETITEMTEXTW carries a pointer that Windows does not translate between processes, so both
// the LVITEMW and its text buffer must lie in the list's process. The result is empty when that
// process cannot be opened or memory cannot be allocated there.
std::wstring RemoteListCell(HWND list, int row, int column) {
  DWORD processId = 0;
  GetWindowThreadProcessId(list, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return {};
  constexpr int kChars = 512;
  void* remote =
      VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + kChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE);
  std::wstring text;
  if (remote) {
    LVITEMW item{};
    item.iSubItem = column;
    item.cchTextMax = kChars;
    // The text area starts right behind the LVITEMW in the same block. This address is valid only
    // in the other process and must not be dereferenced here.
    item.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof(LVITEMW));
    WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
    DWORD_PTR length = 0;
    SendMessageTimeoutW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote),
                        SMTO_NORMAL, 5000, &length);
    wchar_t buffer[kChars]{};
    // Leaves out the last character, which stays zero and ends the string: 1022 of 1024 bytes are
    // read.
    ReadProcessMemory(process, item.pszText, buffer, sizeof buffer - sizeof(wchar_t), nullptr);
    text = buffer;
    // MEM_RELEASE requires size 0 and frees the whole block.
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return text;
}

}  // namespace norvak::test
