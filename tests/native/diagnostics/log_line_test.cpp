#include "diagnostics/log_line.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

constexpr LogTime kTime{2027, 1, 2, 7, 5, 9, 42};

TEST(LogLineTest, EveryLineIsOneStampedWellFormedLine) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"GetCode accepted, 12 ms", "2027-01-02 07:05:09.042 [api] GetCode accepted, 12 ms\r\n"},
      // A message box's text of several lines stays one line of the log.
      {"第一行\n第二行\r\n第三行", "2027-01-02 07:05:09.042 [api] 第一行 | 第二行 | 第三行\r\n"},
      {"tab\there\x1B[0m", "2027-01-02 07:05:09.042 [api] tab here [0m\r\n"},
      // A broken byte of a platform's text cannot break the file's UTF-8.
      {"bad \xFF byte", "2027-01-02 07:05:09.042 [api] bad \xEF\xBF\xBD byte\r\n"},
      {"", "2027-01-02 07:05:09.042 [api] \r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLogLine(kTime, "api", c.text), c.expected) << c.text;
}

TEST(LogLineTest, ACallIsNamedByItsEndpointNeverByItsQuery) {
  struct Case {
    const char* url;
    const char* endpoint;
  } cases[] = {
      {"http://api.test/api/GetCode.php?Uid=tester&Pwd=secret1&Mobile=13800000000", "GetCode"},
      {"https://api.test:8443/base/api/GetMyinfo.php", "GetMyinfo"},
      {"http://api.test/api/GetOnVersion.php#Pwd=x", "GetOnVersion"},
      {"http://api.test/api/getOnks.php?a=/b/c", "getOnks"},
  };
  for (const Case& c : cases) EXPECT_EQ(EndpointNameOf(c.url), c.endpoint) << c.url;
}

TEST(LogLineTest, AnAddressKeepsNeitherCredentialsNorQuery) {
  struct Case {
    const char* url;
    const char* kept;
  } cases[] = {
      {"http://dl.test/files/NorvakClient.exe?token=abc", "http://dl.test/files/NorvakClient.exe"},
      {"http://user:pass@dl.test:8080/a.exe#x", "http://dl.test:8080/a.exe"},
      {"http://user@dl.test", "http://dl.test"},
      {"http://dl.test/a@b.exe", "http://dl.test/a@b.exe"},
      {"proxy.test/wpad.dat", "proxy.test/wpad.dat"},
  };
  for (const Case& c : cases) EXPECT_EQ(AddressForLog(c.url), c.kept) << c.url;
}

}  // namespace
}  // namespace norvak
