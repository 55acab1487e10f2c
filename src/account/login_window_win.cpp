#include "account/login_window_win.h"

#include "account/account_checks.h"
#include "account/login_layout.h"
#include "api/account_endpoints.h"
#include "app/client_version.h"
#include "update/update_target.h"
#include "web/text_codec.h"

namespace norvak {

std::string LoginCaption() {
  return std::string("Norvak平台——客户端") + std::string(16, ' ') + "V" + kClientVersion;
}

bool LoginWindow::Open() {
  if (!Create(LoginCaption(), kLoginWindowX, kLoginWindowY, kLoginWindowWidth, kLoginWindowHeight,
              LoginLayout())) {
    return false;
  }
  if (!IsAlive()) return true;
  // The window is on the screen while the platform is asked for the version:
  // its first paint does not wait for the network. Nothing in it acts until
  // the answer has come.
  Show();
  checkingVersion_ = true;
  const bool goesOn = CheckVersion();
  checkingVersion_ = false;
  if (!goesOn || !IsAlive()) return true;
  RestoreRememberedSettings();
  if (ShouldLogInAutomatically(Utf8ToGbk(Text("编辑框_帐号")), Utf8ToGbk(Text("编辑框_密码")),
                               IsChecked("选择框2"))) {
    LogIn();
  }
  return true;
}

SIZE LoginWindow::PlannedClientSize() {
  const RECT bounds = PlanFormPlacement(kLoginWindowX, kLoginWindowY, kLoginWindowWidth, kLoginWindowHeight).bounds;
  return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void LoginWindow::OnCreated() {
  DescribeForReaders(LoginReaderNames());
  WireHandlers();
  SetCaption(LoginCaption());
  // The panel switches and the login panel lie above the registration panel
  // and the web link that share their area. The order from the top is also
  // the order of Tab and of a screen reader: the link, the two switches, the panel.
  BringToTop("分组框_登录");
  BringToTop("按钮3");
  BringToTop("按钮2");
  BringToTop("透明标签3");
  if (services_.applySkin) services_.applySkin(Handle());
}

void LoginWindow::OnPanelMade(HWND panel) {
  if (services_.skinAddedPanel) services_.skinAddedPanel(panel);
}

void LoginWindow::WireHandlers() {
  SetDefaultButton("按钮1");
  OnClick("按钮1", [this] { LogIn(); });
  OnClick("按钮2", [this] { ShowLoginPanel(true); });
  OnClick("按钮3", [this] { ShowLoginPanel(false); });
  OnClick("按钮4", [this] { Register(); });
  OnTextChanged("编辑框_帐号", [this] {
    services_.settings.Write(kAccountKey, Encoded("编辑框_帐号", services_.keys.accountKeyText));
  });
  // Stores the password at each change, whatever the state of the remember box; LogIn blanks it
  // after an accepted login if the box is clear.
  OnTextChanged("编辑框_密码", [this] {
    services_.settings.Write(kPasswordKey, Encoded("编辑框_密码", services_.keys.passwordKeyText));
  });
  OnClick("选择框1", [this] {
    // Forgetting the password also stops automatic login, in the window only.
    if (!IsChecked("选择框1")) SetChecked("选择框2", false);
    services_.settings.Write(kRememberPasswordKey, IsChecked("选择框1") ? kYes : kNo);
  });
  OnClick("选择框2", [this] { services_.settings.Write(kAutoLoginKey, IsChecked("选择框2") ? kYes : kNo); });
  OnClick("单选框1", [this] { UpdateAlipayRow(!IsChecked("单选框1")); });
  OnClick("单选框2", [this] { UpdateAlipayRow(IsChecked("单选框2")); });
  OnLeftButtonUp("透明标签3", [this] {
    if (services_.openWebSite && services_.state) services_.openWebSite(services_.state->webSiteAddress);
  });
}

// True lets the start sequence go on. False means this window has no further part to play: either
// the call failed and the program was asked to end, or the update window has taken over.
bool LoginWindow::CheckVersion() {
  VersionAnswer answer;
  if (!GetOnVersion(services_.api, answer)) {
    // A failing proxy or a busy platform is named; anything else is the network.
    std::string problem = LinkProblemText(services_.api.lastLink);
    if (problem.empty()) problem = "当前网络存在异常!请稍候再次尝试";
    if (services_.showNetworkError) services_.showNetworkError(problem, "网络异常");
    if (services_.endProgram) services_.endProgram();
    return false;
  }
  // The version becomes part of a file name: only a plain version text counts
  // as an announcement. Whoever answers the call could announce anything, and
  // the update window cannot be left: only a newer version that the release
  // key signed opens it; anything else is no update and the login goes on.
  const ReleaseClaim claim{answer.version, answer.sha256, answer.signature};
  if (IsPlainVersionText(answer.version) && !answer.address.empty() && services_.isSignedUpdate &&
      services_.isSignedUpdate(claim)) {
    // The release data is put into the state before openUpdateWindow runs, so it is there for
    // whatever that callback opens.
    services_.state->latestVersion = answer.version;
    services_.state->downloadAddresses.push_back(answer.address);
    services_.state->latestSha256 = answer.sha256;
    services_.state->latestSignature = answer.signature;
    if (services_.openUpdateWindow) services_.openUpdateWindow();
    Destroy();
    return false;
  }
  return true;
}

void LoginWindow::RestoreRememberedSettings() {
  std::string remember = services_.settings.Read(kRememberPasswordKey);
  // An empty value, as from a missing key, leaves the box as the layout set it.
  if (!remember.empty()) SetChecked("选择框1", remember == kYes);
  std::string automatic = services_.settings.Read(kAutoLoginKey);
  if (!automatic.empty()) SetChecked("选择框2", automatic == kYes);
  // Read both before restoring either: restoring a box writes its key back.
  std::string account = services_.settings.Read(kAccountKey);
  std::string password = services_.settings.Read(kPasswordKey);
  SetText("编辑框_帐号", Decoded(account, services_.keys.accountKeyText));
  SetText("编辑框_密码", Decoded(password, services_.keys.passwordKeyText));
}

void LoginWindow::LogIn() {
  if (checkingVersion_) return;
  BusyScope busy(*this, "按钮1");
  if (!busy) return;
  std::string account = Text("编辑框_帐号");
  std::string password = Text("编辑框_密码");
  std::string problem = LoginProblem(Utf8ToGbk(account), Utf8ToGbk(password));
  if (!problem.empty()) {
    SetText("标签9", problem);
    return;
  }
  MyinfoAnswer answer;
  bool accepted = GetMyinfo(services_.api, ApiAccount{account, password}, answer);
  // The window may have been closed while the call ran.
  if (!IsAlive()) return;
  if (!accepted) {
    SetText("标签9", "× " + answer.info);
    return;
  }
  if (!IsChecked("选择框1")) services_.settings.Write(kPasswordKey, "");
  services_.state->currentAccount = account;
  services_.state->currentPassword = password;
  if (services_.openMainWindow) services_.openMainWindow();
  Destroy();
}

void LoginWindow::Register() {
  if (checkingVersion_) return;
  BusyScope busy(*this, "按钮4");
  if (!busy) return;
  RegistrationForm form;
  form.account = Text("编辑框3");
  form.password = Text("编辑框_密码2");
  form.passwordAgain = Text("编辑框_密码3");
  form.qq = Text("编辑框6");
  form.email = Text("编辑框7");
  form.phone = Text("编辑框8");
  form.alipay = Text("编辑框1");
  form.developer = IsChecked("单选框2");

  RegistrationForm gbkForm = form;
  for (std::string* text : {&gbkForm.account, &gbkForm.password, &gbkForm.passwordAgain, &gbkForm.qq,
                            &gbkForm.email, &gbkForm.phone, &gbkForm.alipay}) {
    *text = Utf8ToGbk(*text);
  }
  std::string problem = RegistrationProblem(gbkForm);
  if (!problem.empty()) {
    SetText("标签11", problem);
    return;
  }
  Registration registration;
  registration.type = form.developer ? "2" : "1";
  registration.mailbox = form.email;
  registration.phone = form.phone;
  registration.qq = form.qq;
  if (form.developer) registration.alipay = form.alipay;
  RegistrationAnswer answer;
  bool registered = SetNewUid(services_.api, ApiAccount{form.account, form.password}, registration, answer);
  if (!IsAlive()) return;
  if (registered) {
    SetText("标签11", "√ 注册成功");
  } else {
    SetText("标签11", "× " + answer.info);
  }
}

void LoginWindow::ShowLoginPanel(bool login) {
  SetShown("分组框_登录", login);
  SetShown("分组框_注册", !login);
  // The default button follows the visible panel, so Enter does not act on the hidden one.
  SetDefaultButton(login ? "按钮1" : "按钮4");
}

void LoginWindow::UpdateAlipayRow(bool developer) {
  SetShown("标签10", developer);
  SetShown("编辑框1", developer);
}

// Takes the name of a control, not its text. The key text is converted to GBK here and in Decoded
// alike; a difference between the two would derive another key and make stored values unreadable.
std::string LoginWindow::Encoded(std::string_view name, std::string_view keyText) const {
  return EncodeCredential(*services_.cipher, Utf8ToGbk(Text(name)), Utf8ToGbk(keyText));
}

// Takes the stored hex itself. A missing value is empty and so gives an empty field; the change to
// UTF-8 comes last, after the padding is cut off.
std::string LoginWindow::Decoded(std::string_view stored, std::string_view keyText) const {
  return GbkToUtf8(DecodeCredential(*services_.cipher, stored, Utf8ToGbk(keyText)));
}

}  // namespace norvak
