// The update window driven through its real window, with the downloader, the
// checks and the process starts real or recorded as each test needs.
#include "update/update_window_win.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "account/login_window_win.h"
#include "api/account_endpoints.h"
#include "api/api_context_win.h"
#include "app/client_version.h"
#include "common/test_versions.h"
#include "diagnostics/client_log.h"
#include "support/accessible_walk_win.h"
#include "support/screenshot_win.h"
#include "support/simulator_control_win.h"
#include "support/test_paths_win.h"
#include "ui/com_apartment_win.h"
#include "update/file_trust_win.h"
#include "update/program_replacement_win.h"
#include "update/release_key.h"
#include "update/test_release_key.h"
#include "web/wide_text_win.h"

namespace norvak {
namespace {

// The announced version: one past the client's own, whatever that is.
const std::string kNext = test::NextVersion(kClientVersion);
// Namespace-scope objects are initialised in the order they are declared, so kNext, this line and
// kVersionedName must keep their order; moved up, one of them would read a string not yet built.
const std::wstring kNextWide = ToWideText(kNext);
// Where the installed program's download waits, beside it.
const std::wstring kDownloadName = L"NorvakClient.exe.new";
// A program started under another name than the installed one saves the new
// version under a name of its own.
const std::wstring kOtherProgramName = L"Norvak平台_客户端.exe";
// The version goes in front of the whole old file name, with no separator: for "1.2.3" the new
// program would be "1.2.3" followed directly by the name above.
const std::wstring kVersionedName = kNextWide + L"Norvak平台_客户端.exe";

// True for a folder as well as a file. Any failure to read the attributes counts as absence, not
// just a missing file.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Gives bare names without their path, sorted, so that a test can compare the whole folder with a
// literal list. A folder that cannot be searched gives the same empty list as an empty one.
std::vector<std::wstring> FilesIn(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // The pattern also finds "." and ".."; both carry the directory flag, so this test drops them
    // along with real subfolders.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.emplace_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

// Sorts its own copy by the same comparison as FilesIn. Expected lists need it because the place
// of a name that starts with a version depends on that version.
std::vector<std::wstring> Sorted(std::vector<std::wstring> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// Replaces whatever the file held before. The ASSERT works here because the function returns void,
// but it leaves this helper alone: the calling test runs on with the failure recorded.
void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Reads at most 255 characters, so a longer title comes back cut. A window without text, or a
// failed call, gives an empty string.
std::wstring WindowText(HWND window) {
  wchar_t text[256] = {};
  int length = GetWindowTextW(window, text, 256);
  return std::wstring(text, static_cast<std::size_t>(length));
}

class UpdateWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(simulator_.Origin().empty()) << "run through ctest: the simulator origin is missing";
    simulator_.Reset();
    // A folder name with a space, "%" and Chinese: the script must quote it.
    folder_ = test::ArtifactsFolder(L"update-window") + L"\\" +
              ToWideText(testing::UnitTest::GetInstance()->current_test_info()->name());
    // CreateDirectoryW makes one level at a time, so the folder named after the test must exist
    // before the one inside it. On a repeated run both calls fail because the folders are there,
    // which does no harm.
    CreateDirectoryW(folder_.c_str(), nullptr);
    folder_ += L"\\旧版 100%";
    CreateDirectoryW(folder_.c_str(), nullptr);
    // TearDown leaves the files in place, and a later run of the same test uses the same folder,
    // so it is emptied here. This must come before UseProgramName, whose file would otherwise be
    // deleted too.
    for (const std::wstring& name : FilesIn(folder_)) DeleteFileW((folder_ + L"\\" + name).c_str());
    UseProgramName(L"NorvakClient.exe");
    state_.latestVersion = kNext;
    state_.webSiteAddress = "http://www.norvak.example/download";
  }

  // Makes the folder hold one old program under the given name. SetUp has already written
  // NorvakClient.exe, so a test that picks another name needs the earlier file gone, or its folder
  // listing would show both. The content "old program" is what a later test hashes to see that the
  // old file came back.
  void UseProgramName(const std::wstring& name) {
    if (!oldProgram_.empty()) DeleteFileW(oldProgram_.c_str());
    oldProgram_ = folder_ + L"\\" + name;
    WriteFileBytes(oldProgram_, "old program");
  }

  void TearDown() override {
    // The recorded services write into members declared after window_, which would be destroyed
    // before it. Resetting the window here, while the whole fixture is alive, keeps a late
    // callback from reaching a dead member; the pumping then lets messages still queued run out.
    window_.reset();
    test::PumpMessagesFor(50);
  }

  // Real downloader and checks (with the test key in place of the release
  // key); process starts and boxes recorded.
  UpdateServices Services() {
    // With the test key, signatures made by the simulator pass the real check, so the tests can
    // exercise acceptance as well as refusal.
    UpdateServices services = DefaultUpdateServices(test::kTestReleaseKey);
    services.showMessage = [this](HWND, std::string_view text, UINT flags) {
      messages_.emplace_back(text);
      // Compares two truths: the text of a failed attempt must come without the error icon, and
      // any other text must come with it.
      EXPECT_EQ(text != kAttemptFailedText, (flags & MB_ICONERROR) != 0) << "only a final message is an error";
    };
    services.ask = [this](HWND, std::string_view text) {
      questions_.emplace_back(text);
      return answerYes_;
    };
    services.openWebSite = [this](const std::string& url) { openedSites_.push_back(url); };
    // Counts instead of ending the process. Tests wait for this count to leave zero as the sign
    // that the window has finished its work.
    services.endProgram = [this] { ++programEnds_; };
    // Reports success without starting anything, so the window carries on as if the new program
    // ran. Tests that need a real or a failing start put their own function here.
    services.startProgram = [this](const std::wstring& program) {
      startedPrograms_.push_back(program);
      return true;
    };
    services.startSelfDelete = [this](const std::wstring&) {
      ++scriptsStarted_;
      return true;
    };
    services.programPath = oldProgram_;
    services.timings = {50, 50, 50};
    return services;
  }

  // The window receives state_ when it is constructed, so a test sets the version, addresses, hash
  // and signature before calling this.
  void Open(UpdateServices services) {
    window_ = std::make_unique<UpdateWindow>(state_, std::move(services));
    ASSERT_TRUE(window_->Open());
  }

  // Sets the simulator's version answer with the control's query and reads
  // it back the way the login window does.
  void Announce(const std::string& versionQuery) {
    // Fields go through the client's own GetOnVersion rather than straight from the query into
    // state_, so the window checks the hash and signature as the client would have received them.
    // What the query leaves out, such as the signature in several cases, is whatever the simulator
    // answers.
    ASSERT_TRUE(simulator_.Get("/__sim/version?" + versionQuery).first) << versionQuery;
    ApiContext api = MakeWinApiContext(simulator_.Origin());
    VersionAnswer answer;
    ASSERT_TRUE(GetOnVersion(api, answer));
    state_.latestVersion = answer.version;
    // Replaces the list with this one address, so both attempts of an update go to the same place.
    state_.downloadAddresses = {answer.address};
    state_.latestSha256 = answer.sha256;
    state_.latestSignature = answer.signature;
  }

  // Runs the window until it gives up: both attempts fail, nothing starts,
  // and only the old program is left in its folder.
  void ExpectRefusedAndCleanedUp(UpdateServices services, AttemptFailure reason) {
    // These are cleared because a test may call this once per case. startedPrograms_ and
    // scriptsStarted_ are left to add up on purpose of the checks below: they must still be empty
    // and zero after every case.
    messages_.clear();
    questions_.clear();
    programEnds_ = 0;
    Open(std::move(services));
    ASSERT_TRUE(test::PumpUntil([&] { return programEnds_ > 0; }, 20000));
    EXPECT_EQ(messages_, (std::vector<std::string>{"!", "!"}));
    // The reason separates a download that did not complete from a file that arrived and was
    // refused, so a case cannot pass by failing at the wrong step.
    EXPECT_EQ(questions_, std::vector<std::string>{GiveUpMessage(reason)});
    EXPECT_TRUE(startedPrograms_.empty());
    EXPECT_EQ(scriptsStarted_, 0);
    // The exact list catches a partial download or a renamed old program left behind. It assumes
    // the program name set by SetUp, so a caller must not have chosen another with UseProgramName.
    EXPECT_EQ(FilesIn(folder_), std::vector<std::wstring>{L"NorvakClient.exe"});
    window_.reset();
    test::DiscardQuit();  // the program would end with its last window; the next case goes on
  }

  test::SimulatorControl simulator_;
  std::wstring folder_;
  std::wstring oldProgram_;
  ProgramState state_;
  std::unique_ptr<UpdateWindow> window_;
  std::vector<std::string> messages_;
  std::vector<std::string> questions_;
  // The user's answer to every recorded question. With the default no, openedSites_ must stay
  // empty.
  bool answerYes_ = false;
  std::vector<std::string> openedSites_;
  std::vector<std::wstring> startedPrograms_;
  int programEnds_ = 0;
  int scriptsStarted_ = 0;
};

TEST_F(UpdateWindowTest, ShowsProgressSavesBesideExistingFilesAndCannotBeClosed) {
  UseProgramName(kOtherProgramName);
  // The versioned name and its "On1" form are both taken before the window opens, so the first
  // free name is the "On2" one checked below.
  WriteFileBytes(folder_ + L"/" + kNextWide + L"Norvak平台_客户端.exe", "x");
  WriteFileBytes(folder_ + L"/" + kNextWide + L"Norvak平台_客户端On1.exe", "x");
  state_.downloadAddresses = {"http://example.invalid/new.exe"};
  std::mutex mutex;
  std::vector<std::pair<std::string, std::wstring>> downloads;
  DownloadCallback running;
  UpdateServices services = Services();
  services.download = [&](const std::string& address, const std::wstring& target, int parts,
                          DownloadCallback callback) {
    EXPECT_EQ(parts, 5);
    std::lock_guard hold(mutex);
    // Progress is reported for the first download alone, so the bar can be seen to return to 0 on
    // the second pass. The figures are the total and the part done: 3 of 7 is 42.86 percent, shown
    // as 42.
    if (downloads.empty()) callback(kDownloadProgress, 7, 3);
    downloads.emplace_back(address, target);
    running = callback;
    // True means the download has begun, not that it is complete. The outcome comes later through
    // the kept callback, which lets the test choose the moment of failure.
    return true;
  };
  Open(services);

  EXPECT_EQ(WindowText(window_->Handle()), L"New!  V" + kNextWide);
  ASSERT_TRUE(test::PumpUntil([&] { return window_->Text("标签_进度") == "42%"; }, 5000));
  EXPECT_EQ(SendMessageW(window_->Control("进度条1"), PBM_GETPOS, 0, 0), 42);
  {
    std::lock_guard hold(mutex);
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].first, "http://example.invalid/new.exe");
    EXPECT_EQ(downloads[0].second, folder_ + L"\\" + kNextWide + L"Norvak平台_客户端On2.exe");
  }
  test::SaveWindowScreenshot(window_->Handle(), L"update_window_progress");

  // SendMessageW returns once the window has handled the close request; the short pumping after it
  // would let a posted destruction happen before the window is checked to be alive.
  SendMessageW(window_->Handle(), WM_CLOSE, 0, 0);
  test::PumpMessagesFor(50);
  EXPECT_TRUE(window_->IsAlive());
  EXPECT_EQ(programEnds_, 0);

  // The download fails: "!", then the second pass tries the address again
  // from an empty bar.
  running(kDownloadFailed, 0, 0);
  ASSERT_TRUE(test::PumpUntil([&] { std::lock_guard hold(mutex); return downloads.size() == 2; }, 5000));
  EXPECT_EQ(messages_, std::vector<std::string>{"!"});
  EXPECT_EQ(SendMessageW(window_->Control("进度条1"), PBM_GETPOS, 0, 0), 0);

  // Destroying the window directly, unlike asking it to close, does end the program, and must do
  // so exactly once.
  window_->Destroy();
  EXPECT_EQ(programEnds_, 1);
}

TEST_F(UpdateWindowTest, AScreenReaderFindsTheProgressAndItsValue) {
  // Reading the accessible tree goes through COM, which has to be initialised on this thread
  // first. Declared at the top, the apartment outlives everything else in the test.
  ComApartment apartment;
  state_.downloadAddresses = {"http://example.invalid/new.exe"};
  UpdateServices services = Services();
  services.download = [](const std::string&, const std::wstring&, int, DownloadCallback callback) {
    callback(kDownloadProgress, 7, 3);
    return true;
  };
  Open(services);
  ASSERT_TRUE(test::PumpUntil([&] { return window_->Text("标签_进度") == "42%"; }, 5000));
  const std::vector<test::AccessibleSeen> seen = test::WalkAccessibleTree(window_->Handle());
  const std::string tree = FromWideText(test::Describe(seen), CP_UTF8);
  // Stops here on a wrong count because the lines below index up to seen[3]. Exactly four elements
  // also means that nothing else is exposed to a screen reader: the window, the heading, the bar
  // and the percentage.
  ASSERT_EQ(seen.size(), 4u) << tree;
  EXPECT_EQ(seen[0].role, ROLE_SYSTEM_CLIENT) << tree;
  EXPECT_EQ(seen[0].name, L"New!  V" + kNextWide) << tree;
  EXPECT_EQ(seen[1].role, ROLE_SYSTEM_STATICTEXT) << tree;
  EXPECT_EQ(seen[1].name, L"软件更新") << tree;
  EXPECT_EQ(seen[2].role, ROLE_SYSTEM_PROGRESSBAR) << tree;
  EXPECT_EQ(seen[2].name, L"下载进度") << tree;
  EXPECT_EQ(seen[2].value, L"42%") << tree;
  EXPECT_EQ(seen[3].name, L"42%") << tree;
  window_->Destroy();
}

TEST_F(UpdateWindowTest, AnAddressThatFailsTwiceSaysWhyAndOffersTheWebSite) {
  // The address is on this machine, at a port where no server is expected, so the real downloader
  // fails without needing a network.
  state_.downloadAddresses = {"http://127.0.0.1:9/files/new.exe"};
  answerYes_ = true;
  Open(Services());

  ASSERT_TRUE(test::PumpUntil([&] { return programEnds_ > 0; }, 20000));
  EXPECT_EQ(messages_, (std::vector<std::string>{"!", "!"}));
  // An ASSERT, since the next line reads questions_[0]; rfind with position 0 tests whether the
  // message starts with the given text.
  ASSERT_EQ(questions_, std::vector<std::string>{GiveUpMessage(AttemptFailure::kDownload)});
  EXPECT_EQ(questions_[0].rfind(kGiveUpText, 0), 0u) << "the final message begins as it always did";
  EXPECT_EQ(openedSites_, std::vector<std::string>{"http://www.norvak.example/download"});
  EXPECT_TRUE(startedPrograms_.empty());
  EXPECT_TRUE(Exists(oldProgram_));
}

// What the log keeps of an update that fails: each attempt with its address
// (never its query), why the attempt failed, and why the update gave up.
TEST_F(UpdateWindowTest, TheLogSaysEachAttemptAndWhyTheUpdateGaveUp) {
  class RecordingLog : public LogSink {
   public:
    void Write(std::string_view area, std::string_view text) override {
      std::lock_guard lock(mutex);
      lines.push_back(std::string(area) + ": " + std::string(text));
    }
    std::mutex mutex;
    std::vector<std::string> lines;
  } log;
  SetLogSink(&log);
  state_.downloadAddresses = {"http://127.0.0.1:9/files/new.exe?token=kept-out"};
  Open(Services());
  ASSERT_TRUE(test::PumpUntil([&] { return programEnds_ > 0; }, 20000));
  // Unhooked before the lines are read without the mutex, and before log, a local object, goes out
  // of scope while the client could still write to it.
  SetLogSink(nullptr);

  // Beginnings of lines, in the order they must appear; other lines may stand between them.
  const std::string expected[] = {
      "update: version " + state_.latestVersion + " offered",
      "update: attempt 1: downloading http://127.0.0.1:9/files/new.exe",
      "update: download failed: the server did not answer",
      "update: attempt 1 failed: the download did not complete",
      "update: attempt 2: downloading http://127.0.0.1:9/files/new.exe",
      "update: attempt 2 failed: the download did not complete",
      "update: every attempt failed",
      "update: given up: " + std::string(kGiveUpText),
  };
  auto line = log.lines.begin();
  for (const std::string& step : expected) {
    // Each search starts from the line found last, which proves the order while skipping extra
    // lines. After "attempt 1 failed", for example, the search for "attempt 2: downloading" passes
    // over anything logged in between, but finds nothing if that line came earlier.
    line = std::find_if(line, log.lines.end(), [&](const std::string& text) { return text.starts_with(step); });
    ASSERT_NE(line, log.lines.end()) << step << " not in order in:\n" << testing::PrintToString(log.lines);
  }
  for (const std::string& text : log.lines) EXPECT_EQ(text.find("kept-out"), std::string::npos) << text;
}

// A copy under Program Files run by a standard user: no attempt could save
// the file, so none is made.
TEST_F(UpdateWindowTest, AFolderThatCannotBeWrittenSaysSoAtOnce) {
  int downloads = 0;
  std::wstring askedFolder;
  UpdateServices services = Services();
  services.canWriteFolder = [&](const std::wstring& folder) {
    askedFolder = folder;
    return false;
  };
  // The comma operator counts the call and then returns true, so a download made by mistake would
  // be recorded and treated as begun.
  services.download = [&](const std::string&, const std::wstring&, int, DownloadCallback) { return ++downloads, true; };
  state_.downloadAddresses = {"http://example.invalid/new.exe"};
  Open(services);

  ASSERT_TRUE(test::PumpUntil([&] { return programEnds_ > 0; }, 5000));
  EXPECT_EQ(askedFolder, folder_);
  EXPECT_EQ(questions_, std::vector<std::string>{FolderNotWritableMessage(FromWideText(folder_, CP_UTF8))});
  EXPECT_TRUE(openedSites_.empty()) << "the user said no";
  EXPECT_TRUE(messages_.empty());
  // Pumps on after the program has ended, so that a download started late would still be counted
  // before the check for none.
  test::PumpMessagesFor(1500);
  EXPECT_EQ(downloads, 0);
}

TEST_F(UpdateWindowTest, AServerThatFallsSilentMidFileStillEndsWithTheFinalMessage) {
  // With these arguments the parser gives a discarded value instead of throwing on bad text, and
  // the is_object check then stops the test.
  auto answer = nlohmann::json::parse(simulator_.AddFile("silent.exe", 2500000), nullptr, false);
  ASSERT_TRUE(answer.is_object());
  state_.downloadAddresses = {answer.value("address", "")};
  ASSERT_TRUE(simulator_.Get("/__sim/fault?kind=stall&ms=60000&count=0&endpoint=files").first);
  UpdateServices services = Services();
  services.download = [](const std::string& address, const std::wstring& target, int parts,
                         DownloadCallback callback) {
    // The real downloader with a silence limit of 1.5 seconds, against a server stall of 60. Two
    // attempts that sat out the stall would take two minutes, far past the 30 seconds allowed
    // below, so passing shows that the limit ended them.
    return RangedDownload(address, target, parts, std::move(callback), DownloadTuning{.stallTimeoutMs = 1500});
  };
  Open(services);

  // Two attempts, each held by the silence only until the time-out.
  ASSERT_TRUE(test::PumpUntil([&] { return programEnds_ > 0; }, 30000));
  EXPECT_EQ(messages_, (std::vector<std::string>{"!", "!"}));
  EXPECT_EQ(questions_, std::vector<std::string>{GiveUpMessage(AttemptFailure::kDownload)});
  EXPECT_TRUE(startedPrograms_.empty());
  EXPECT_EQ(FilesIn(folder_), std::vector<std::wstring>{L"NorvakClient.exe"}) << "the partial files went";
}

TEST_F(UpdateWindowTest, PartialFilesGoWithTheirAttemptsAndLeftoversBeforeTheFirst) {
  state_.downloadAddresses = {"http://example.invalid/new.exe"};
  std::vector<std::wstring> targets;
  UpdateServices services = Services();
  services.download = [&](const std::string&, const std::wstring& target, int, DownloadCallback callback) {
    targets.push_back(target);
    // CREATE_NEW fails when the file exists, so each attempt proves that its name was free: the
    // first that the leftover was deleted, the second that the first one's partial file was.
    HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "part", 4, &written, nullptr);
    CloseHandle(file);
    // The failure is reported from inside the call, before it has returned true, so the window
    // must cope with an outcome that arrives before it knows the download began.
    callback(kDownloadFailed, 0, 0);
    return true;
  };
  // Left by an update that was cut short, and one whose old program could
  // not be deleted: both go before the first attempt.
  WriteFileBytes(folder_ + L"\\" + kDownloadName, "cut short");
  WriteFileBytes(folder_ + L"\\NorvakClient.exe.old1", "old left behind");
  ExpectRefusedAndCleanedUp(services, AttemptFailure::kDownload);
  // The second attempt found the name free again.
  EXPECT_EQ(targets, std::vector<std::wstring>(2, folder_ + L"\\" + kDownloadName));
}

TEST_F(UpdateWindowTest, AnUnsignedOrNotNewerProgramIsDeletedAndNeverRun) {
  const std::wstring standIn = test::WindowsPathOf(test::EnvironmentText("NORVAK_UPDATE_FILE"));
  const std::string sha256 = DigestHex(FileSha256(standIn).value_or(Sha256::Digest{}));
  auto other = nlohmann::json::parse(simulator_.AddFile("not-the-program.exe", 300000), nullptr, false);
  ASSERT_TRUE(other.is_object());
  // Ends in "Version=" so that each use appends a version first and then any further fields.
  const std::string signedFor = "Sha256=" + sha256 + "&Version=";
  // A genuine signature by the test key, of another version; and one with a
  // digit changed.
  auto signature = [&](const std::string& version) {
    // Asking the simulator for a version answer makes it sign that hash and version, and the
    // signature is taken from its reply. Each call changes what the simulator announces, which is
    // why every case below announces its own query again.
    auto answer = nlohmann::json::parse(simulator_.Get("/__sim/version?" + signedFor + version).second, nullptr, false);
    return answer.is_object() ? answer.value("Signature", "") : "";
  };
  const std::string ofAnotherVersion = signature(test::NextVersion(kNext));
  std::string garbled = signature(kNext);
  ASSERT_EQ(garbled.size(), 128u);
  // Puts another valid hex digit in place, '0' becoming '1' and anything else '0'. The text still
  // reads as hex, so it is the signature itself that fails; text that is not hex has its own case.
  garbled[40] = garbled[40] == '0' ? '1' : '0';

  struct Case {
    const char* what;
    std::string query;
    bool shippedCheck = false;  // the client's own check, which knows only the release key
  } cases[] = {
      {"signed by a key nobody trusts", signedFor + kNext + "&Signer=untrusted"},
      {"no signature", signedFor + kNext + "&Signature="},
      {"signature of another version", signedFor + kNext + "&Signature=" + ofAnotherVersion},
      {"signature with a digit changed", signedFor + kNext + "&Signature=" + garbled},
      {"not hex", signedFor + kNext + "&Signature=" + std::string(128, 'g')},
      {"file changed after signing",
       signedFor + kNext + "&Address=" + test::EncodeQueryValue(other.value("address", ""))},
      {"older version, validly signed", signedFor + test::OlderVersion(kClientVersion)},
      {"same version, validly signed", signedFor + kClientVersion},
      {"test key in a shipped client", signedFor + kNext, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Announce(c.query);
    UpdateServices services = Services();
    // Swaps in just the check made with the release key. The announced file is validly signed by
    // the test key, so the refusal can come from nothing but the key.
    if (c.shippedCheck) services.openVerified = DefaultUpdateServices(kReleasePublicKey).openVerified;
    ExpectRefusedAndCleanedUp(services, AttemptFailure::kRefused);
  }
}

// The whole hand-over with the real downloader, check, script and program
// starts: the installed program is replaced in its own file, so every
// shortcut to it starts the new version; a program under another name
// starts the new one under its versioned name and goes.
TEST_F(UpdateWindowTest, LoginHandsOverAndTheVerifiedProgramReplacesTheOldOne) {
  const std::wstring standIn = test::WindowsPathOf(test::EnvironmentText("NORVAK_UPDATE_FILE"));
  ASSERT_TRUE(Exists(standIn)) << "the simulator serves the stand-in program";
  const std::string sha256 = DigestHex(FileSha256(standIn).value_or(Sha256::Digest{}));
  ASSERT_TRUE(simulator_.SetVersion(kNext, simulator_.Origin() + "/files/update_stand_in.exe", sha256));

  struct Case {
    std::wstring program;
    std::wstring newProgram;  // where the checked file runs from
  } cases[] = {
      {L"NorvakClient.exe", L"NorvakClient.exe"},
      {kOtherProgramName, kVersionedName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FromWideText(c.program, CP_UTF8));
    // Clears the marker and programs of the previous case. It has to precede UseProgramName, which
    // writes the old program for this one.
    for (const std::wstring& name : FilesIn(folder_)) DeleteFileW((folder_ + L"\\" + name).c_str());
    UseProgramName(c.program);
    programEnds_ = 0;
    scriptsStarted_ = 0;
    // Whoever tries to write, replace or delete the checked file just before
    // it starts.
    const std::wstring impostor = test::ArtifactsFolder(L"update-window") + L"\\impostor.exe";
    WriteFileBytes(impostor, "not the checked program");
    bool swapRefused = false;
    auto refusesSwap = [&](const std::wstring& program) {
      // Opens with every kind of sharing allowed, so a refusal comes from the handle the client
      // holds on the file and not from this call's own share mode.
      HANDLE writer = CreateFileW(program.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
      if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
      // True when all three attempts were refused. The chain stops at the first that succeeds, so
      // a file once open to writing is not then replaced or deleted as well.
      swapRefused = writer == INVALID_HANDLE_VALUE &&
                    !MoveFileExW(impostor.c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING) &&
                    !DeleteFileW(program.c_str());
      return StartProgram(program, L"--web-site=http://w.example");
    };
    UpdateServices services = Services();
    // The same probe is put on both routes to a start: the direct one for a program under another
    // name, and the one inside swapIn for the installed program.
    services.startProgram = refusesSwap;
    services.swapIn = [&](HANDLE verified, const std::wstring& download, const std::wstring& program) {
      return SwapInAndStart(verified, download, program, refusesSwap);
    };
    std::wstring deleted;
    services.startSelfDelete = [&](const std::wstring& program) {
      ++scriptsStarted_;
      // Keeps the path handed to the real script, so the test can wait for that very file to
      // disappear.
      deleted = program;
      return StartSelfDeleteScript(program).has_value();
    };
    ProgramState loginState;
    LoginServices login;
    login.api = MakeWinApiContext(simulator_.Origin());
    login.settings = SettingsFile(folder_ + L"\\settings.ini");
    login.state = &loginState;
    login.isSignedUpdate = [](const ReleaseClaim& claim) {
      return IsSignedNewerRelease(claim, kClientVersion, test::kTestReleaseKey);
    };
    login.openUpdateWindow = [&] {
      window_ = std::make_unique<UpdateWindow>(loginState, services);
      EXPECT_TRUE(window_->Open());
    };
    login.showNetworkError = [](std::string_view text, std::string_view) { ADD_FAILURE() << text; };
    login.endProgram = [this] { ++programEnds_; };
    auto loginWindow = std::make_unique<LoginWindow>(std::move(login));
    loginWindow->Open();
    // window_ is empty at the start of each case, so a value here shows that this login opened the
    // update window.
    ASSERT_TRUE(window_) << "the login window hands over to the update window";
    EXPECT_FALSE(loginWindow->IsAlive());
    EXPECT_EQ(loginState.latestVersion, kNext);

    ASSERT_TRUE(test::PumpUntil([&] { return programEnds_ > 0; }, 60000));
    test::SaveWindowScreenshot(window_->Handle(), L"update_window_done");
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(questions_.empty());
    EXPECT_EQ(window_->Text("标签_进度"), "100%");
    const std::wstring target = folder_ + L"\\" + c.newProgram;
    EXPECT_EQ(DigestHex(FileSha256(target).value_or(Sha256::Digest{})), sha256);
    EXPECT_TRUE(swapRefused) << "the checked file is held against writes, replacement and deletion until it starts";
    // The stand-in ran in its own folder, and the script removed the old file.
    EXPECT_TRUE(test::PumpUntil([&] { return Exists(target + L".started"); }, 10000));
    EXPECT_EQ(scriptsStarted_, 1);
    EXPECT_TRUE(test::PumpUntil([&] { return !Exists(deleted); }, 15000)) << FromWideText(deleted, CP_UTF8);
    EXPECT_TRUE(Exists(target));
    EXPECT_EQ(FilesIn(folder_), Sorted({c.newProgram, c.newProgram + L".started"}))
        << "nothing but the new program is left";
    // The window was given loginState and services that refer to locals of this loop turn, so it
    // must be gone before they are.
    window_.reset();
    test::DiscardQuit();
  }
}

TEST_F(UpdateWindowTest, ANewProgramThatCannotStartLeavesTheOldOneInPlace) {
  const std::wstring standIn = test::WindowsPathOf(test::EnvironmentText("NORVAK_UPDATE_FILE"));
  const std::string sha256 = DigestHex(FileSha256(standIn).value_or(Sha256::Digest{}));
  struct Case {
    std::wstring program;
    std::vector<std::wstring> left;  // in the folder afterwards
    bool checkedFileStays;
  } cases[] = {
      // The installed program's download could only be started by its name.
      {L"NorvakClient.exe", {L"NorvakClient.exe"}, false},
      {kOtherProgramName, {kOtherProgramName, kVersionedName}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FromWideText(c.program, CP_UTF8));
    for (const std::wstring& name : FilesIn(folder_)) DeleteFileW((folder_ + L"\\" + name).c_str());
    UseProgramName(c.program);
    Announce("Version=" + kNext + "&Sha256=" + sha256);
    startedPrograms_.clear();
    messages_.clear();
    questions_.clear();
    programEnds_ = 0;
    UpdateServices services = Services();
    // Records the path and reports failure without starting a process, standing for a program that
    // Windows refuses to run.
    auto failingStart = [this](const std::wstring& path) {
      startedPrograms_.push_back(path);
      return false;
    };
    services.startProgram = failingStart;
    services.swapIn = [&](HANDLE verified, const std::wstring& download, const std::wstring& program) {
      return SwapInAndStart(verified, download, program, failingStart);
    };
    Open(services);

    ASSERT_TRUE(test::PumpUntil([&] { return programEnds_ > 0; }, 60000));
    const std::wstring versioned = folder_ + L"\\" + kVersionedName;
    // One entry means that a failed start is not tried again. For the installed program the path
    // is the old program's own, because the download had already been moved into its place.
    EXPECT_EQ(startedPrograms_, std::vector<std::wstring>{c.checkedFileStays ? versioned : oldProgram_});
    if (c.checkedFileStays) {
      EXPECT_EQ(messages_, std::vector<std::string>{std::string(kStartFailedText) + FromWideText(versioned, CP_UTF8)});
      EXPECT_EQ(DigestHex(FileSha256(versioned).value_or(Sha256::Digest{})), sha256) << "the checked file stays";
    } else {
      EXPECT_TRUE(messages_.empty());
      EXPECT_EQ(questions_, std::vector<std::string>{ReplaceFailedMessage()});
    }
    EXPECT_EQ(scriptsStarted_, 0) << "nothing may delete the program that still runs";
    EXPECT_EQ(FilesIn(folder_), Sorted(c.left));
    // The name alone would not prove this, since the new program was put under the same one; the
    // hash shows that the original content is back.
    EXPECT_EQ(DigestHex(FileSha256(oldProgram_).value_or(Sha256::Digest{})), Sha256Hex("old program"))
        << "the old program is in its place";
    window_.reset();
    test::DiscardQuit();
  }
}

}  // namespace
}  // namespace norvak
