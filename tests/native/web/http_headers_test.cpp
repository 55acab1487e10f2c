/*
 * Covers the text side of an HTTP exchange without sending anything: the default request headers,
 * header lines split into names and values, cookies and location read from a response, and time
 * settings turned into milliseconds. ApplyResponseHeaders works on an HttpRequestParams filled by
 * hand, taking responseHeaders and cookieText as input and writing newCookies, cookieText and
 * location.
 */
#include "web/http_headers.h"

#include <gtest/gtest.h>

#include "web/delay_units.h"
#include "web/http_request.h"

namespace norvak {
namespace {

TEST(HttpHeadersTest, DefaultBlockCarriesTheUrlAsRefererAndAFormContentType) {
  EXPECT_EQ(DefaultHeaderBlock("http://h/api/x.php?a=1"),
            "Referer: http://h/api/x.php?a=1\r\n"
            "Accept: */*\r\n"
            "Accept-Language: zh-cn\r\n"
            "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1; QX7TK; .NET CLR 2.0.50727; "
            ".NET CLR 3.0.04506.648; .NET CLR 3.5.21022)\r\n"
            "Content-Type: application/x-www-form-urlencoded");
}

TEST(HttpHeadersTest, ParsesRequestHeaderLines) {
  EXPECT_EQ(ParseHeaderLines("X-One: 1"), (std::vector<HeaderLine>{{"X-One", "1"}}));
  // The first colon ends the name, so the value "b:c" keeps its own. Blank lines and a line
  // without a colon add no entry.
  EXPECT_EQ(ParseHeaderLines("\r\n A : b:c \r\nno colon\r\n\r\nReferer: http://h/p\r\n"),
            (std::vector<HeaderLine>{{"A", "b:c"}, {"Referer", "http://h/p"}}));
  EXPECT_TRUE(ParseHeaderLines("").empty());
}

// A cookie contributes only the text before its first semicolon, and several cookies are joined
// with "; " in the order they arrived.
TEST(HttpHeadersTest, ReadsCookiesAndLocationFromResponseHeaders) {
  struct Case {
    const char* headers;
    const char* newCookies;
    const char* location;
  } cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n", "", ""},
      {"HTTP/1.1 200 OK\r\nSet-Cookie: a=1; Path=/\r\nSet-Cookie: b=2; HttpOnly\r\n\r\n", "a=1; b=2", ""},
      {"HTTP/1.1 200 OK\r\nSet-Cookie: bare=1\r\n\r\n", "bare=1", ""},  // no attributes: whole value
      {"HTTP/1.1 302 Found\r\nLocation: http://h/next\r\n\r\n", "", "http://h/next"},
      {"HTTP/1.1 200 OK\r\nContent-Location: /a.json\r\n\r\n", "", "/a.json"},
      {"HTTP/1.1 302 Found\r\nLocation: /one\r\nContent-Location: /two\r\n\r\n", "", "/two"},  // last wins
      {"HTTP/1.1 200 OK\r\nlocation: /lower\r\nset-cookie: x=1;\r\n\r\n", "", ""},  // case-sensitive
  };
  for (const auto& c : cases) {
    const ResponseHeaderFacts facts = ReadResponseHeaders(c.headers);
    EXPECT_EQ(facts.newCookies, c.newCookies) << c.headers;
    EXPECT_EQ(facts.location, c.location) << c.headers;
  }
}

TEST(HttpHeadersTest, ResponseOutputsMergeCookiesAndFallBackToTheWholeHeaderText) {
  HttpRequestParams params;
  params.cookieText = "a=1; b=2";
  params.responseHeaders = "HTTP/1.1 200 OK\r\nSet-Cookie: b=3; Path=/\r\nSet-Cookie: c=deleted\r\n\r\n";
  ApplyResponseHeaders(params);
  // The two cookie outputs differ: newCookies still shows c=deleted, while the merged text drops
  // c, replaces the old b=2 by b=3 and puts it ahead of the surviving a=1.
  EXPECT_EQ(params.newCookies, "b=3;c=deleted");
  EXPECT_EQ(params.cookieText, "b=3; a=1");
  // The response names no location, yet the field is not empty, so emptiness alone cannot tell a
  // caller that there was no redirect.
  EXPECT_EQ(params.location, params.responseHeaders);

  // A transport failure: nothing came back, the old cookies are only tidied.
  HttpRequestParams failed;
  failed.cookieText = "a = 1; a=1";
  ApplyResponseHeaders(failed);
  EXPECT_EQ(failed.cookieText, "a=1");
  EXPECT_EQ(failed.newCookies, "");
  // The fallback copies the header text, which is itself empty here.
  EXPECT_EQ(failed.location, "");
}

TEST(HttpHeadersTest, TimeoutAndDelayUnits) {
  // Only -1 means no timeout value; zero and -7 take the default of 15000, and a positive number
  // counts seconds.
  EXPECT_EQ(TimeoutMilliseconds(-1), std::nullopt);
  EXPECT_EQ(TimeoutMilliseconds(0), 15000);
  EXPECT_EQ(TimeoutMilliseconds(-7), 15000);
  EXPECT_EQ(TimeoutMilliseconds(3), 3000);

  // The second argument selects the unit: 0 is milliseconds, 1 seconds, 2 minutes and 3 hours. A
  // negative delay becomes 0.
  EXPECT_EQ(DelayMilliseconds(1500, 0), 1500);
  EXPECT_EQ(DelayMilliseconds(2, 1), 2000);
  EXPECT_EQ(DelayMilliseconds(2, 2), 120000);
  EXPECT_EQ(DelayMilliseconds(1, 3), 3600000);
  EXPECT_EQ(DelayMilliseconds(3, 7), 21);  // other units multiply
  EXPECT_EQ(DelayMilliseconds(-5, 0), 0);
}

}  // namespace
}  // namespace norvak
