// Every wrapper once against the platform simulator, through WinHTTP and the
// message-pumping pause.
#include <gtest/gtest.h>

#include <chrono>

#include "api/account_endpoints.h"
#include "api/api_context_win.h"
#include "api/catalogue_endpoints.h"
#include "api/message_endpoints.h"
#include "api/number_endpoints.h"
#include "api/release_news_endpoints.h"
#include "app/client_version.h"
#include "common/test_versions.h"
#include "support/simulator_control_win.h"

namespace norvak {
namespace {

// Checks both ends of an endpoint call: the answer a wrapper parsed and the request target the
// simulator logged. A test first puts the simulator in the state it needs (a version, a code, a
// fault), then calls the wrapper with the shared context and reads the answer struct. LastTarget
// reports the newest request alone, so it has to be read before another wrapper is called.
const ApiAccount kDemo{"demo", "demo123"};

class EndpointsSimTest : public testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs on codes, accounts or
  // faults left by an earlier one.
  void SetUp() override { ASSERT_TRUE(simulator.Reset()); }

  // The target of the last request the simulator saw.
  std::string LastTarget() {
    const auto log = simulator.Log();
    // back() on an empty log would be undefined; an empty string just fails the comparison.
    return log.empty() ? std::string() : log.back().target;
  }

  // Takes one number of a project for the demo account.
  std::string TakeNumber(const std::string& projectId) {
    NumberAnswer numbers;
    // EXPECT, because gtest's fatal assertions need a void function. After a failure the caller
    // still gets a string, hence the length check in NumberEndpoints.
    EXPECT_TRUE(GetMobilenum(context, kDemo, {.projectId = projectId, .size = "1"}, numbers)) << numbers.info;
    return numbers.mobiles;
  }

  test::SimulatorControl simulator;
  // Must stay below simulator: members initialise in declaration order, and this one calls
  // simulator.Origin().
  ApiContext context = MakeWinApiContext(simulator.Origin());
};

TEST_F(EndpointsSimTest, AccountEndpoints) {
  const std::string newer = test::NextVersion(kClientVersion);  // not the simulator's start value
  ASSERT_TRUE(simulator.SetVersion(newer, "http://127.0.0.1/新版.exe"));
  VersionAnswer version;
  EXPECT_TRUE(GetOnVersion(context, version));
  EXPECT_EQ(version.version, newer);
  EXPECT_EQ(version.address, "http://127.0.0.1/新版.exe");

  MyinfoAnswer balance;
  EXPECT_TRUE(GetMyinfo(context, kDemo, balance));
  EXPECT_EQ(balance.money, "100.00");
  EXPECT_EQ(LastTarget(), "/api/GetMyinfo.php?Uid=demo&Pwd=demo123");

  MyinfoAnswer refused;
  EXPECT_FALSE(GetMyinfo(context, {"demo", "wrong1"}, refused));
  EXPECT_FALSE(refused.info.empty());
  EXPECT_NE(refused.info.find("密码"), std::string::npos) << refused.info;  // GBK arrived as UTF-8

  RegistrationAnswer registration;
  EXPECT_TRUE(SetNewUid(context, {"newcomer", "secret1"}, {"1", "a@b.cn", "13800000000", "12345", "x"},
                        registration))
      << registration.info;
  EXPECT_EQ(LastTarget(),
            "/api/SetNewUid.php?Uid=newcomer&Pwd=secret1&Type=1&Mailbox=a@b.cn&Phone=13800000000&QQ=12345");
  MyinfoAnswer newcomer;
  EXPECT_TRUE(GetMyinfo(context, {"newcomer", "secret1"}, newcomer));
}

TEST_F(EndpointsSimTest, CatalogueEndpoints) {
  SearchAnswer search;
  EXPECT_TRUE(SearchID(context, kDemo, {.collection = "1"}, search)) << search.info;
  EXPECT_NE(search.projects.find("12-青柠外卖-1-"), std::string::npos) << search.projects;

  AreaAnswer areas;
  EXPECT_TRUE(GetArea(context, kDemo, "广东", areas)) << areas.info;
  EXPECT_NE(areas.areas.find("广东-深圳"), std::string::npos) << areas.areas;
  // The area name travels as percent-encoded UTF-8, three bytes per character: 广 is E5 B9 BF.
  EXPECT_EQ(LastTarget(), "/api/GetArea.php?Uid=demo&Pwd=demo123&Test=%E5%B9%BF%E4%B8%9C");

  DealerAnswer dealers;
  EXPECT_TRUE(getOnks(context, kDemo, dealers)) << dealers.info;
  EXPECT_NE(dealers.dealers.find("华南卡商"), std::string::npos);
}

TEST_F(EndpointsSimTest, NumberEndpoints) {
  const std::string mobile = TakeNumber("12");
  ASSERT_EQ(mobile.size(), 11u);
  CodeAnswer code;
  // Has to come before PushCode: a code that is still missing is reported as false with a text in
  // info.
  EXPECT_FALSE(GetCode(context, kDemo, {"12", mobile}, code));  // not arrived yet
  EXPECT_FALSE(code.info.empty());
  ASSERT_TRUE(simulator.PushCode(mobile, "【青柠外卖】验证码 654321"));
  EXPECT_TRUE(GetCode(context, kDemo, {"12", mobile}, code)) << code.info;
  EXPECT_EQ(code.code, "【青柠外卖】验证码 654321");
  EXPECT_EQ(LastTarget(), "/api/GetCode.php?Uid=demo&Pwd=demo123&ID=12&Mobile=" + mobile);

  const std::string voiceMobile = TakeNumber("31");
  ASSERT_TRUE(simulator.PushCode(voiceMobile));
  VoiceCodeAnswer voice;
  EXPECT_TRUE(GetVoiceCode(context, kDemo, {"31", voiceMobile}, voice)) << voice.info;
  EXPECT_FALSE(voice.code.empty());
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(voice.voice.rfind(simulator.Origin(), 0), 0u) << voice.voice;

  ReleaseAnswer release;
  EXPECT_TRUE(ReleaseMobile(context, kDemo, {"12", mobile}, release)) << release.info;
  // Mobile precedes ID here, while GetCode sends ID first.
  EXPECT_EQ(LastTarget(), "/api/ReleaseMobile.php?Uid=demo&Pwd=demo123&Mobile=" + mobile + "&ID=12");
  EXPECT_TRUE(ReleaseMobile(context, kDemo, {}, release)) << release.info;
}

TEST_F(EndpointsSimTest, MessageEndpointsAndNews) {
  const std::string mobile = TakeNumber("21");
  SendAnswer sent;
  EXPECT_TRUE(SendMessages(context, kDemo, {"21", mobile, "注册 123"}, sent)) << sent.info;
  EXPECT_FALSE(sent.ordinal.empty());
  StateAnswer state;
  // The ordinal from SendMessages is the key for this query, so the send must come first.
  EXPECT_TRUE(GetInfoState(context, kDemo, sent.ordinal, state)) << state.info;
  EXPECT_FALSE(state.state.empty());

  NewsAnswer news;
  EXPECT_TRUE(GetLatestNews(context, news)) << news.info;
  EXPECT_EQ(news.news.rfind("【公告】", 0), 0u) << news.news;  // the leading "??" is gone
}

TEST_F(EndpointsSimTest, UnreadableAnswersArePausedOverThenAccepted) {
  ASSERT_TRUE(simulator.SetFault("not-json", 2, "GetOnVersion"));
  ASSERT_TRUE(simulator.ClearLog());
  VersionAnswer version;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(GetOnVersion(context, version));
  // Two faults cost two pauses, 1600 ms together; the bound leaves 10 ms for timer tolerance.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1590));  // 2 x 800 ms
  const auto log = simulator.Log();
  // Two unreadable answers plus the accepted one. The log was cleared after the fault was set, so
  // nothing else is counted.
  ASSERT_EQ(log.size(), 3u);
  for (const auto& entry : log) EXPECT_EQ(entry.target, "/api/GetOnVersion.php");
}

}  // namespace
}  // namespace norvak
