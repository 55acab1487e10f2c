#pragma once
// Test programs that run side by side share one Wine server: on one desktop
// each would take the other's foreground and lie over the other's windows in
// screenshots. scripts/wine-run names a desktop (NORVAK_TEST_DESKTOP, on a
// display of its own); the program then runs again on it.
#include <optional>

namespace norvak::test {

// Starts this program again, with the same command line and output, on a
// fresh desktop named after NORVAK_TEST_DESKTOP, and returns its exit code
// once it has ended. Returns nothing when no desktop is asked for (or this is
// the program started again): the tests run in this process.
std::optional<int> RunAgainOnOwnDesktop();

}  // namespace norvak::test
