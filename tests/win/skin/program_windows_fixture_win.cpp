#include "program_windows_fixture_win.h"

#include "api/api_context_win.h"
#include "app/caption_pictures_win.h"
#include "app/client_version.h"
#include "common/test_versions.h"
#include "skin/apply_window_skin_win.h"
#include "support/screenshot_win.h"
#include "support/simulator_control_win.h"
#include "support/test_paths_win.h"

namespace norvak::test {

namespace {

// The veils the program's windows give.

std::wstring SettingsPath(const std::wstring& name) { return ArtifactsFolder(L"skin") + L"/" + name; }

}  // namespace

// The veil is captured by value, so the function stays usable after this call has returned. The
// picture is fetched anew each time a window is skinned.
std::function<void(HWND)> ProgramWindowsTest::Skinner(int veil) {
  return [veil](HWND window) { ApplyWindowSkin(window, BackgroundPicture(), veil); };
}

void ProgramWindowsTest::SetUp() {
  // The base has to go first, since it creates the engine that is given its picture source next.
  SkinTest::SetUp();
  engine_->SetCaptionPictureSource(&ProgramCaptionPictures);
  origin_ = SimulatorOrigin();
  ASSERT_FALSE(origin_.empty()) << "run through ctest: the simulator origin is missing";
  SimulatorControl(origin_).Reset();
}

std::unique_ptr<LoginWindow> ProgramWindowsTest::OpenLogin(const std::wstring& settingsName) {
  LoginServices services;
  services.api = MakeWinApiContext(origin_);
  services.settings = SettingsFile(SettingsPath(settingsName));
  services.cipher = &cipher_;
  services.keys = keys_;
  services.state = &state_;
  services.openMainWindow = [] {};
  services.openUpdateWindow = [] {};
  services.showNetworkError = [](std::string_view, std::string_view) {};
  services.endProgram = [] {};
  services.applySkin = Skinner(kLoginVeilOpacity);
  services.skinAddedPanel = [](HWND panel) { SkinAddedPanel(panel, kLoginVeilOpacity); };
  auto window = std::make_unique<LoginWindow>(std::move(services));
  EXPECT_TRUE(window->Open());
  PumpMessagesFor(100);
  return window;
}

std::unique_ptr<MainWindow> ProgramWindowsTest::OpenMain(const std::wstring& settingsName) {
  WorkspaceServices services;
  services.apiOrigin = origin_;
  services.account = "tester";
  services.password = "secret1";
  services.settings = SettingsFile(SettingsPath(settingsName));
  services.endProgram = [] {};
  services.applySkin = Skinner(kMainVeilOpacity);
  auto window = std::make_unique<MainWindow>(std::move(services));
  EXPECT_TRUE(window->Open());
  // The projects arrive while messages are pumped, so this waits for the first combo box entry,
  // for up to 10 seconds.
  EXPECT_TRUE(PumpUntil([&] { return window->ItemCount("组合框1") > 0; }, 10000)) << "no projects";
  PumpMessagesFor(100);
  return window;
}

std::unique_ptr<UpdateWindow> ProgramWindowsTest::OpenUpdate() {
  state_.latestVersion = NextVersion(kClientVersion);
  state_.downloadAddresses = {origin_ + "/files/never.exe"};
  UpdateServices services;
  services.download = [](const std::string&, const std::wstring&, int, DownloadCallback) { return true; };
  services.openVerified = [](const std::wstring&, const ReleaseClaim&) { return FileHandle(); };
  services.startProgram = [](const std::wstring&) { return false; };
  services.startSelfDelete = [](const std::wstring&) { return false; };
  services.showMessage = [](HWND, std::string_view, UINT) {};
  services.endProgram = [] {};
  services.applySkin = Skinner(kUpdateVeilOpacity);
  services.programPath = ArtifactsFolder(L"skin") + L"\\NorvakClient.exe";
  auto window = std::make_unique<UpdateWindow>(state_, std::move(services));
  EXPECT_TRUE(window->Open());
  PumpMessagesFor(100);
  return window;
}

}  // namespace norvak::test
