// A demo-like run of the real client against the simulator leaves its steps
// in the log, and none of its secrets.
#include <windows.h>

#include <commctrl.h>

#include "client_diagnostics_fixture.h"
#include "app/client_version.h"
#include "common/test_versions.h"
#include "support/client_process_win.h"
#include "support/screenshot_win.h"
#include "support/simulator_control_win.h"
#include "support/test_paths_win.h"
#include "ui/form_window_win.h"
#include "web/wide_text_win.h"
#include "workspace/main_layout.h"
#include "workspace/number_row.h"

namespace norvak::test {
namespace {

class ClientLogTest : public ClientDiagnosticsTest {
 protected:
  HWND Control(HWND window, std::string_view name) const {
    return ControlById(window, ControlIdOf(MainLayout(), name));
  }
  int Rows(HWND window) const {
    return static_cast<int>(SendMessageW(Control(window, "超级列表框_模式"), LVM_GETITEMCOUNT, 0, 0));
  }
  std::string Cell(HWND window, int column) const {
    return FromWideText(RemoteListCell(Control(window, "超级列表框_模式"), 0, column), CP_UTF8);
  }
  void Click(HWND window, std::string_view button) const {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(ControlIdOf(MainLayout(), button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(Control(window, button)));
  }
};

TEST_F(ClientLogTest, ADemoRunLeavesItsStepsInTheLogAndNoAccountPasswordNumberOrCode) {
  // First a start while the platform cannot be reached: the network box.
  {
    ClientProcess client(Arguments("http://127.0.0.1:9"));
    HWND box = client.WaitForWindow(L"网络异常", 60000);
    ASSERT_NE(box, nullptr) << "no network box; the client's log:\n" << LogText();
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(client.WaitForExit(15000), 0u);
  }
  // Then the demo: signed in, a number taken, its code come, released.
  RememberLogin();
  SimulatorControl simulator(SimulatorOrigin());
  ASSERT_TRUE(simulator.Reset());
  const std::string message = "【青柠外卖】您的验证码是483920，10分钟内有效，请勿泄露。";
  std::string number;
  {
    ClientProcess client(Arguments());
    HWND window = client.WaitForWindow(L"客户端      " + CaptionVersion(), 30000);
    ASSERT_NE(window, nullptr) << "no workspace after the remembered login; the client's log:\n" << LogText();
    HWND projects = Control(window, "组合框1");
    ASSERT_TRUE(PumpUntil([&] { return SendMessageW(projects, CB_GETCOUNT, 0, 0) > 1; }, 20000));
    SendMessageW(projects, CB_SETCURSEL, 1, 0);
    Click(window, "按钮4");
    ASSERT_TRUE(PumpUntil([&] { return Rows(window) == 1; }, 20000)) << "no number";
    number = Cell(window, kNumberColumn);
    ASSERT_TRUE(simulator.PushCode(number, message));
    ASSERT_TRUE(PumpUntil([&] { return !Cell(window, kCodeColumn).empty(); }, 30000)) << "no code";
    Click(window, "按钮6");
    ASSERT_TRUE(PumpUntil([&] { return Rows(window) == 0; }, 10000));
    PumpMessagesFor(500);  // the release call's answer
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(client.WaitForExit(15000), 0u);
  }

  const std::string log = LogText();
  for (const std::string& expected :
       {"[start] NorvakClient " + std::string(kClientVersion), std::string("[api] GetOnVersion no answer"),
        std::string("[message box] 网络异常: 当前网络存在异常!请稍候再次尝试"), std::string("[api] GetOnVersion accepted"),
        std::string("[api] GetMyinfo accepted"), std::string("[api] GetMobilenum accepted"),
        std::string("[api] GetCode accepted"), std::string("[api] ReleaseMobile accepted"),
        std::string("[proxy] Internet Options:"), std::string("[exit] shut down")}) {
    EXPECT_NE(log.find(expected), std::string::npos) << expected << " not in the log:\n" << log;
  }
  ASSERT_FALSE(number.empty());
  for (const std::string& secret : {std::string("tester"), std::string("secret1"), number, std::string("483920"),
                                    message, std::string("Pwd="), std::string("Uid=")}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " is in the log:\n" << log;
  }
}

}  // namespace
}  // namespace norvak::test
