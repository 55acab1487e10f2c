#include "diagnostics/crash_notice_win.h"

#include "diagnostics/crash_report_win.h"
#include "ui/message_box_win.h"
#include "web/wide_text_win.h"

namespace norvak {

std::string CrashNoticeText(const std::wstring& logFolder) {
  return "程序上次意外退出，诊断文件已保存在 " + FromWideText(logFolder, CP_UTF8);
}

bool TakeCrashMark(const std::wstring& logFolder) {
  if (logFolder.empty()) return false;
  const std::wstring mark = logFolder + L"\\" + kCrashMarkFileName;
  if (GetFileAttributesW(mark.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  // A mark that cannot go now (a scanner holds it) is said again at the
  // next start: twice rather than never.
  DeleteFileW(mark.c_str());
  return true;
}

void ShowCrashNotice(const std::wstring& logFolder, const std::function<void(const std::wstring&)>& openFolder) {
  const int pressed = ShowMessageBoxNamingButtons(nullptr, CrashNoticeText(logFolder), kCrashNoticeTitle,
                                                  MB_ICONWARNING | MB_YESNO,
                                                  {{IDYES, "打开文件夹"}, {IDNO, "关闭"}});
  if (pressed == kOpenFolderButton && openFolder) openFolder(logFolder);
}

}  // namespace norvak
