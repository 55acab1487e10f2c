#include "app/application_win.h"

#include <float.h>
#include <shellapi.h>

#include <cstdlib>

#include "account/user_data_folder_win.h"
#include "api/api_context_win.h"
#include "api/api_origin.h"
#include "app/client_version.h"
#include "app/caption_pictures_win.h"
#include "app/installed_version_win.h"
#include "app/resource_bytes_win.h"
#include "diagnostics/open_folder_win.h"
#include "resources/resource_ids.h"
#include "skin/apply_window_skin_win.h"
#include "ui/com_apartment_win.h"
#include "ui/message_box_win.h"
#include "ui/window_dpi_win.h"
#include "update/program_replacement_win.h"
#include "web/wide_text_win.h"
#include "workspace/sound_player_win.h"
#include "workspace/take_request.h"

namespace norvak {

namespace {

void OpenWebSite(const std::string& url) {
  ShellExecuteW(nullptr, nullptr, ToWideText(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

int RunClientProgram(const ReleasePublicKey& releaseKey) {
  int count = 0;
  LPWSTR* wideArguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wideArguments && i < count; ++i) arguments.push_back(FromWideText(wideArguments[i], CP_UTF8));
  LocalFree(wideArguments);
  ComApartment apartment;
  return Application::Instance().Run(arguments, releaseKey);
}

Application& Application::Instance() {
  static Application application;
  return application;
}

int Application::Run(const std::vector<std::string>& arguments, const ReleasePublicKey& releaseKey) {
  releaseKey_ = releaseKey;
  options_ = ParseCommandLine(arguments, TestCrashAllowed());
  if (!options_.error.empty()) {
    ShowMessageBox(nullptr, options_.error, "NorvakClient", MB_ICONERROR | MB_OK);
    return 2;
  }
  if (!StartDiagnostics()) return 2;
  if (!options_.apiOrigin.empty()) SetApiOrigin(options_.apiOrigin);
  state_.webSiteAddress = options_.webSite.empty() ? kDefaultWebSite : options_.webSite;

  // Cheap, and before any window: the installed entry names what runs.
  FollowInstalledVersion(RunningProgramPath(), kClientVersion);

  _fpreset();
  credentialSettings_ = DefaultCredentialSettings();
  cipher_ = std::make_unique<CredentialCipher>(credentialSettings_.deriveKeyStart);
  state_.downloadAddresses.clear();
  // Whichever way the process leaves through the runtime, shutdown runs once.
  std::atexit([] { Instance().RunShutdownOnce(); });
  gdiplus_ = std::make_unique<GdiplusSession>();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  icon_ = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource129));
  if (!icon_) icon_ = LoadIconW(instance, L"DEFAULT_ICON");
  // Each window takes the caption pictures for its own DPI from the source;
  // the set given first is the main monitor's.
  skin_ = std::make_unique<SkinEngine>(icon_, ProgramCaptionPictures(WindowDpi(nullptr)));
  skin_->SetCaptionPictureSource(&ProgramCaptionPictures);
  // The background is decoded, and stretched to the login window's size, on
  // another thread while the login window is made. That thread first loads
  // the image codecs; the window class is registered before, so that its
  // icon and cursor need not wait for the loader.
  FormWindow::RegisterClassOnce();
  skin_->PrefetchPicture(ResourceBytes(IDR_BACKGROUND_JPEG), LoginWindow::PlannedClientSize());

  loginWindow_ = std::make_unique<LoginWindow>(MakeLoginServices());
  loginWindow_->Open();
  int exitCode = RunMessageLoop();
  RunShutdownOnce();
  return exitCode;
}

LoginServices Application::MakeLoginServices() {
  LoginServices services;
  services.api = MakeWinApiContext();
  services.settings = SettingsPath();
  services.cipher = cipher_.get();
  services.keys = credentialSettings_;
  services.state = &state_;
  services.openMainWindow = [this] { OpenMainWindow(); };
  services.openUpdateWindow = [this] { OpenUpdateWindow(); };
  services.isSignedUpdate = [this](const ReleaseClaim& claim) {
    return IsSignedNewerRelease(claim, kClientVersion, releaseKey_);
  };
  services.openWebSite = OpenWebSite;
  services.showNetworkError = [](std::string_view text, std::string_view title) {
    ShowMessageBox(nullptr, text, title, MB_ICONERROR | MB_OK);
  };
  services.endProgram = [this] { EndProgram(0); };
  services.applySkin = [](HWND window) {
    ApplyWindowSkin(window, ResourceBytes(IDR_BACKGROUND_JPEG), kLoginVeilOpacity);
  };
  services.skinAddedPanel = [](HWND panel) { SkinAddedPanel(panel, kLoginVeilOpacity); };
  return services;
}

void Application::OpenMainWindow() {
  WorkspaceServices services;
  services.apiOrigin = ApiOrigin();
  services.account = state_.currentAccount;
  services.password = state_.currentPassword;
  services.settings = SettingsPath();
  services.webSiteAddress = state_.webSiteAddress;
  services.sound = std::make_shared<WinSoundPlayer>();
  auto wav = ResourceBytes(IDR_NOTIFY_WAV);
  services.notificationSound.assign(wav.begin(), wav.end());
  services.openWebSite = OpenWebSite;
  services.endProgram = [this] { EndProgram(0); };
  services.applySkin = [](HWND window) {
    ApplyWindowSkin(window, ResourceBytes(IDR_BACKGROUND_JPEG), kMainVeilOpacity);
  };
  services.icon = icon_;
  // Numbers and codes stay on this machine; the folder named on the command
  // line holds both forms.
  services.journalFolder = DataFolder();
  services.legacyJournalFolder = options_.dataFolder.empty() ? UserDataFolder() : ToWideText(options_.dataFolder);
  services.historyFolder = services.journalFolder;
  services.historyDays = static_cast<int>(WholeNumberOf(services.settings.Read(kHistoryDaysKey)));
  services.logFolder = log_ ? log_->Folder() : std::wstring();
  services.openFolder = OpenFolderInShell;
  if (mainWindow_) retired_.push_back(std::move(mainWindow_));
  mainWindow_ = std::make_unique<MainWindow>(std::move(services));
  mainWindow_->Open();
}

SettingsFile Application::SettingsPath() const {
  return options_.settingsFile.empty() ? SettingsFile::Default() : SettingsFile(ToWideText(options_.settingsFile));
}

void Application::OpenUpdateWindow() {
  UpdateServices services = DefaultUpdateServices(releaseKey_);
  services.endProgram = [this] { EndProgram(0); };
  services.applySkin = [](HWND window) {
    ApplyWindowSkin(window, ResourceBytes(IDR_BACKGROUND_JPEG), kUpdateVeilOpacity);
  };
  if (updateWindow_) retired_.push_back(std::move(updateWindow_));
  updateWindow_ = std::make_unique<UpdateWindow>(state_, std::move(services));
  updateWindow_->Open();
}

int Application::RunMessageLoop() {
  MSG message;
  // GetMessageW gives 0 for WM_QUIT and -1 for an error; "> 0" ends the loop for both.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab and Enter move between and press controls, as in a dialog.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    // A message handled here has already been dispatched, so sending it on would process it twice.
    // Thread messages have no window and skip this test.
    if (root && IsDialogMessageW(root, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

void Application::RunShutdownOnce() {
  if (shutDown_) return;
  shutDown_ = true;
  cipher_.reset();
  state_.latestVersion.clear();
  state_.downloadAddresses.clear();
  state_.currentAccount.clear();
  state_.currentPassword.clear();
  // A handler may end the process with the main window open: its
  // notification-area icon must not stay behind.
  if (mainWindow_) mainWindow_->Destroy();
  // Windows still alive keep their own procedures once the engine is gone.
  skin_.reset();
  gdiplus_.reset();
  StopDiagnostics();
}

// ExitProcess does not return or unwind the callers, so Run never gets to its own shutdown call;
// it has to happen here first.
void Application::EndProgram(int exitCode) {
  RunShutdownOnce();
  ExitProcess(static_cast<UINT>(exitCode));
}

}  // namespace norvak
