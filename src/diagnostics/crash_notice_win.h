#pragma once
// The next start after a crash report says so, once, and offers the folder.
#include <windows.h>

#include <functional>
#include <string>

namespace norvak {

inline constexpr const char* kCrashNoticeTitle = "NorvakClient";
inline constexpr int kOpenFolderButton = IDYES;

// "程序上次意外退出，诊断文件已保存在 <folder>".
std::string CrashNoticeText(const std::wstring& logFolder);

// True when the last run left a crash mark in the folder; the mark is gone
// afterwards, so the notice is given once.
bool TakeCrashMark(const std::wstring& logFolder);

// The notice as a box with "打开文件夹" and "关闭"; the first hands the
// folder to `openFolder`.
void ShowCrashNotice(const std::wstring& logFolder, const std::function<void(const std::wstring&)>& openFolder);

}  // namespace norvak
