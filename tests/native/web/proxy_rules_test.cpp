/*
 * Checks the text rules that choose a proxy for a web address. ManualProxyFor weighs a proxy
 * setting and a bypass list against the address, FirstProxy takes one entry out of a proxy list,
 * and SplitAddress with OriginKey reduces an address to scheme, host and port. An empty proxy text
 * means that no proxy is used.
 */
#include "web/proxy_rules.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

// Bypass entries may be separated by semicolons, commas or white space, may hold wildcards and
// compare hosts without regard to case. An entry that names a port or a scheme applies only where
// that matches too: api.example.cn:8080 does not cover the same host on port 80.
TEST(ProxyRulesTest, AManualProxyIsTakenPerSchemeAndBypassedAsTheListSays) {
  const struct {
    const char* proxy;
    const char* bypass;
    const char* address;
    const char* chosen;
  } cases[] = {
      {"localhost:8118", "", "http://127.0.0.1:5000/api/GetCode.php?a=1", "localhost:8118"},
      {"localhost:8118", "", "https://api.example.cn/x", "localhost:8118"},
      {"http=p1:80;https=p2:443", "", "http://api.example.cn/", "p1:80"},
      {"http=p1:80;https=p2:443", "", "https://api.example.cn/", "p2:443"},
      {"http=p1:80", "", "https://api.example.cn/", ""},  // per-scheme list without https: direct
      {"http=http://p1:80/", "", "http://api.example.cn/", "p1:80"},
      {"p:1", "<local>", "http://intranet/", ""},
      {"p:1", "<local>", "http://api.example.cn/", "p:1"},
      {"p:1", "<local>", "http://127.0.0.1:5000/", "p:1"},  // an address has dots: not local
      {"p:1", "*.example.cn;10.*", "http://API.Example.cn/", ""},
      {"p:1", "*.example.cn;10.*", "http://10.1.2.3:8080/", ""},
      {"p:1", "*.example.cn;10.*", "http://example.org/", "p:1"},
      {"p:1", "api.example.cn:8080", "http://api.example.cn:8080/", ""},
      {"p:1", "api.example.cn:8080", "http://api.example.cn/", "p:1"},
      {"p:1", "https://api.example.cn", "http://api.example.cn/", "p:1"},
      {"p:1", "https://api.example.cn", "https://api.example.cn/", ""},
      {"p:1", "  a.cn , <local>\t127.0.0.1 ", "http://127.0.0.1/", ""},
      {"", "", "http://api.example.cn/", ""},
      {"p:1", "", "file:///C:/x", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ManualProxyFor(c.proxy, c.bypass, c.address), c.chosen)
        << c.proxy << " | " << c.bypass << " | " << c.address;
  }
}

// The key drops path, query and user name, lowercases scheme and host and fills in port 80 or 443,
// so different spellings of one origin share a key. An IPv6 host loses its brackets, which makes
// the key fit for comparing, not for opening.
TEST(ProxyRulesTest, AddressesSplitIntoTheOriginTheirChoiceIsKeptBy) {
  const struct {
    const char* address;
    const char* origin;  // empty: not an address a proxy is chosen for
  } cases[] = {
      {"http://127.0.0.1:5000/api/x.php?a=b", "http://127.0.0.1:5000"},
      {"HTTP://Api.Example.cn/x", "http://api.example.cn:80"},
      {"https://api.example.cn", "https://api.example.cn:443"},
      {"http://user:pw@h:81/", "http://h:81"},
      {"http://[::1]:8080/x", "http://::1:8080"},
      {"http://h:0/", ""},
      {"http://h:99999/", ""},
      {"http:///x", ""},
      {"ftp://h/", ""},
      {"h:80", ""},
  };
  for (const auto& c : cases) {
    const std::optional<AddressParts> parts = SplitAddress(c.address);
    // An address that does not split gives no parts to dereference, so it is turned into an empty
    // text and one column covers both outcomes.
    EXPECT_EQ(parts ? OriginKey(*parts) : std::string(), c.origin) << c.address;
  }
}

// The word PROXY and a scheme prefix are stripped from the entry. Later entries are ignored, so
// b:2 is not kept as a fallback.
TEST(ProxyRulesTest, TheFirstProxyOfAListIsItsHostAndPort) {
  EXPECT_EQ(FirstProxy("localhost:8118"), "localhost:8118");
  EXPECT_EQ(FirstProxy("a:1; b:2"), "a:1");
  EXPECT_EQ(FirstProxy("PROXY a:1; DIRECT"), "a:1");
  EXPECT_EQ(FirstProxy("http=a:1"), "a:1");
  EXPECT_EQ(FirstProxy("DIRECT"), "");
  EXPECT_EQ(FirstProxy(""), "");
}

}  // namespace
}  // namespace norvak
