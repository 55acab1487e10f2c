// The start after a crash says so once, in a box whose first button opens
// the folder with the dump and the log.
#include "diagnostics/crash_notice_win.h"

#include <gtest/gtest.h>

#include "diagnostics/crash_report_win.h"
#include "storage/whole_file_win.h"
#include "support/client_process_win.h"
#include "support/dialog_answer_win.h"
#include "support/screenshot_win.h"
#include "support/test_paths_win.h"

namespace norvak::test {
namespace {

std::wstring ButtonText(HWND box, int id) {
  wchar_t text[64] = {};
  GetDlgItemTextW(box, id, text, 64);
  return text;
}

TEST(CrashNoticeTest, ALeftMarkIsSaidOnceAndItsButtonOpensTheFolder) {
  const std::wstring folder = ArtifactsFolder(L"crash-notice");
  ASSERT_TRUE(ReplaceWholeFile(folder + L"\\" + kCrashMarkFileName, "crash-1.dmp"));
  ASSERT_TRUE(TakeCrashMark(folder));
  EXPECT_FALSE(TakeCrashMark(folder)) << "said once";

  struct Case {
    int button;
    bool opens;
  } cases[] = {{IDYES, true}, {IDNO, false}};
  for (const Case& c : cases) {
    std::wstring text, openCaption, closeCaption;
    DialogAnswerer answerer(L"#32770", L"NorvakClient", [&](HWND box) {
      text = MessageBoxText(box);
      openCaption = ButtonText(box, IDYES);
      closeCaption = ButtonText(box, IDNO);
      if (c.opens) SaveWindowScreenshot(box, L"crash_notice");
      PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(c.button), 0);
    });
    std::wstring opened;
    ShowCrashNotice(folder, [&](const std::wstring& shown) { opened = shown; });
    ASSERT_TRUE(answerer.Answered());
    EXPECT_EQ(text, L"程序上次意外退出，诊断文件已保存在 " + folder);
    EXPECT_EQ(openCaption, L"打开文件夹");
    EXPECT_EQ(closeCaption, L"关闭");
    EXPECT_EQ(opened, c.opens ? folder : L"") << c.button;
  }
}

}  // namespace
}  // namespace norvak::test
