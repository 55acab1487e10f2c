#pragma once
// The real client program, started as a user starts it, and what another
// process can see of it: its windows, its controls, its list cells.
#include <windows.h>

#include <string>

namespace norvak::test {

class ClientProcess {
 public:
  // Starts build/<preset>/src/app/NorvakClient.exe with the arguments.
  explicit ClientProcess(const std::wstring& arguments);
  // A client still running is ended hard.
  ~ClientProcess();
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  bool Started() const { return started_; }
  // A visible top-level window of the process whose caption contains the
  // text (any caption when empty); null when none shows in time.
  HWND WaitForWindow(const std::wstring& caption, DWORD timeout);
  // The exit code, or 259 (still active) when it did not end in time.
  DWORD WaitForExit(DWORD timeout);
  // Ends the process at once, as a crash or a power cut would: none of its
  // own code runs.
  void Kill();

 private:
  PROCESS_INFORMATION process_{};
  bool started_ = false;
};

// Keeps the simulator's "tester" account in the settings file as a user with
// automatic login leaves it: the next client start signs in by itself.
void RememberTesterLogin(const std::wstring& settingsPath);

// The text of a message box (its static text control).
std::wstring MessageBoxText(HWND box);
// A control of a window by id, also inside group boxes.
HWND ControlById(HWND window, int id);
// A cell of a list view in another process, read through memory lent there.
std::wstring RemoteListCell(HWND list, int row, int column);

}  // namespace norvak::test
