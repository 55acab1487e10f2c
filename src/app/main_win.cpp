// Entry point of the client.
#include <windows.h>

#include "app/application_win.h"
#include "update/release_key.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return norvak::RunClientProgram(norvak::kReleasePublicKey); }
