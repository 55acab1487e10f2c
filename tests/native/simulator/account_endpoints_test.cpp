// Account endpoints, news and the envelope's encodings, over real HTTP.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "common/test_versions.h"
#include "simulator/gbk_codec.h"
#include "simulator_process.h"

namespace norvak::sim::test {
namespace {

using nlohmann::json;

TEST(AccountEndpoints, VersionAnswersInUtf8WithNoUpdateByDefault) {
  SimulatorProcess sim;
  auto result = sim.Get("/api/GetOnVersion.php");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->body,
            std::string(R"({"Return":"True","Info":"","Version":")") + kClientVersion + R"(","Address":""})");
  EXPECT_NE(result->get_header_value("Content-Type").find("UTF-8"), std::string::npos);
}

TEST(AccountEndpoints, UpdateFileIsAnnouncedServedAndHashed) {
  const std::string path = ::testing::TempDir() + "/新版客户端.exe";
  {
    std::ofstream file(path, std::ios::binary);
    file << "abc";
  }
  const std::string newer = norvak::test::NextVersion(kClientVersion);
  SimulatorProcess sim({"--version", newer, "--update-file", path});
  json answer = json::parse(sim.Get("/api/GetOnVersion.php")->body);
  EXPECT_EQ(answer["Version"], newer);
  const std::string address = answer["Address"];
  const std::string files = sim.Origin() + "/files/";
  ASSERT_EQ(address.rfind(files, 0), 0u) << address;
  EXPECT_EQ(answer["Sha256"], "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(answer["Signature"].get<std::string>().size(), 128u) << "signed with the test key";
  EXPECT_EQ(sim.Get(address.substr(sim.Origin().size()))->body, "abc");
  std::remove(path.c_str());
}

TEST(AccountEndpoints, MyinfoChecksThePairAndAnswersInGbk) {
  SimulatorProcess sim;
  auto ok = sim.Get("/api/GetMyinfo.php?Uid=demo&Pwd=demo123");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->body, Utf8ToGbk(R"({"Return":"True","Info":"查询成功","Money":"100.00"})"));
  EXPECT_NE(ok->get_header_value("Content-Type").find("GBK"), std::string::npos);

  struct Case {
    const char* query;
    const char* reason;
  };
  // An unknown account and a wrong password share one reason, so the answer does not tell which
  // was wrong. Account names are case-sensitive, and a missing password counts the same as an
  // empty one.
  const Case refusals[] = {
      {"Uid=demo&Pwd=wrong", "帐号或密码错误"},
      {"Uid=nobody&Pwd=demo123", "帐号或密码错误"},
      {"Uid=DEMO&Pwd=demo123", "帐号或密码错误"},
      {"Pwd=demo123", "帐号不能为空"},
      {"Uid=demo", "密码不能为空"},
      {"Uid=demo&Pwd=", "密码不能为空"},
  };
  for (const Case& c : refusals) {
    json answer = GbkJson(sim.Get(std::string("/api/GetMyinfo.php?") + c.query));
    EXPECT_EQ(answer["Return"], "False") << c.query;
    EXPECT_EQ(answer["Info"], c.reason) << c.query;
    EXPECT_FALSE(answer.contains("Money")) << c.query;
  }
  for (const auto& [uid, money] : {std::pair{"tester", "50.00"}, std::pair{"poor", "0.00"}}) {
    json answer = GbkJson(sim.Get(std::string("/api/GetMyinfo.php?Uid=") + uid + "&Pwd=secret1"));
    EXPECT_EQ(answer["Money"], money);
  }
}

TEST(AccountEndpoints, RegistrationChecksFieldsThenTheNewAccountCanSignIn) {
  SimulatorProcess sim;
  // Uid is left out so that a query can put its own in front.
  const std::string good = "Pwd=abc123&Type=1&Mailbox=me@site.cn&Phone=13900001111&QQ=12345678";
  struct Case {
    std::string query;
    const char* reason;
  };
  // Each row spoils one field and keeps the others valid, so the reason can only come from that
  // field. The last row is a Type=2 account without Alipay.
  const Case refusals[] = {
      {"Uid=&" + good, "帐号不能为空"},
      {"Uid=tester&" + good, "该帐号已被注册"},
      {"Uid=newbie&Pwd=abc&Type=1&Mailbox=me@site.cn&Phone=13900001111&QQ=12345678",
       "密码长度不能少于6位"},
      {"Uid=newbie&Pwd=abc123&Type=3&Mailbox=me@site.cn&Phone=13900001111&QQ=12345678",
       "注册类型不正确"},
      {"Uid=newbie&Pwd=abc123&Type=1&Mailbox=site.cn&Phone=13900001111&QQ=12345678",
       "邮箱格式不正确"},
      {"Uid=newbie&Pwd=abc123&Type=1&Mailbox=me@site.cn&Phone=139&QQ=12345678",
       "手机号码格式不正确"},
      {"Uid=newbie&Pwd=abc123&Type=1&Mailbox=me@site.cn&Phone=13900001111", "QQ号码不能为空"},
      {"Uid=newbie&Pwd=abc123&Type=2&Mailbox=me@site.cn&Phone=13900001111&QQ=12345678",
       "开发者请填写支付宝帐号"},
  };
  for (const Case& c : refusals) {
    json answer = GbkJson(sim.Get("/api/SetNewUid.php?" + c.query));
    EXPECT_EQ(answer["Return"], "False") << c.query;
    EXPECT_EQ(answer["Info"], c.reason) << c.query;
  }
  // The same name was refused several times above. Had a refusal stored it, this call would fail
  // as already registered, as it does for tester.
  json created = GbkJson(sim.Get("/api/SetNewUid.php?Uid=newbie&" + good));
  EXPECT_EQ(created["Return"], "True");
  EXPECT_EQ(GbkJson(sim.Get("/api/GetMyinfo.php?Uid=newbie&Pwd=abc123"))["Money"], "0.00");
  json developer = GbkJson(sim.Get(
      "/api/SetNewUid.php?Uid=dev2&Pwd=abc123&Type=2&Mailbox=a@b.cn&Phone=13900001111&QQ=123456&Alipay=pay@b.cn"));
  EXPECT_EQ(developer["Return"], "True");
  EXPECT_EQ(sim.Control("/__sim/state?Uid=dev2")["type"], "2");
}

TEST(AccountEndpoints, NewsStartsWithQuestionMarksAndUnknownEndpointsAre404) {
  SimulatorProcess sim;
  json news = GbkJson(sim.Get("/api/GetLatestNews.php"));
  EXPECT_EQ(news["Return"], "True");
  EXPECT_EQ(news["Info"].get<std::string>().rfind("??【公告】", 0), 0u);
  // Paths are matched exactly: the case of getcode.php counts, the .php ending is required, and a
  // path with ".." is not resolved to the endpoint it would lead to.
  for (const char* path : {"/api/Nothing.php", "/api/getcode.php", "/api/GetCode", "/index.html",
                           "/api/../api/GetMyinfo.php"}) {
    auto result = sim.Get(path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404) << path;
  }
}

}  // namespace
}  // namespace norvak::sim::test
