// The exact URL each wrapper sends.
#include <gtest/gtest.h>

#include <functional>

#include "api/account_endpoints.h"
#include "api/catalogue_endpoints.h"
#include "api/message_endpoints.h"
#include "api/number_endpoints.h"
#include "api/release_news_endpoints.h"
#include "fake_platform.h"

namespace norvak {
namespace {

using test::FakePlatform;

const ApiAccount kAccount{"U", "P"};

TEST(EndpointUrlsTest, EachWrapperSendsItsQueryInOrder) {
  struct Case {
    const char* name;
    std::function<void(ApiContext&)> call;
    const char* path;
  } cases[] = {
      {"version", [](ApiContext& c) { VersionAnswer a; GetOnVersion(c, a); }, "/api/GetOnVersion.php"},
      {"myinfo", [](ApiContext& c) { MyinfoAnswer a; GetMyinfo(c, kAccount, a); },
       "/api/GetMyinfo.php?Uid=U&Pwd=P"},
      {"register user", [](ApiContext& c) { RegistrationAnswer a; SetNewUid(c, kAccount, {"1", "m@x.cn", "138", "42", "pay"}, a); },
       "/api/SetNewUid.php?Uid=U&Pwd=P&Type=1&Mailbox=m@x.cn&Phone=138&QQ=42"},
      {"register developer", [](ApiContext& c) { RegistrationAnswer a; SetNewUid(c, kAccount, {"2", "m", "", "42", "pay"}, a); },
       "/api/SetNewUid.php?Uid=U&Pwd=P&Type=2&Mailbox=m&Phone=&QQ=42&Alipay=pay"},
      {"search", [](ApiContext& c) { SearchAnswer a; SearchID(c, kAccount, {.collection = "1"}, a); },
       "/api/SearchID.php?Page=1&Uid=U&Pwd=P&Collection=1"},
      {"search code only", [](ApiContext& c) { SearchAnswer a; SearchID(c, kAccount, {.code = "abc"}, a); },
       "/api/SearchID.php?Page=1&Uid=U&Pwd=P&Collection=&Code=abc"},
      {"search keyword", [](ApiContext& c) { SearchAnswer a; SearchID(c, kAccount, {"2", "a b", "微信", "1"}, a); },
       "/api/SearchID.php?Page=1&Uid=U&Pwd=P&Collection=2&Code=a%20b&Keyword=%E5%BE%AE%E4%BF%A1"},
      {"area", [](ApiContext& c) { AreaAnswer a; GetArea(c, kAccount, "", a); },
       "/api/GetArea.php?Uid=U&Pwd=P&Test="},
      {"area keyword", [](ApiContext& c) { AreaAnswer a; GetArea(c, kAccount, "广东", a); },
       "/api/GetArea.php?Uid=U&Pwd=P&Test=%E5%B9%BF%E4%B8%9C"},
      {"dealers", [](ApiContext& c) { DealerAnswer a; getOnks(c, kAccount, a); }, "/api/getOnks.php?Uid=U&Pwd=P"},
      {"numbers any", [](ApiContext& c) { NumberAnswer a; GetMobilenum(c, kAccount, {"I", "3", "2", "", "", ""}, a); },
       "/api/GetMobilenum.php?Uid=U&Pwd=P&ID=I&size=2&cr=3"},
      {"numbers carrier 0", [](ApiContext& c) { NumberAnswer a; GetMobilenum(c, kAccount, {"I", "0", "1", "", "", ""}, a); },
       "/api/GetMobilenum.php?Uid=U&Pwd=P&ID=I&size=1"},
      {"numbers carrier 5", [](ApiContext& c) { NumberAnswer a; GetMobilenum(c, kAccount, {"I", "5", "1", "", "", ""}, a); },
       "/api/GetMobilenum.php?Uid=U&Pwd=P&ID=I&size=1"},
      {"numbers dealer encoded, area raw",
       [](ApiContext& c) { NumberAnswer a; GetMobilenum(c, kAccount, {"I", "1", "3", "广东", "卡商", ""}, a); },
       "/api/GetMobilenum.php?Uid=U&Pwd=P&ID=I&size=3&onks=%E5%8D%A1%E5%95%86&area=%B9%E3%B6%AB&cr=1"},
      {"numbers one mobile", [](ApiContext& c) { NumberAnswer a; GetMobilenum(c, kAccount, {"I", "", "", "", "", "13800000000"}, a); },
       "/api/GetMobilenum.php?Uid=U&Pwd=P&ID=I&mobile=13800000000"},
      {"code", [](ApiContext& c) { CodeAnswer a; GetCode(c, kAccount, {"I", "M", "C"}, a); },
       "/api/GetCode.php?Uid=U&Pwd=P&ID=I&Mobile=M&ContinueID=C"},
      {"code, no continue", [](ApiContext& c) { CodeAnswer a; GetCode(c, kAccount, {"I", "M", ""}, a); },
       "/api/GetCode.php?Uid=U&Pwd=P&ID=I&Mobile=M"},
      {"voice", [](ApiContext& c) { VoiceCodeAnswer a; GetVoiceCode(c, kAccount, {"I", "M", "C"}, a); },
       "/api/GetVoiceCode.php?Uid=U&Pwd=P&ID=I&Mobile=M&ContinueID=C"},
      {"state", [](ApiContext& c) { StateAnswer a; GetInfoState(c, kAccount, "77", a); },
       "/api/GetInfoState.php?Uid=U&Pwd=P&Ordinal=77"},
      {"send", [](ApiContext& c) { SendAnswer a; SendMessages(c, kAccount, {"I", "M", "验证 1"}, a); },
       "/api/SendMessages.php?Uid=U&Pwd=P&ID=I&Mobilenum=M&Messages=%E9%AA%8C%E8%AF%81%201"},
      {"release one", [](ApiContext& c) { ReleaseAnswer a; ReleaseMobile(c, kAccount, {"I", "M"}, a); },
       "/api/ReleaseMobile.php?Uid=U&Pwd=P&Mobile=M&ID=I"},
      {"release all", [](ApiContext& c) { ReleaseAnswer a; ReleaseMobile(c, kAccount, {}, a); },
       "/api/ReleaseMobile.php?Uid=U&Pwd=P"},
      {"news", [](ApiContext& c) { NewsAnswer a; GetLatestNews(c, a); }, "/api/GetLatestNews.php"},
  };
  for (const auto& c : cases) {
    FakePlatform platform;
    platform.Answer(R"({"Return":"True"})");
    c.call(platform.Context());
    EXPECT_EQ(platform.OnlyPath(), c.path) << c.name;
  }
}

TEST(EndpointUrlsTest, AccountValuesCannotChangeTheQueryShape) {
  FakePlatform platform;
  platform.Answer(R"({"Return":"True"})");
  MyinfoAnswer answer;
  GetMyinfo(platform.Context(), {"张三&x=1", "p w#%+"}, answer);
  EXPECT_EQ(platform.OnlyPath(), "/api/GetMyinfo.php?Uid=%D5%C5%C8%FD%26x%3D1&Pwd=p%20w%23%25%2B");
}

TEST(EndpointUrlsTest, UnknownRegistrationTypeSendsNothing) {
  FakePlatform platform;
  RegistrationAnswer answer;
  EXPECT_FALSE(SetNewUid(platform.Context(), kAccount, {"3", "m", "p", "q", "a"}, answer));
  EXPECT_TRUE(platform.Urls().empty());
}

}  // namespace
}  // namespace norvak
