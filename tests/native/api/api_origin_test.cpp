#include "api/api_origin.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(ApiOriginTest, AcceptsOnlyHttpOrigins) {
  struct Case {
    const char* url;
    bool valid;
  } cases[] = {
      {"http://127.0.0.1:8080", true}, {"https://api.example", true}, {"http://host/", true},
      {"ftp://host", false}, {"http://", false}, {"http://host/api", false}, {"host:80", false},
      {"http://:80", false}, {"http://ho st", false}, {"", false},
      // Authorities the HTTP layer could not open must be refused at start.
      {"http://a:b:c", false}, {"http://host:99999", false}, {"http://host:0", false}, {"http://[", false},
      {"http://[]", false}, {"http://host:", false}, {"http://h[1]", false}, {"http://[::1]x", false},
      {"http://[::1]:8080", true}, {"http://[::1]", true}, {"http://host:65535", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidApiOrigin(c.url), c.valid) << c.url;
}

TEST(ApiOriginTest, SetterDropsTheTrailingSlashAndRefusesBadUrls) {
  const std::string before = ApiOrigin();
  EXPECT_EQ(before, kDefaultApiOrigin);
  EXPECT_TRUE(SetApiOrigin("http://127.0.0.1:9000/"));
  EXPECT_EQ(ApiOrigin(), "http://127.0.0.1:9000");
  EXPECT_FALSE(SetApiOrigin("not a url"));
  EXPECT_EQ(ApiOrigin(), "http://127.0.0.1:9000");
  SetApiOrigin(before);
}

}  // namespace
}  // namespace norvak
