// The client behind the proxy the user set in Internet Options, against a
// real tinyproxy (scripts/with-proxy): a manual proxy, a proxy script served
// by the simulator, and a proxy that is not running. The test runs in a Wine
// prefix of its own, so the settings it writes reach no other test.
#include <atomic>

#include "account/credential_settings.h"
#include "account/login_window_win.h"
#include "api/api_context_win.h"
#include "app/client_version.h"
#include "support/screenshot_win.h"
#include "support/test_paths_win.h"
#include "update/ranged_download_win.h"
#include "web/text_util.h"
#include "web/wide_text_win.h"
#include "workspace_fixture.h"

namespace norvak::test {
namespace {

constexpr wchar_t kInternetSettings[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr wchar_t kConnections[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";

// What the Internet Options dialog writes for the current user: the plain
// values and the binary connection settings that WinHTTP and WinINet read.
struct InternetOptions {
  std::string proxy;   // "host:port"; empty: no manual proxy
  std::string bypass;  // "<local>;..."
  std::string script;  // the proxy script's address; empty: none
};

// Writes the value lowest byte first, whatever the machine's own order: 0x46 becomes 46 00 00 00.
void AppendDword(std::vector<BYTE>& blob, DWORD value) {
  for (int i = 0; i < 4; ++i) blob.push_back(static_cast<BYTE>(value >> (8 * i)));
}

// A length, then the characters without a terminator: "<local>" becomes 07 00 00 00 and seven
// bytes. An empty text is four zero bytes, so the fields after it can still be found.
void AppendText(std::vector<BYTE>& blob, const std::string& text) {
  AppendDword(blob, static_cast<DWORD>(text.size()));
  blob.insert(blob.end(), text.begin(), text.end());
}

// Replaces the whole configuration on each call; a field left empty removes that setting. The
// plain values and the binary block are built from the same options, so the two forms agree.
void WriteInternetOptions(const InternetOptions& options) {
  // Static, so it goes on rising across tests and each block written differs from the one before,
  // even when the options are the same. The first block carries 101.
  static DWORD counter = 100;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kInternetSettings, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  const DWORD enable = options.proxy.empty() ? 0 : 1;
  RegSetValueExW(key, L"ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable), sizeof enable);
  auto setText = [&](const wchar_t* name, const std::string& value) {
    if (value.empty()) {
      // An empty setting is deleted rather than stored as an empty text.
      RegDeleteValueW(key, name);
      return;
    }
    // The size is given in bytes and includes the terminating zero: "<local>" is 7 characters, so
    // (7 + 1) * 2 = 16 bytes.
    const std::wstring wide = ToWideText(value);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                   static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
  };
  setText(L"ProxyServer", options.proxy);
  setText(L"ProxyOverride", options.bypass);
  setText(L"AutoConfigURL", options.script);
  // The variable is used again for the second key below, so this handle has to be closed first.
  RegCloseKey(key);

  // Flags: 1 direct, 2 manual proxy, 4 proxy script, 8 detection (off here,
  // as the test has no network to detect a proxy on).
  std::vector<BYTE> blob;
  AppendDword(blob, 0x46);
  AppendDword(blob, ++counter);
  // Direct access is set in every case. A manual proxy alone gives 1 | 2 = 3, a script alone 1 | 4
  // = 5, and empty options give 1.
  AppendDword(blob, 1 | (options.proxy.empty() ? 0 : 2) | (options.script.empty() ? 0 : 4));
  AppendText(blob, options.proxy);
  AppendText(blob, options.bypass);
  AppendText(blob, options.script);
  blob.resize(blob.size() + 32, 0);
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kConnections, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  for (const wchar_t* name : {L"DefaultConnectionSettings", L"SavedLegacySettings"}) {
    RegSetValueExW(key, name, 0, REG_BINARY, blob.data(), static_cast<DWORD>(blob.size()));
  }
  RegCloseKey(key);
}

// Each test writes its options before it opens a window, then reads the proxy's log or the error
// text to see which way the requests went.
class UserProxyTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    proxyPort_ = EnvironmentText("NORVAK_PROXY_PORT");
    deadProxyPort_ = EnvironmentText("NORVAK_DEAD_PROXY_PORT");
    proxyLog_ = WindowsPathOf(EnvironmentText("NORVAK_PROXY_LOG"));
    ASSERT_FALSE(proxyPort_.empty()) << "run through ctest: the proxy is missing";
  }

  void TearDown() override {
    // The login window goes first because it holds pointers to cipher_ and state_. The options are
    // then reset, so the next test doesn't start behind this one's proxy.
    login_.reset();
    WriteInternetOptions({});
    WorkspaceTest::TearDown();
  }

  // The requests the proxy carried, as it logged their request lines.
  std::vector<std::string> ProxiedRequests() {
    // A log that can't be opened gives an empty list, so the tests report it as requests that did
    // not pass the proxy.
    std::string log;
    // Sharing for writing is needed because the proxy is still running and may have its log open
    // to add to it.
    HANDLE file = CreateFileW(proxyLog_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      char chunk[4096];
      DWORD read = 0;
      while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) log.append(chunk, read);
      CloseHandle(file);
    }
    std::vector<std::string> requests;
    for (std::string_view line : SplitText(log, "\n")) {
      // The match starts at "): GET ", and skipping 3 characters drops the "): ", so the kept text
      // begins with "GET " and the address.
      const std::size_t request = line.find("): GET ");
      if (line.find("Request (") != std::string::npos && request != std::string::npos) {
        requests.emplace_back(line.substr(request + 3));
      }
    }
    return requests;
  }

  std::size_t ProxiedCount(const std::string& pathStart, std::size_t from = 0) {
    const std::vector<std::string> requests = ProxiedRequests();
    // A request sent through a proxy names the full address, so the origin belongs to the text
    // looked for.
    const std::string wanted = "GET " + simulator_->Origin() + pathStart;
    std::size_t count = 0;
    // rfind from position 0 tests only the start of the line, so a query after the path still
    // matches. Requests before index from are passed over, which lets a caller leave out what was
    // logged earlier.
    for (std::size_t i = from; i < requests.size(); ++i) count += requests[i].rfind(wanted, 0) == 0;
    return count;
  }

  // The login window, signing in as tester through its own controls.
  void SignIn() {
    const std::wstring settings = ArtifactsFolder(L"proxy") + L"/login.ini";
    DeleteFileW(settings.c_str());  // no account remembered from an earlier run signs in by itself
    LoginServices services;
    // The context is made here, after the test has written its options.
    services.api = MakeWinApiContext(simulator_->Origin());
    services.settings = SettingsFile(settings);
    services.cipher = &cipher_;
    services.keys = keys_;
    services.state = &state_;
    // The callbacks only record what happened. The tests read signedIn_ and networkError_ once
    // SignIn has returned.
    services.openMainWindow = [this] { ++signedIn_; };
    services.showNetworkError = [this](std::string_view text, std::string_view) { networkError_ = text; };
    services.endProgram = [] {};
    login_ = std::make_unique<LoginWindow>(services);
    ASSERT_TRUE(login_->Open());
    // A window that has already closed during Open has no controls to fill in.
    if (login_->IsAlive()) {
      login_->SetText("编辑框_帐号", "tester");
      login_->SetText("编辑框_密码", "secret1");
      SendMessageW(login_->Control("按钮1"), BM_CLICK, 0, 0);
    }
    DiscardQuit();  // posted when the login window, the last one, closed
  }

  bool Download(const std::string& name) {
    // 3u << 20 is 3 MiB, a file for the three parts asked for below.
    const std::string added = simulator_->AddFile(name, 3u << 20);
    const std::size_t at = added.find("\"address\":\"");
    if (at == std::string::npos) return false;
    // 11 is the length of the "address":" text searched for, quotes and colon included, so the
    // address starts at at + 11 and runs to the next quote.
    const std::string address = added.substr(at + 11, added.find('"', at + 11) - at - 11);
    const std::wstring target = ArtifactsFolder(L"proxy") + L"/" + ToWideText(name);
    // Atomic because the callback may run on another thread. The 1 means not settled yet: progress
    // reports leave it alone, and the wait below ends when another status replaces it.
    std::atomic<int> outcome{1};
    if (!RangedDownload(address, target, 3, [&](int status, std::uint64_t, std::uint64_t) {
          if (status != kDownloadProgress) outcome = status;
        })) {
      return false;
    }
    PumpUntil([&] { return outcome.load() != 1; }, 60000);
    // The file is deleted whether or not the download succeeded, so the next run starts without
    // it.
    DeleteFileW(target.c_str());
    return outcome.load() == kDownloadFinished;
  }

  std::string proxyPort_, deadProxyPort_;
  std::wstring proxyLog_;
  // The order matters: cipher_ is initialised from keys_, so keys_ must come before it. login_ is
  // declared after cipher_ and state_, so it is destroyed before the objects it points to.
  CredentialSettings keys_ = DefaultCredentialSettings();
  CredentialCipher cipher_{keys_.deriveKeyStart};
  ProgramState state_;
  std::unique_ptr<LoginWindow> login_;
  int signedIn_ = 0;
  std::string networkError_;
};

TEST_F(UserProxyTest, AManualProxyCarriesTheSignInTheTakeThePollsAndTheDownload) {
  // Named "localhost", not 127.0.0.1: see the README on Wine's WinHTTP.
  WriteInternetOptions({"localhost:" + proxyPort_, "<local>", ""});
  SignIn();
  ASSERT_EQ(signedIn_, 1) << networkError_ << login_->Text("标签9");
  OpenWindow();
  Take("12", 1);
  const std::string number = Cell(0, kNumberColumn);
  ASSERT_TRUE(simulator_->PushCode(number));
  ASSERT_TRUE(PollUntil([&] { return Cell(0, kStatusColumn) == "动作任务完成"; })) << Cell(0, kStatusColumn);
  ASSERT_TRUE(Download("proxied.bin"));

  // One address for each step taken above: the sign-in, the project list, the take, the polls and
  // the download.
  for (const char* path : {"/api/GetOnVersion.php", "/api/GetMyinfo.php", "/api/SearchID.php",
                           "/api/GetMobilenum.php", "/api/GetCode.php", "/files/proxied.bin"}) {
    // At least one, since polling may ask the same address several times.
    EXPECT_GE(ProxiedCount(path), 1u) << path << " did not go through the proxy";
  }
}

TEST_F(UserProxyTest, AProxyScriptServedByThePlatformRoutesThemTheSameWay) {
  const auto [ok, answer] = simulator_->Get("/__sim/proxy-script?proxy=localhost:" + proxyPort_);
  ASSERT_TRUE(ok) << answer;
  // The log may already hold requests from another test, so the checks below count only from here
  // on.
  const std::size_t before = ProxiedRequests().size();
  WriteInternetOptions({"", "", simulator_->Origin() + "/files/proxy.pac"});
  OpenWindow();
  Take("12", 1);
  // No code is pushed here. A status that has moved on from its first text is enough to show that
  // a poll was answered.
  ASSERT_TRUE(PollUntil([&] { return !Cell(0, kStatusColumn).empty() && Cell(0, kStatusColumn) != "准备开始取码"; }));
  ASSERT_TRUE(Download("scripted.bin"));
  for (const char* path : {"/api/GetMobilenum.php", "/api/GetCode.php", "/files/scripted.bin"}) {
    EXPECT_GE(ProxiedCount(path, before), 1u) << path << " did not go through the proxy the script names";
  }
}

TEST_F(UserProxyTest, AProxyThatIsNotRunningIsNamedInsteadOfAGenericNetworkFailure) {
  // Nothing listens on this port, and the message is expected to name it exactly as it stands in
  // the options.
  const std::string proxy = "localhost:" + deadProxyPort_;
  WriteInternetOptions({proxy, "", ""});
  const std::string expected = "无法通过代理服务器 " + proxy + " 连接平台";
  SignIn();
  EXPECT_EQ(networkError_, expected);
  EXPECT_EQ(signedIn_, 0);
  // The login window is dropped and its quit discarded before the main window opens, or that quit
  // could end the main window's message handling.
  login_.reset();
  DiscardQuit();

  // OpenWindow can't be used here: it waits for the news, which can't arrive through a stopped
  // proxy, and would fail the test.
  window_ = std::make_unique<MainWindow>(Services());
  ASSERT_TRUE(window_->Open());
  Click("按钮7");
  EXPECT_EQ(window_->Text("编辑框_提示"), "查询余额失败:" + expected);
  SaveWindowScreenshot(window_->Handle(), L"workspace_proxy_stopped");
  // SetUp reset the simulator, so any entry would be a request that went round the proxy.
  EXPECT_TRUE(simulator_->Log().empty()) << "nothing reaches the platform past a stopped proxy";
}

}  // namespace
}  // namespace norvak::test
