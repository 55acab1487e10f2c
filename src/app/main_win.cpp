// Entry point of the client.
#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

#include "app/application_win.h"
#include "web/wide_text_win.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  int count = 0;
  LPWSTR* wideArguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wideArguments && i < count; ++i) {
    arguments.push_back(norvak::FromWideText(wideArguments[i], CP_UTF8));
  }
  LocalFree(wideArguments);
  return norvak::Application::Instance().Run(arguments);
}
