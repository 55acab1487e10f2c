// The ranged downloader against a stock nginx that compresses what it
// serves (compressing-nginx): the download asks for the file's own bytes and
// gets them whole, and an answer that comes encoded all the same is refused
// rather than written.
#include <gtest/gtest.h>
#include <windows.h>
#include <winhttp.h>

#include <string>

#include "download_run_win.h"
#include "support/test_paths_win.h"
#include "update/file_trust_win.h"
#include "update/ranged_download_win.h"
#include "update/sha256.h"

namespace norvak {
namespace {

constexpr std::uint64_t kMiB = 1048576;
constexpr std::uint64_t kFileSize = 2500000;  // compressing-nginx's update.bin

class WinHttpHandle {
 public:
  explicit WinHttpHandle(HINTERNET handle) : handle_(handle) {}
  ~WinHttpHandle() {
    if (handle_) WinHttpCloseHandle(handle_);
  }
  WinHttpHandle(const WinHttpHandle&) = delete;
  WinHttpHandle& operator=(const WinHttpHandle&) = delete;
  HINTERNET Get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HINTERNET handle_;
};

struct PlainAnswer {
  DWORD status = 0;
  std::wstring contentEncoding;
  std::string body;
};

// One GET through WinHTTP, not the download's own stack, with the given
// headers; the body as it came (WinHTTP decodes nothing unless told to).
PlainAnswer PlainGet(INTERNET_PORT port, const wchar_t* path, const wchar_t* headers) {
  PlainAnswer answer;
  WinHttpHandle session(
      WinHttpOpen(L"nginx-check", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  WinHttpHandle connection(session ? WinHttpConnect(session.Get(), L"127.0.0.1", port, 0) : nullptr);
  WinHttpHandle request(connection ? WinHttpOpenRequest(connection.Get(), L"GET", path, nullptr, WINHTTP_NO_REFERER,
                                                        WINHTTP_DEFAULT_ACCEPT_TYPES, 0)
                                   : nullptr);
  if (!request || !WinHttpSendRequest(request.Get(), headers, static_cast<DWORD>(-1), nullptr, 0, 0, 0) ||
      !WinHttpReceiveResponse(request.Get(), nullptr)) {
    return answer;
  }
  DWORD size = sizeof(answer.status);
  WinHttpQueryHeaders(request.Get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                      WINHTTP_HEADER_NAME_BY_INDEX, &answer.status, &size, WINHTTP_NO_HEADER_INDEX);
  wchar_t encoding[64] = {};
  size = sizeof(encoding) - sizeof(wchar_t);
  if (WinHttpQueryHeaders(request.Get(), WINHTTP_QUERY_CONTENT_ENCODING, WINHTTP_HEADER_NAME_BY_INDEX, encoding,
                          &size, WINHTTP_NO_HEADER_INDEX)) {
    answer.contentEncoding = encoding;
  }
  char buffer[8192];
  DWORD read = 0;
  while (WinHttpReadData(request.Get(), buffer, sizeof(buffer), &read) && read > 0) answer.body.append(buffer, read);
  return answer;
}

class RangedDownloadNginxTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(origin_.starts_with("http://127.0.0.1:")) << "run through ctest: nginx's origin is missing";
    port_ = static_cast<INTERNET_PORT>(std::stoi(origin_.substr(17)));
    folder_ = test::ArtifactsFolder(L"update-download-nginx");
  }

  std::wstring Target(const wchar_t* name) {
    std::wstring path = folder_ + L"/" + name;
    DeleteFileW(path.c_str());
    return path;
  }

  std::string origin_ = test::EnvironmentText("NORVAK_NGINX_ORIGIN");
  std::wstring served_ = test::WindowsPathOf(test::EnvironmentText("NORVAK_NGINX_DIR") + "/files/update.bin");
  INTERNET_PORT port_ = 0;
  std::wstring folder_;
};

// Asked as the download used to ask (gzip accepted), nginx ignores the Range
// and sends the whole file gzipped, without a length.
TEST_F(RangedDownloadNginxTest, NginxCompressesTheFileForAClientThatAcceptsGzip) {
  const PlainAnswer answer =
      PlainGet(port_, L"/update.bin", L"Accept-Encoding: gzip, deflate\r\nRange: bytes=0-1048575");
  EXPECT_EQ(answer.status, 200u);
  EXPECT_EQ(answer.contentEncoding, L"gzip");
  ASSERT_GE(answer.body.size(), 2u);
  EXPECT_EQ(answer.body.substr(0, 2), "\x1f\x8b") << "gzip's magic number";
  EXPECT_LT(answer.body.size(), kFileSize / 10);
}

TEST_F(RangedDownloadNginxTest, TheDownloadGetsTheFilesOwnBytesFromACompressingServer) {
  const std::wstring target = Target(L"update.bin");

  test::Outcome outcome = test::RunDownload(origin_ + "/update.bin", target);

  EXPECT_EQ(outcome.finalStatus, kDownloadFinished);
  EXPECT_EQ(outcome.finalCalls, 1);
  ASSERT_FALSE(outcome.progress.empty());
  EXPECT_EQ(outcome.progress.back(), kFileSize);
  EXPECT_EQ(test::FileSize(target), kFileSize);
  const auto served = FileSha256(served_);
  ASSERT_TRUE(served.has_value());
  EXPECT_EQ(DigestHex(FileSha256(target).value_or(Sha256::Digest{})), DigestHex(*served));
}

TEST_F(RangedDownloadNginxTest, AnAnswerThatComesEncodedAllTheSameIsRefusedNotWritten) {
  struct Case {
    const char* what;
    const char* path;
    std::uint64_t leftSize;
  } cases[] = {
      // 200 with the gzip copy's length, whatever the Range: taken for a
      // small file whole, its gzip bytes would have been the download.
      {"the gzip copy whatever was asked", "/always/update.bin", test::kAbsent},
      // The first block comes plain, so the target exists; the rest never
      // reaches it.
      {"later ranges labelled gzip", "/later/update.bin", kFileSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring target = Target(L"encoded.bin");

    test::Outcome outcome = test::RunDownload(origin_ + c.path, target);

    EXPECT_EQ(outcome.finalStatus, kDownloadFailed);
    EXPECT_EQ(outcome.finalCalls, 1);
    EXPECT_TRUE(outcome.targetFreeAtReport);
    EXPECT_EQ(test::FileSize(target), c.leftSize);
    // At most the plain first block was written.
    EXPECT_LE(outcome.progress.empty() ? 0 : outcome.progress.back(), kMiB);
  }
}

}  // namespace
}  // namespace norvak
