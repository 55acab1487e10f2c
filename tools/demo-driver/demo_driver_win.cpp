// Drives a running client from outside, as a user would, for scripts/demo:
// finds its windows, types into its controls, presses its buttons and saves
// a screenshot of each step. Every wait has a time-out; the first step that
// does not happen ends the run with exit code 1 and a line saying which.
//
//   demo-driver.exe sign-in OUTDIR ACCOUNT PASSWORD   login, number, code, row menu
//   demo-driver.exe update OUTDIR                     the update window
//   demo-driver.exe login OUTDIR VERSION              the login window, its caption
//                                                     ending in "V" VERSION (a release)
//   demo-driver.exe start-shortcut LNK [ARGS...]      starts what a shortcut names, in its
//                                                     folder, with ARGS after its own
//   demo-driver.exe update-then-sign-in OUTDIR VERSION ACCOUNT PASSWORD
//                                                     the update window, then the login
//                                                     window of VERSION it started; signs in
//   demo-driver.exe message OUTDIR TEXT               a message box saying TEXT: answers No
#include <windows.h>

#include <commctrl.h>
#include <gdiplus.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "account/login_layout.h"
#include "ui/form_window_win.h"
#include "workspace/main_layout.h"

namespace {

// Control ids come from the windows' own layout tables, so a control added
// to a window never sends the driver to the wrong one.
const int kAccountEdit = norvak::ControlIdOf(norvak::LoginLayout(), "编辑框_帐号");
const int kPasswordEdit = norvak::ControlIdOf(norvak::LoginLayout(), "编辑框_密码");
const int kLoginButton = norvak::ControlIdOf(norvak::LoginLayout(), "按钮1");
const int kShowRegisterButton = norvak::ControlIdOf(norvak::LoginLayout(), "按钮3");
const int kShowLoginButton = norvak::ControlIdOf(norvak::LoginLayout(), "按钮2");
const int kProjectCombo = norvak::ControlIdOf(norvak::MainLayout(), "组合框1");
const int kTakeButton = norvak::ControlIdOf(norvak::MainLayout(), "按钮4");
const int kNumberList = norvak::ControlIdOf(norvak::MainLayout(), "超级列表框_模式");
constexpr int kCodeColumn = 4;

std::wstring outDir;
int shotNumber = 0;

void Say(const char* text) {
  std::printf("driver: %s\n", text);
  std::fflush(stdout);
}

bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > milliseconds) return false;
    Sleep(100);
  }
  return true;
}

struct Found {
  HWND window = nullptr;
  int width = 0, height = 0;
};

BOOL CALLBACK FindForm(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<Found*>(data);
  wchar_t className[32]{};
  GetClassNameW(window, className, 32);
  RECT rect{};
  GetWindowRect(window, &rect);
  if (IsWindowVisible(window) && lstrcmpW(className, L"NorvakForm") == 0 && rect.right - rect.left == found->width &&
      rect.bottom - rect.top == found->height) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

// A visible client window of the given size: the login 850 x 550, the main
// window 795 x 461, the update window 660 x 134.
HWND FormOfSize(int width, int height) {
  Found found{nullptr, width, height};
  EnumWindows(FindForm, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

HWND WaitForForm(int width, int height, DWORD milliseconds) {
  HWND form = nullptr;
  WaitFor([&] { return (form = FormOfSize(width, height)) != nullptr; }, milliseconds);
  return form;
}

struct IdSearch {
  int id;
  HWND found;
};

BOOL CALLBACK MatchId(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<IdSearch*>(data);
  if (GetDlgCtrlID(child) != search->id) return TRUE;
  search->found = child;
  return FALSE;
}

// Controls inside group boxes are not direct children of the form.
HWND ControlById(HWND form, int id) {
  IdSearch search{id, nullptr};
  EnumChildWindows(form, MatchId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool PngEncoder(CLSID* encoder) {
  UINT count = 0, bytes = 0;
  if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0) return false;
  std::vector<BYTE> buffer(bytes);
  auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
  if (Gdiplus::GetImageEncoders(count, bytes, codecs) != Gdiplus::Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (wcscmp(codecs[i].MimeType, L"image/png") == 0) {
      *encoder = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

// What the screen shows inside `rect`, after the client had time to paint.
void Shot(const wchar_t* name, RECT rect) {
  Sleep(700);
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  SelectObject(memory, previous);
  CLSID encoder;
  wchar_t file[64];
  swprintf(file, 64, L"\\%02d-%ls.png", ++shotNumber, name);
  const std::wstring path = outDir + file;
  bool saved = false;
  if (PngEncoder(&encoder)) {
    Gdiplus::Bitmap image(bitmap, nullptr);
    saved = image.Save(path.c_str(), &encoder, nullptr) == Gdiplus::Ok;
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  std::printf("driver: %s %ls\n", saved ? "saved" : "could not save", path.c_str());
  std::fflush(stdout);
}

void ShotWindow(const wchar_t* name, HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  Shot(name, rect);
}

void Click(HWND form, int id) {
  PostMessageW(form, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(ControlById(form, id)));
}

void Type(HWND form, int id, const std::wstring& text) {
  SendMessageTimeoutW(ControlById(form, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, 5000,
                      nullptr);
}

// A cell of a list view in the client's process, read through memory lent there.
std::wstring CellText(HWND list, int item, int column) {
  DWORD processId = 0;
  GetWindowThreadProcessId(list, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return {};
  constexpr int kChars = 128;
  void* remote = VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + kChars * sizeof(wchar_t), MEM_COMMIT,
                                PAGE_READWRITE);
  std::wstring text;
  if (remote) {
    LVITEMW lvItem{};
    lvItem.iSubItem = column;
    lvItem.cchTextMax = kChars;
    lvItem.pszText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote) + sizeof(LVITEMW));
    WriteProcessMemory(process, remote, &lvItem, sizeof lvItem, nullptr);
    DWORD_PTR length = 0;
    SendMessageTimeoutW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(remote),
                        SMTO_NORMAL, 5000, &length);
    wchar_t buffer[kChars]{};
    ReadProcessMemory(process, lvItem.pszText, buffer, sizeof buffer - sizeof(wchar_t), nullptr);
    text = buffer;
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return text;
}

// The demo ends the client it drives.
void EndClient(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, processId)) {
    TerminateProcess(process, 0);
    // Ending is not instant: until the process is gone its program file is
    // in use, and an uninstaller started next could not delete it.
    WaitForSingleObject(process, 15000);
    CloseHandle(process);
  }
}

int Fail(const char* what) {
  std::printf("driver: gave up: %s\n", what);
  std::fflush(stdout);
  return 1;
}

int SignIn(const std::wstring& account, const std::wstring& password) {
  HWND login = WaitForForm(850, 550, 60000);
  if (!login) return Fail("no login window within 60 s");
  ShotWindow(L"login", login);
  Click(login, kShowRegisterButton);
  ShotWindow(L"login-register-panel", login);
  Click(login, kShowLoginButton);
  Sleep(300);
  Type(login, kAccountEdit, account);
  Type(login, kPasswordEdit, password);
  ShotWindow(L"login-filled-in", login);
  Click(login, kLoginButton);
  Say("signing in");

  HWND main = WaitForForm(795, 461, 30000);
  if (!main) return Fail("no main window within 30 s of signing in");
  HWND combo = ControlById(main, kProjectCombo);
  // Item 0 is the prompt "请选择项目"; the account's projects follow.
  if (!WaitFor([&] { return SendMessageW(combo, CB_GETCOUNT, 0, 0) > 1; }, 20000)) {
    return Fail("the project list stayed empty");
  }
  ShotWindow(L"main", main);
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  PostMessageW(main, WM_COMMAND, MAKEWPARAM(kProjectCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  Sleep(500);
  Click(main, kTakeButton);
  Say("taking a number");
  HWND list = ControlById(main, kNumberList);
  if (!WaitFor([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0; }, 20000)) {
    return Fail("no number within 20 s");
  }
  ShotWindow(L"main-number-taken", main);
  Say("waiting for the code");
  if (!WaitFor([&] { return !CellText(list, 0, kCodeColumn).empty(); }, 40000)) {
    return Fail("no code within 40 s");
  }
  ShotWindow(L"main-code-arrived", main);

  // The row menu opens where the mouse is: put it over the first row.
  RECT header{};
  GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &header);
  POINT point{300, static_cast<LONG>(header.bottom - header.top) + 6};
  const LPARAM at = MAKELPARAM(point.x, point.y);
  ClientToScreen(list, &point);
  SetCursorPos(point.x, point.y);
  PostMessageW(list, WM_RBUTTONDOWN, MK_RBUTTON, at);
  PostMessageW(list, WM_RBUTTONUP, 0, at);
  HWND menu = nullptr;
  if (!WaitFor([&] { return (menu = FindWindowW(L"#32768", nullptr)) && IsWindowVisible(menu); }, 10000)) {
    return Fail("the row menu did not open");
  }
  RECT frame{}, popup{};
  GetWindowRect(main, &frame);
  GetWindowRect(menu, &popup);
  UnionRect(&frame, &frame, &popup);
  Shot(L"main-row-menu", frame);
  PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageW(main, WM_CANCELMODE, 0, 0);
  WaitFor([&] { return !IsWindowVisible(menu); }, 5000);
  ShotWindow(L"main-after-menu", main);
  EndClient(main);
  return 0;
}

int Update() {
  HWND update = WaitForForm(660, 134, 60000);
  if (!update) return Fail("no update window within 60 s");
  // The shot shows the bar moving: wait until the download has reported.
  HWND bar = FindWindowExW(update, nullptr, L"msctls_progress32", nullptr);
  for (int waited = 0; bar && waited < 20000 && SendMessageW(bar, PBM_GETPOS, 0, 0) == 0; waited += 100) Sleep(100);
  Sleep(300);
  ShotWindow(L"update", update);
  EndClient(update);
  return 0;
}

bool CaptionEndsWith(HWND window, const std::wstring& ending) {
  wchar_t caption[256]{};
  GetWindowTextW(window, caption, 256);
  const std::wstring text = caption;
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The window a user sees first, showing the version the program was built
// as: the login window, or the main window when the remembered account
// signs in by itself.
int Login(const std::wstring& version) {
  HWND first = nullptr;
  WaitFor([&] { return (first = FormOfSize(850, 550)) || (first = FormOfSize(795, 461)); }, 60000);
  if (!first) return Fail("no login or main window within 60 s");
  const bool shows = CaptionEndsWith(first, L"V" + version);
  ShotWindow(L"login", first);
  EndClient(first);
  if (!shows) return Fail("the window's caption does not end in the expected version");
  Say("login window seen");
  return 0;
}

// As the shell starts a Start-menu entry: the link's target in the link's
// working folder, with the link's arguments.
int StartShortcut(const std::wstring& link, const std::wstring& extraArguments) {
  // The shell's link object (CLSID_ShellLink), named here so that no import
  // library's idea of it is needed.
  constexpr CLSID kShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return Fail("no COM");
  IShellLinkW* shellLink = nullptr;
  IPersistFile* file = nullptr;
  wchar_t target[MAX_PATH]{}, folder[MAX_PATH]{}, arguments[1024]{};
  bool resolved = SUCCEEDED(CoCreateInstance(kShellLink, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IShellLinkW),
                                             reinterpret_cast<void**>(&shellLink))) &&
                  SUCCEEDED(shellLink->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file))) &&
                  SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
                  SUCCEEDED(shellLink->GetPath(target, MAX_PATH, nullptr, 0)) && target[0] != L'\0';
  if (resolved) {
    shellLink->GetWorkingDirectory(folder, MAX_PATH);
    shellLink->GetArguments(arguments, 1024);
  }
  if (file) file->Release();
  if (shellLink) shellLink->Release();
  CoUninitialize();
  if (!resolved) return Fail("the shortcut names no program");
  std::printf("driver: the shortcut names %ls (in %ls)\n", target, folder);
  std::fflush(stdout);
  std::wstring commandLine = L"\"" + std::wstring(target) + L"\"";
  if (arguments[0]) commandLine += L" " + std::wstring(arguments);
  if (!extraArguments.empty()) commandLine += L" " + extraArguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(target, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder[0] ? folder : nullptr,
                      &startup, &process)) {
    return Fail("the program the shortcut names did not start");
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return 0;
}

// The update window runs until the new program has started in its place;
// its login window shows the new version, and signing in opens the main
// window.
int UpdateThenSignIn(const std::wstring& version, const std::wstring& account, const std::wstring& password) {
  HWND update = WaitForForm(660, 134, 60000);
  if (!update) return Fail("no update window within 60 s");
  ShotWindow(L"update", update);
  Say("updating");
  HWND login = nullptr;
  if (!WaitFor([&] { return (login = FormOfSize(850, 550)) && CaptionEndsWith(login, L"V" + version); }, 120000)) {
    return Fail("no login window of the new version within 120 s of the update window");
  }
  ShotWindow(L"login-after-update", login);
  Type(login, kAccountEdit, account);
  Type(login, kPasswordEdit, password);
  Click(login, kLoginButton);
  Say("signing in to the new version");
  HWND main = WaitForForm(795, 461, 30000);
  if (!main) return Fail("no main window within 30 s of signing in");
  ShotWindow(L"main-after-update", main);
  EndClient(main);
  return 0;
}

struct DialogSearch {
  std::wstring text;
  HWND found = nullptr;
};

BOOL CALLBACK FindDialogSaying(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<DialogSearch*>(data);
  wchar_t className[16]{};
  GetClassNameW(window, className, 16);
  if (!IsWindowVisible(window) || lstrcmpW(className, L"#32770") != 0) return TRUE;
  wchar_t text[1024]{};
  GetDlgItemTextW(window, 0xFFFF, text, 1024);  // a message box's text
  if (std::wstring(text).find(search->text) == std::wstring::npos) return TRUE;
  search->found = window;
  return FALSE;
}

int AnswerMessageNo(const std::wstring& text) {
  DialogSearch search{text};
  if (!WaitFor([&] { return EnumWindows(FindDialogSaying, reinterpret_cast<LPARAM>(&search)), search.found; },
               60000)) {
    return Fail("no message box saying the expected text within 60 s");
  }
  wchar_t said[1024]{};
  GetDlgItemTextW(search.found, 0xFFFF, said, 1024);
  // As UTF-8 bytes: the runtime's own conversion stops at the first
  // character outside its locale.
  char bytes[4096]{};
  WideCharToMultiByte(CP_UTF8, 0, said, -1, bytes, sizeof(bytes) - 1, nullptr, nullptr);
  for (char* c = bytes; *c; ++c) {
    if (*c == '\r' || *c == '\n') *c = ' ';
  }
  std::printf("driver: the message box says: %s\n", bytes);
  std::fflush(stdout);
  ShotWindow(L"message", search.found);
  PostMessageW(search.found, WM_COMMAND, IDNO, 0);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc >= 3 && lstrcmpW(argv[1], L"start-shortcut") == 0) {
    std::wstring extra;
    for (int i = 3; i < argc; ++i) extra += (extra.empty() ? L"" : L" ") + std::wstring(argv[i]);
    return StartShortcut(argv[2], extra);
  }
  if (argc < 3) {
    return Fail("usage: demo-driver.exe sign-in|update|login|update-then-sign-in|message OUTDIR ... "
                "| start-shortcut LNK [ARGS...]");
  }
  outDir = argv[2];
  // Numbers go on after the screenshots an earlier run left in the folder.
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((outDir + L"\\*.png").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do ++shotNumber;
    while (FindNextFileW(search, &found));
    FindClose(search);
  }
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  int result = 2;
  if (lstrcmpW(argv[1], L"sign-in") == 0 && argc >= 5) result = SignIn(argv[3], argv[4]);
  if (lstrcmpW(argv[1], L"update") == 0) result = Update();
  if (lstrcmpW(argv[1], L"login") == 0 && argc >= 4) result = Login(argv[3]);
  if (lstrcmpW(argv[1], L"update-then-sign-in") == 0 && argc >= 6) result = UpdateThenSignIn(argv[3], argv[4], argv[5]);
  if (lstrcmpW(argv[1], L"message") == 0 && argc >= 4) result = AnswerMessageNo(argv[3]);
  Gdiplus::GdiplusShutdown(token);
  return result;
}
