// The login window driven through its real controls against the simulator.
#include "account/login_window_win.h"

#include <gtest/gtest.h>

#include <memory>

#include "account/credential_settings.h"
#include "api/account_endpoints.h"
#include "api/api_context_win.h"
#include "app/client_version.h"
#include "common/test_versions.h"
#include "support/held_call_win.h"
#include "support/screenshot_win.h"
#include "support/simulator_control_win.h"
#include "support/test_paths_win.h"
#include "update/release_key.h"
#include "update/test_release_key.h"
#include "web/text_codec.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

// Each test gets a fresh fixture, so the counters start at zero and the state is empty. The
// services handed to the window record what it asks for instead of opening other windows. Settings
// file and state outlive a single window, which lets a test open a second one and see it as the
// next start of the program.
class LoginWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    origin_ = test::SimulatorOrigin();
    ASSERT_FALSE(origin_.empty()) << "run through ctest: the simulator origin is missing";
    simulator_ = std::make_unique<test::SimulatorControl>(origin_);
    // The simulator is shared by the tests, so faults, answers and log entries of an earlier one
    // have to go first.
    simulator_->Reset();
    settingsPath_ = test::ArtifactsFolder(L"login") + L"/" +
                    ToWideText(testing::UnitTest::GetInstance()->current_test_info()->name()) + L".ini";
    // The file is named after the test and stays on disk after a run. A login left in it would log
    // the next run in by itself.
    DeleteFileW(settingsPath_.c_str());
  }

  // The services point into this fixture through this, cipher_ and state_, so a window built from
  // them must be destroyed before the fixture. Windows held by a test body are.
  LoginServices Services() {
    LoginServices services;
    services.api = MakeWinApiContext(origin_);
    services.settings = SettingsFile(settingsPath_);
    services.cipher = &cipher_;
    services.keys = keys_;
    services.state = &state_;
    services.openMainWindow = [this] { ++mainWindowsOpened_; };
    services.openUpdateWindow = [this] { ++updateWindowsOpened_; };
    services.isSignedUpdate = [](const ReleaseClaim& claim) {
      // Checks against the test key, with which the simulator signs its announcements. The shipped
      // key would refuse them, as one case of the update test shows.
      return IsSignedNewerRelease(claim, kClientVersion, test::kTestReleaseKey);
    };
    services.openWebSite = [this](const std::string& url) { openedUrls_.push_back(url); };
    services.showNetworkError = [this](std::string_view text, std::string_view title) {
      errorText_ = text;
      errorTitle_ = title;
    };
    services.endProgram = [this] { ++programEnds_; };
    return services;
  }

  // Returns the window even if opening failed, since ASSERT cannot be used in a function that
  // returns a value. Pumping messages for 50 ms lets the start-up work run, so on return the
  // window may already have logged in and closed itself.
  std::unique_ptr<LoginWindow> Open() {
    test::DiscardQuit();  // left by the window closed before
    auto window = std::make_unique<LoginWindow>(Services());
    EXPECT_TRUE(window->Open());
    test::PumpMessagesFor(50);
    return window;
  }

  // SendMessage returns only after the click has been handled, including a request made in the
  // handler, so a test can check the result on the next line.
  static void Click(LoginWindow& window, std::string_view name) {
    SendMessageW(window.Control(name), BM_CLICK, 0, 0);
  }

  // Store and Stored open the file anew on each call, so they work on the same file as the window
  // and see what it has written.
  void Store(std::string_view key, std::string_view value) { SettingsFile(settingsPath_).Write(key, value); }
  std::string Stored(std::string_view key) { return SettingsFile(settingsPath_).Read(key); }
  int RequestsTo(const std::string& endpoint) {
    int count = 0;
    // rfind with position 0 is a prefix test, and its bool adds 1 for each match, so the query
    // string after ".php" does not matter.
    for (const auto& entry : simulator_->Log()) count += entry.target.rfind("/api/" + endpoint + ".php", 0) == 0;
    return count;
  }
  std::string Encoded(std::string_view text, std::string_view keyText) {
    // Text and key are both turned into GBK before encoding. The window has to store exactly this
    // form, or the comparisons with Stored would fail.
    return EncodeCredential(cipher_, Utf8ToGbk(text), Utf8ToGbk(keyText));
  }

  std::string origin_;
  std::unique_ptr<test::SimulatorControl> simulator_;
  std::wstring settingsPath_;
  CredentialSettings keys_ = DefaultCredentialSettings();
  // Reads keys_, so it must be declared after it: members are initialized in the order of their
  // declaration.
  CredentialCipher cipher_{keys_.deriveKeyStart};
  ProgramState state_;
  int mainWindowsOpened_ = 0;
  int updateWindowsOpened_ = 0;
  int programEnds_ = 0;
  std::vector<std::string> openedUrls_;
  std::string errorText_, errorTitle_;
};

TEST_F(LoginWindowTest, FirstStartLogsInAndTheNextStartLogsInByItself) {
  auto window = Open();
  ASSERT_TRUE(window->IsAlive());
  EXPECT_TRUE(window->IsChecked("选择框1"));
  EXPECT_TRUE(window->IsChecked("选择框2"));
  EXPECT_TRUE(window->IsShown("分组框_登录"));
  EXPECT_FALSE(window->IsShown("分组框_注册"));
  wchar_t caption[128] = {};
  GetWindowTextW(window->Handle(), caption, 128);
  EXPECT_EQ(FromWideText(caption, CP_UTF8), std::string("Norvak平台——客户端                V") + kClientVersion);

  window->SetText("编辑框_帐号", "tester");
  window->SetText("编辑框_密码", "secret1");
  EXPECT_TRUE(test::SaveWindowScreenshot(window->Handle(), L"login_panel"));
  Click(*window, "按钮1");

  EXPECT_EQ(mainWindowsOpened_, 1);
  EXPECT_FALSE(window->IsAlive());
  EXPECT_EQ(state_.currentAccount, "tester");
  EXPECT_EQ(state_.currentPassword, "secret1");
  EXPECT_EQ(Stored("帐号"), Encoded("tester", keys_.accountKeyText));
  EXPECT_EQ(Stored("密码"), Encoded("secret1", keys_.passwordKeyText));
  EXPECT_EQ(Stored("自动登录"), "");  // never written: the box keeps its design state

  auto nextStart = Open();
  EXPECT_EQ(mainWindowsOpened_, 2) << "the second start did not log in by itself";
  EXPECT_FALSE(nextStart->IsAlive());
}

TEST_F(LoginWindowTest, StoredAccountWithAutomaticLoginLogsInWithoutAClick) {
  Store("帐号", Encoded("tester", keys_.accountKeyText));
  Store("密码", Encoded("secret1", keys_.passwordKeyText));
  Store("记住密码", "真");
  Store("自动登录", "真");
  auto window = Open();
  EXPECT_EQ(mainWindowsOpened_, 1);
  EXPECT_EQ(state_.currentAccount, "tester");
}

TEST_F(LoginWindowTest, ForgottenPasswordIsClearedAtLoginAndBlocksTheNextAutomaticLogin) {
  auto window = Open();
  window->SetText("编辑框_帐号", "tester");
  window->SetText("编辑框_密码", "secret1");
  // Unticking takes effect at once: the box state is written as "假" and the automatic-login box is
  // cleared with it. The stored password goes only at the login click further down.
  Click(*window, "选择框1");
  EXPECT_FALSE(window->IsChecked("选择框1"));
  EXPECT_FALSE(window->IsChecked("选择框2")) << "forgetting the password stops automatic login";
  EXPECT_EQ(Stored("记住密码"), "假");
  EXPECT_EQ(Stored("自动登录"), "") << "the automatic-login key is not rewritten";
  EXPECT_FALSE(Stored("密码").empty()) << "the typed password is stored while typing";

  Click(*window, "按钮1");
  EXPECT_EQ(mainWindowsOpened_, 1);
  EXPECT_EQ(Stored("密码"), "");

  // Switched on by hand, so that the missing password is the only thing left to stop the automatic
  // login.
  Store("自动登录", "真");
  auto nextStart = Open();
  EXPECT_EQ(mainWindowsOpened_, 1) << "no automatic login without a stored password";
  ASSERT_TRUE(nextStart->IsAlive());
  EXPECT_EQ(nextStart->Text("编辑框_帐号"), "tester");
  EXPECT_EQ(nextStart->Text("编辑框_密码"), "");
}

TEST_F(LoginWindowTest, RefusedLoginShowsThePlatformsReason) {
  MyinfoAnswer expected;
  ApiContext api = MakeWinApiContext(origin_);
  // Asks the platform directly with the same wrong password to learn its reason, so the window is
  // compared with the real answer and not with a fixed text.
  ASSERT_FALSE(GetMyinfo(api, ApiAccount{"tester", "wrong-password"}, expected));
  ASSERT_FALSE(expected.info.empty());

  auto window = Open();
  window->SetText("编辑框_帐号", "tester");
  window->SetText("编辑框_密码", "wrong-password");
  Click(*window, "按钮1");
  EXPECT_EQ(window->Text("标签9"), "× " + expected.info);
  EXPECT_EQ(mainWindowsOpened_, 0);

  window->SetText("编辑框_帐号", "short");
  Click(*window, "按钮1");
  EXPECT_EQ(window->Text("标签9"), "× 帐号长度不够6位");
}

TEST_F(LoginWindowTest, RegistrationMessagesAndTheAlipayRow) {
  auto window = Open();
  Click(*window, "按钮3");
  EXPECT_FALSE(window->IsShown("分组框_登录"));
  EXPECT_TRUE(window->IsShown("分组框_注册"));
  EXPECT_FALSE(window->IsShown("编辑框1"));

  struct Field {
    const char* name;
    const char* text;
  };
  struct Case {
    std::vector<Field> fields;
    const char* message;
  };
  // The cases build on each other, because the fields keep their text from one click to the next.
  // Each one repairs the fault before it and brings the next: the second sets a good account but a
  // 5-character password, the third a good password but a different repetition. Changing the order
  // would change the expected messages.
  const std::vector<Case> cases = {
      {{{"编辑框3", "abc"}}, "× 帐号长度不够6位"},
      {{{"编辑框3", "newuser01"}, {"编辑框_密码2", "12345"}}, "× 密码长度不够6位"},
      {{{"编辑框_密码2", "123456"}, {"编辑框_密码3", "123457"}}, "× 两次密码不一致"},
      {{{"编辑框_密码3", "123456"}, {"编辑框7", "a@b.cn"}}, "× 邮箱格式不正确"},
      {{{"编辑框7", "a@b.cnxy"}, {"编辑框6", "1234567"}}, "× QQ不正确"},
      {{{"编辑框6", "12345678"}, {"编辑框8", "2380000000"}}, "× 手机号不正确"},
  };
  for (const Case& c : cases) {
    for (const Field& field : c.fields) window->SetText(field.name, field.text);
    Click(*window, "按钮4");
    EXPECT_EQ(window->Text("标签11"), c.message);
  }

  // An ordinary user's Alipay text is typed into the hidden box but never sent.
  window->SetText("编辑框8", "13800001111");
  window->SetText("编辑框1", "hidden-pay");
  // Empties the log, so that its last entry can only come from the registration below.
  simulator_->ClearLog();
  Click(*window, "按钮4");
  EXPECT_EQ(window->Text("标签11"), "√ 注册成功");
  auto log = simulator_->Log();
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().target.find("SetNewUid"), std::string::npos);
  EXPECT_EQ(log.back().target.find("Alipay"), std::string::npos);
  EXPECT_TRUE(window->IsShown("分组框_注册")) << "the window stays on the registration panel";

  Click(*window, "单选框2");
  EXPECT_TRUE(window->IsShown("编辑框1"));
  EXPECT_TRUE(window->IsShown("标签10"));
  // newuser01 has been registered by now, so a new name is needed for the Alipay text to be the
  // thing refused.
  window->SetText("编辑框3", "newuser02");
  window->SetText("编辑框1", "pay");
  Click(*window, "按钮4");
  EXPECT_EQ(window->Text("标签11"), "× 支付宝不正确");
  EXPECT_TRUE(test::SaveWindowScreenshot(window->Handle(), L"login_registration_panel"));

  window->SetText("编辑框3", "tester");  // taken
  window->SetText("编辑框1", "pay@example.cn");
  Click(*window, "按钮4");
  std::string refused = window->Text("标签11");
  // The wording belongs to the platform, so only the prefix and some text after it are checked.
  EXPECT_EQ(refused.rfind("× ", 0), 0u) << refused;
  EXPECT_GT(refused.size(), std::string("× ").size());

  Click(*window, "单选框1");
  EXPECT_FALSE(window->IsShown("编辑框1"));
  Click(*window, "按钮2");
  EXPECT_TRUE(window->IsShown("分组框_登录"));
}

TEST_F(LoginWindowTest, NetworkFailureAtStartReportsAndEndsTheProgram) {
  // Makes the version request at start fail by closing the connection. Without that answer the
  // window must report the error and end the program, not go on to the login.
  simulator_->SetFault("close", 100, "GetOnVersion");
  auto window = Open();
  simulator_->ClearFaults();
  EXPECT_EQ(errorText_, "当前网络存在异常!请稍候再次尝试");
  EXPECT_EQ(errorTitle_, "网络异常");
  EXPECT_EQ(programEnds_, 1);
  EXPECT_EQ(mainWindowsOpened_, 0);
}

TEST_F(LoginWindowTest, ABadByteInTheVersionAnswerDoesNotEndTheProgram) {
  ASSERT_TRUE(simulator_->SetAnswerBody("GetOnVersion", std::string("{\"Return\":\"True\",\"Version\":\"") +
                                                            kClientVersion +
                                                            "\",\"Address\":\"\",\"Note\":\"\xFF\xC3\"}"));
  auto window = Open();
  EXPECT_EQ(programEnds_, 0);
  EXPECT_EQ(errorText_, "");
  EXPECT_EQ(updateWindowsOpened_, 0);
  EXPECT_TRUE(window->IsAlive());
  EXPECT_EQ(simulator_->Log().size(), 1u) << "read at the first attempt";
}

TEST_F(LoginWindowTest, OnlyASignedNewerVersionWithAnAddressHandsOverToTheUpdateWindow) {
  const std::string address = origin_ + "/files/NorvakClient.exe";
  const std::string sha256(64, 'a');
  // The control query of an announcement of `version` for `sha256`, signed
  // by the test key unless the rest says otherwise.
  auto announce = [&](const std::string& version, const std::string& rest = "") {
    return "/__sim/version?Version=" + test::EncodeQueryValue(version) + "&Address=" + test::EncodeQueryValue(address) +
           "&Sha256=" + sha256 + rest;
  };
  auto signatureOf = [&](const std::string& version) {
    auto answer = simulator_->Get(announce(version)).second;
    const std::string key = "\"Signature\":\"";
    std::size_t at = answer.find(key);
    return at == std::string::npos ? std::string() : answer.substr(at + key.size(), 128);
  };
  const std::string current = kClientVersion;
  const std::string newer = test::NextVersion(current);
  std::string garbled = signatureOf(newer);
  ASSERT_EQ(garbled.size(), 128u);
  garbled[40] = garbled[40] == '0' ? '1' : '0';
  const std::string ofAnotherVersion = signatureOf(test::NextVersion(newer));

  struct Case {
    const char* what;
    std::string query;
    bool shippedKey = false;  // the program's own check, which knows only the release key
  } cases[] = {
      {"no address", "/__sim/version?Version=" + newer + "&Address=&Sha256=" + sha256},
      // An older or the same version is no update, whoever signs it.
      {"older", announce(test::OlderVersion(current))},
      {"same", announce(current)},
      {"same, longer", announce(current + ".0")},
      {"much older", announce("1.99")},
      {"not a dotted number", announce(newer + "-beta")},
      // It would become part of a file name.
      {"not a plain version text", announce("..\\" + newer)},
      {"unsigned", announce(newer, "&Signature=")},
      {"signed by a key nobody trusts", announce(newer, "&Signer=untrusted")},
      {"signature of another version", announce(newer, "&Signature=" + ofAnotherVersion)},
      {"signature with a digit changed", announce(newer, "&Signature=" + garbled)},
      {"test key, shipped client", announce(newer), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(simulator_->Get(c.query).first);
    LoginServices services = Services();
    if (c.shippedKey) {
      services.isSignedUpdate = [](const ReleaseClaim& claim) {
        return IsSignedNewerRelease(claim, kClientVersion, kReleasePublicKey);
      };
    }
    test::DiscardQuit();
    LoginWindow goesOn(std::move(services));
    ASSERT_TRUE(goesOn.Open());
    test::PumpMessagesFor(50);
    EXPECT_EQ(updateWindowsOpened_, 0);
    EXPECT_TRUE(goesOn.IsAlive()) << "the login window goes on as for the current version";
    EXPECT_TRUE(IsWindowVisible(goesOn.Handle()));
    EXPECT_EQ(programEnds_, 0);
    EXPECT_TRUE(state_.downloadAddresses.empty());
    goesOn.Destroy();
  }

  ASSERT_TRUE(simulator_->Get(announce(newer)).first);
  auto window = Open();
  EXPECT_EQ(updateWindowsOpened_, 1);
  EXPECT_FALSE(window->IsAlive());
  EXPECT_EQ(state_.latestVersion, newer);
  ASSERT_EQ(state_.downloadAddresses.size(), 1u);
  EXPECT_EQ(state_.downloadAddresses[0], address);
  EXPECT_EQ(state_.latestSha256, sha256);
  EXPECT_EQ(state_.latestSignature.size(), 128u) << "the signed statement travels with the version";
}

TEST_F(LoginWindowTest, EnterInThePasswordBoxLogsIn) {
  auto window = Open();
  window->SetText("编辑框_帐号", "tester");
  window->SetText("编辑框_密码", "secret1");
  HWND password = window->Control("编辑框_密码");
  // The key press is meant for the focused control, so the password box gets the focus first.
  SetFocus(password);
  // What the program's message loop does with the key press.
  MSG enter{password, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  // IsDialogMessageW turns Enter into a command for the default button. Sending WM_KEYDOWN to the
  // box directly would skip this step and prove nothing about the real loop.
  EXPECT_TRUE(IsDialogMessageW(window->Handle(), &enter));
  EXPECT_EQ(mainWindowsOpened_, 1);
}

TEST_F(LoginWindowTest, AHeldCallKeepsItsButtonDisabledAndASecondClickAsksNothing) {
  auto window = Open();
  struct Field {
    const char* name;
    const char* text;
  };
  struct Case {
    const char* panel;  // the switch that shows the button's panel
    const char* button;
    const char* endpoint;
    std::vector<Field> fields;
  };
  // Registration first: the login closes the window.
  const Case cases[] = {
      {"按钮3", "按钮4", "SetNewUid",
       {{"编辑框3", "newuser09"}, {"编辑框_密码2", "123456"}, {"编辑框_密码3", "123456"}, {"编辑框7", "a@b.cnxy"},
        {"编辑框6", "12345678"}, {"编辑框8", "13800001111"}}},
      {"按钮2", "按钮1", "GetMyinfo", {{"编辑框_帐号", "tester"}, {"编辑框_密码", "secret1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Click(*window, c.panel);
    for (const Field& field : c.fields) window->SetText(field.name, field.text);
    HWND button = window->Control(c.button);
    ASSERT_TRUE(simulator_->ClearLog());
    // Delays the answer by 1500 ms, which leaves time for the second clicks while the first
    // request is still open.
    ASSERT_TRUE(simulator_->SetFault("delay", 1, c.endpoint, 1500));
    bool disabled = false;
    {
      // Has to exist before the click, since Click does not return until the held call is over.
      // The lambda runs in between and only records the button's state, which is checked
      // afterwards.
      test::DuringHeldCall held(c.endpoint, [&] {
        disabled = !IsWindowEnabled(button);
        // The button's notification, a user's click, and Enter.
        SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        SendMessageW(button, BM_CLICK, 0, 0);
        SendMessageW(window->Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      });
      Click(*window, c.button);
      EXPECT_TRUE(held.Ran());
    }
    EXPECT_TRUE(disabled);
    EXPECT_EQ(RequestsTo(c.endpoint), 1) << "one request for one click";
  }
  EXPECT_EQ(mainWindowsOpened_, 1);
  EXPECT_FALSE(window->IsAlive());
}

TEST_F(LoginWindowTest, ClosingTheWindowDuringAHeldLoginOpensNothing) {
  auto window = Open();
  window->SetText("编辑框_帐号", "tester");
  window->SetText("编辑框_密码", "secret1");
  // The delay is longer than the 15 seconds allowed below, so a window that waited for the answer
  // would fail the time check.
  ASSERT_TRUE(simulator_->SetFault("delay", 1, "GetMyinfo", 20000));
  const DWORD start = GetTickCount();
  {
    // Posted and not sent, so the close is picked up by the message loop that runs while the login
    // call is waiting, as with a user's click on the close button.
    test::DuringHeldCall held("GetMyinfo", [&] { PostMessageW(window->Handle(), WM_CLOSE, 0, 0); });
    Click(*window, "按钮1");
    EXPECT_TRUE(held.Ran());
  }
  // The unsigned difference stays right even if the tick counter wraps around between the two
  // readings.
  EXPECT_LT(GetTickCount() - start, 15000u) << "the held answer was waited for";
  EXPECT_EQ(RequestsTo("GetMyinfo"), 1) << "nothing is asked once the window is closed";
  EXPECT_FALSE(window->IsAlive());
  EXPECT_EQ(mainWindowsOpened_, 0);
  // An abandoned login must not leave an account in the shared state, where it would look like a
  // successful one.
  EXPECT_EQ(state_.currentAccount, "");
}

TEST_F(LoginWindowTest, TheLinkOpensTheWebSite) {
  state_.webSiteAddress = "http://www.norvak.example";
  auto window = Open();
  HWND link = window->Control("透明标签3");
  // The link is driven by mouse messages instead of BM_CLICK: button down and up at the same point
  // inside it make one click, which must open exactly one address.
  SendMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ASSERT_EQ(openedUrls_.size(), 1u);
  EXPECT_EQ(openedUrls_[0], "http://www.norvak.example");
}

}  // namespace
}  // namespace norvak
