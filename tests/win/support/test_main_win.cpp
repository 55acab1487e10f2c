// The main of every Windows test program.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "support/own_desktop_win.h"
#include "support/screenshot_win.h"

namespace {

// Every test starts on a thread whose loop is not ending, whatever the
// windows of the test before posted when they closed.
class QuitDiscarder : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { norvak::test::DiscardQuit(); }
};

}  // namespace

int main(int argc, char** argv) {
  if (auto code = norvak::test::RunAgainOnOwnDesktop()) return *code;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new QuitDiscarder);
  return RUN_ALL_TESTS();
}
