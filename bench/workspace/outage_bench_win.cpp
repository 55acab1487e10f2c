// What the real workspace window does to a platform that is gone, measured
// against the simulator: requests per 30 s while healthy, requests during a
// 120 s outage (every connection closed without an answer), and the time
// from the platform's return to the first code shown, with 10 rows polled
// by the window's own timer. Run under Wine with a simulator whose codes
// come only when pushed:
//   NORVAK_SIM_CODE_DELAY_MS=100000000 scripts/with-simulator SIM scripts/wine-run workspace_outage_bench.exe
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "api/api_context_win.h"
#include "api/number_endpoints.h"
#include "web/http_request_win.h"
#include "web/text_util.h"
#include "workspace/main_window_win.h"

namespace {

class SilentPlayer : public norvak::SoundPlayer {
 public:
  void Play(std::vector<std::uint8_t>) override {}
  void Stop() override {}
};

void Pump(DWORD milliseconds) {
  UINT_PTR done = SetTimer(nullptr, 0, milliseconds, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (message.message == WM_TIMER && message.hwnd == nullptr && message.wParam == done) break;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  KillTimer(nullptr, done);
}

std::string Control(const std::string& origin, const std::string& path) {
  norvak::Bytes body = norvak::HttpGet(origin + path);
  return std::string(body.begin(), body.end());
}

// Requests the simulator logged since the last clearing (control requests are not logged).
int LoggedRequests(const std::string& origin) {
  const std::string log = Control(origin, "/__sim/log");
  int count = 0;
  for (std::size_t at = log.find("\"seq\":"); at != std::string::npos; at = log.find("\"seq\":", at + 1)) ++count;
  return count;
}

}  // namespace

int main() {
  const char* originText = std::getenv("NORVAK_SIM_ORIGIN");
  if (!originText) {
    std::puts("run through scripts/with-simulator");
    return 1;
  }
  const std::string origin = originText;
  norvak::WorkspaceServices services;
  services.apiOrigin = origin;
  services.account = "demouser";
  services.password = "demo123";
  services.sound = std::make_shared<SilentPlayer>();
  norvak::MainWindow window(services);
  if (!window.Open()) return 1;
  Pump(2000);

  norvak::ApiContext api = norvak::MakeWinApiContext(origin);
  norvak::NumberAnswer answer;
  norvak::GetMobilenum(api, {"demouser", "demo123"}, norvak::NumberOrder{"12", "", "10", "", "", ""}, answer);
  std::vector<std::string> numbers;
  for (auto number : norvak::SplitText(answer.mobiles, "-")) {
    numbers.emplace_back(number);
    window.AddNumberRow("1", "12", number);
  }
  Pump(6000);

  Control(origin, "/__sim/log/clear");
  Pump(30000);
  const int healthy = LoggedRequests(origin);

  Control(origin, "/__sim/fault?kind=close&count=0");
  Control(origin, "/__sim/log/clear");
  Pump(120000);
  const int duringOutage = LoggedRequests(origin);
  const std::string notice = window.Text("编辑框_提示");

  Control(origin, "/__sim/fault/clear");
  for (const std::string& number : numbers) Control(origin, "/__sim/push-code?mobile=" + number);
  const DWORD back = GetTickCount();
  DWORD firstCode = 0;
  while (GetTickCount() - back < 120000 && firstCode == 0) {
    Pump(100);
    for (int row = 0; row < window.NumberList().RowCount(); ++row) {
      if (!window.NumberList().Cell(row, norvak::kCodeColumn).empty()) firstCode = GetTickCount() - back;
    }
  }
  std::printf("rows polled:                          %zu\n", numbers.size());
  std::printf("requests per 30 s, healthy:           %d\n", healthy);
  std::printf("requests during a 120 s outage:       %d\n", duringOutage);
  std::printf("status line during the outage:        %s\n", notice.c_str());
  std::printf("platform back to the first code (ms): %lu\n", static_cast<unsigned long>(firstCode));
  return firstCode == 0 ? 1 : 0;
}
