// The client as the demo runs it for its update step: the same program, but
// it trusts the simulator's test key, so the simulator's signed announcement
// opens the update window. A separate program that is never shipped; the
// shipped client trusts the release key alone and nothing from outside can
// change that.
#include <windows.h>

#include "app/application_win.h"
#include "update/test_release_key.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return norvak::RunClientProgram(norvak::test::kTestReleaseKey); }
