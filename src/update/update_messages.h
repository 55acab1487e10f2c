#pragma once
// What the update window says when it cannot bring the new version: why, in
// words a user understands, and the way forward, the web site's download.
#include <string>
#include <string_view>

namespace norvak {

inline constexpr std::string_view kAttemptFailedText = "!";
inline constexpr std::string_view kGiveUpText = "下载失败,请重新打开自动下载,或前往官方下载";
// Followed by the path of the checked new program, which stays for the user.
inline constexpr std::string_view kStartFailedText = "新版本已下载,但无法启动,请手动运行:";

inline constexpr std::string_view kDownloadFailedReason =
    "原因:未能从下载服务器取得完整的新版本(网络中断、服务器没有响应或拒绝了下载)。";
inline constexpr std::string_view kRefusedReason =
    "原因:下载的文件未通过发布者的签名校验,已删除,没有运行。";
// Followed by the folder.
inline constexpr std::string_view kFolderNotWritableText =
    "无法自动更新:程序所在的文件夹不允许写入,新版本无法保存到程序旁边"
    "(例如程序装在 Program Files 下,而当前用户没有管理员权限)。\n文件夹:";
// The installed program could not be replaced: the download went, the old
// version stays where its shortcuts point.
inline constexpr std::string_view kReplaceFailedText =
    "新版本已下载并通过校验,但未能替换正在使用的程序文件(可能被其他程序占用),原版本保持不变。";
inline constexpr std::string_view kOpenDownloadPageQuestion = "是否现在打开官方网站,下载新版本手动安装?";

enum class AttemptFailure { kDownload, kRefused };

// Every attempt failed; the reason is the last attempt's.
inline std::string GiveUpMessage(AttemptFailure last) {
  return std::string(kGiveUpText) + "\n\n" +
         std::string(last == AttemptFailure::kRefused ? kRefusedReason : kDownloadFailedReason) + "\n\n" +
         std::string(kOpenDownloadPageQuestion);
}

inline std::string ReplaceFailedMessage() {
  return std::string(kReplaceFailedText) + "\n\n" + std::string(kOpenDownloadPageQuestion);
}

inline std::string FolderNotWritableMessage(std::string_view folder) {
  return std::string(kFolderNotWritableText) + std::string(folder) + "\n\n" + std::string(kOpenDownloadPageQuestion);
}

}  // namespace norvak
