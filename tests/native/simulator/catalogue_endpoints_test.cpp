// Project catalogue, areas and card dealers.
#include <gtest/gtest.h>

#include "simulator_process.h"

namespace norvak::sim::test {
namespace {

using nlohmann::json;

// Queries the project search, the area list and the dealer list of a freshly started simulator and
// compares the joined text they return. Search answers are UTF-8 JSON with records split by "|"
// and fields by "-", while areas and dealers arrive in GBK and pass through GbkJson. The expected
// strings fix the order of the records as well, so a change to the default data or its order shows
// up here.
constexpr const char* kDemo = "Uid=demo&Pwd=demo123";

TEST(CatalogueEndpoints, SearchFindsCollectionIdAndKeyword) {
  SimulatorProcess sim;
  struct Case {
    std::string query;
    std::string test;
  };
  // Collection=1 limits the search to the account's own collection, and a keyword narrows it
  // further: the same keyword finds 31 and 32 for demo without a collection, but just 32 within
  // tester's. A stopped project is still found by its code.
  const Case cases[] = {
      {"Page=1&Uid=demo&Pwd=demo123&Collection=1",
       "12-青柠外卖-1-0.50-正常|123-星河游戏-1-0.80-正常|21-飞鸽注册短信-2-0.30-正常|"
       "31-北辰语音-3-1.00-正常|15-墨竹阅读-1-0.40-正常"},
      // The code is an ID, not a prefix: 12 must not find 123 or 1234.
      {"Page=1&Uid=demo&Pwd=demo123&Collection=&Code=12", "12-青柠外卖-1-0.50-正常"},
      {"Page=1&Uid=demo&Pwd=demo123&Collection=&Code=123", "123-星河游戏-1-0.80-正常"},
      {"Page=1&Uid=demo&Pwd=demo123&Collection=&Keyword=%E8%AF%AD%E9%9F%B3",
       "31-北辰语音-3-1.00-正常|32-听风电台语音-3-0.90-正常"},
      {"Page=1&Uid=tester&Pwd=secret1&Collection=1&Keyword=%E8%AF%AD%E9%9F%B3",
       "32-听风电台语音-3-0.90-正常"},
      {"Page=1&Uid=demo&Pwd=demo123&Collection=&Code=88", "88-旧版停用项目-4-0.10-停用"},
  };
  for (const Case& c : cases) {
    auto result = sim.Get("/api/SearchID.php?" + c.query);
    ASSERT_TRUE(result);
    json answer = json::parse(result->body);  // UTF-8 endpoint
    EXPECT_EQ(answer["Return"], "True") << c.query;
    EXPECT_EQ(answer["Test"], c.test) << c.query;
  }
  // A code that is not a number, a page past the end and a wrong password are refused with Return
  // "False" and some text in Info; the wording is left open.
  for (const char* query : {"Page=1&Uid=demo&Pwd=demo123&Collection=&Code=abc",
                            "Page=2&Uid=demo&Pwd=demo123&Collection=1",
                            "Page=1&Uid=demo&Pwd=bad&Collection=1"}) {
    json answer = json::parse(sim.Get(std::string("/api/SearchID.php?") + query)->body);
    EXPECT_EQ(answer["Return"], "False") << query;
    EXPECT_FALSE(answer["Info"].get<std::string>().empty()) << query;
  }
}

TEST(CatalogueEndpoints, AreasFilterByKeywordAndDealersJoinWithDash) {
  SimulatorProcess sim;
  json all = GbkJson(sim.Get(std::string("/api/GetArea.php?") + kDemo + "&Test="));
  EXPECT_EQ(all["Return"], "True");
  EXPECT_EQ(all["Info"].get<std::string>().rfind("广东-深圳|广东-广州|北京-北京|", 0), 0u);
  // The escapes are the UTF-8 bytes of 广东, which selects the two areas of that province from the
  // full list.
  json guangdong = GbkJson(sim.Get(std::string("/api/GetArea.php?") + kDemo + "&Test=%E5%B9%BF%E4%B8%9C"));
  EXPECT_EQ(guangdong["Info"], "广东-深圳|广东-广州");
  // A keyword that matches nothing is a refusal with a reason, not a success with an empty list.
  json none = GbkJson(sim.Get(std::string("/api/GetArea.php?") + kDemo + "&Test=xyz"));
  EXPECT_EQ(none["Return"], "False");
  EXPECT_EQ(none["Info"], "没有找到相关归属地");

  json dealers = GbkJson(sim.Get(std::string("/api/getOnks.php?") + kDemo));
  EXPECT_EQ(dealers["Info"], "华南卡商-京津卡商-江浙卡商-西部卡商");
  EXPECT_EQ(GbkJson(sim.Get("/api/getOnks.php?Uid=demo&Pwd=x"))["Return"], "False");
}

}  // namespace
}  // namespace norvak::sim::test
