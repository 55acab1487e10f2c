// What each wrapper hands back for "True", "False" and answers it cannot use.
#include <gtest/gtest.h>

#include <functional>
#include <map>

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

// Runs a wrapper with outputs preset to "-" and returns success plus the
// outputs joined by "|", so one table covers every wrapper.
using Probe = std::function<std::pair<bool, std::string>(ApiContext&)>;

const std::pair<const char*, Probe> kProbes[] = {
    {"GetMyinfo", [](ApiContext& c) { MyinfoAnswer a{"-", "-"}; bool ok = GetMyinfo(c, kAccount, a); return std::pair{ok, a.money + "|" + a.info}; }},
    {"SetNewUid", [](ApiContext& c) { RegistrationAnswer a{"-"}; bool ok = SetNewUid(c, kAccount, {"1", "", "", "", ""}, a); return std::pair{ok, a.info}; }},
    {"SearchID", [](ApiContext& c) { SearchAnswer a{"-", "-"}; bool ok = SearchID(c, kAccount, {}, a); return std::pair{ok, a.projects + "|" + a.info}; }},
    {"GetArea", [](ApiContext& c) { AreaAnswer a{"-", "-"}; bool ok = GetArea(c, kAccount, "", a); return std::pair{ok, a.areas + "|" + a.info}; }},
    {"getOnks", [](ApiContext& c) { DealerAnswer a{"-", "-"}; bool ok = getOnks(c, kAccount, a); return std::pair{ok, a.dealers + "|" + a.info}; }},
    {"GetMobilenum", [](ApiContext& c) { NumberAnswer a{"-", "-"}; bool ok = GetMobilenum(c, kAccount, {"I"}, a); return std::pair{ok, a.mobiles + "|" + a.info}; }},
    {"GetCode", [](ApiContext& c) { CodeAnswer a{"-", "-"}; bool ok = GetCode(c, kAccount, {"I", "M"}, a); return std::pair{ok, a.code + "|" + a.info}; }},
    {"GetVoiceCode", [](ApiContext& c) { VoiceCodeAnswer a{"-", "-", "-"}; bool ok = GetVoiceCode(c, kAccount, {"I", "M"}, a); return std::pair{ok, a.code + "|" + a.voice + "|" + a.info}; }},
    {"GetInfoState", [](ApiContext& c) { StateAnswer a{"-", "-"}; bool ok = GetInfoState(c, kAccount, "1", a); return std::pair{ok, a.state + "|" + a.info}; }},
    {"SendMessages", [](ApiContext& c) { SendAnswer a{"-", "-"}; bool ok = SendMessages(c, kAccount, {"I", "M", "t"}, a); return std::pair{ok, a.ordinal + "|" + a.info}; }},
    {"ReleaseMobile", [](ApiContext& c) { ReleaseAnswer a{"-"}; bool ok = ReleaseMobile(c, kAccount, {}, a); return std::pair{ok, a.info}; }},
    {"GetLatestNews", [](ApiContext& c) { NewsAnswer a{"-", "-"}; bool ok = GetLatestNews(c, a); return std::pair{ok, a.news + "|" + a.info}; }},
};

constexpr const char* kFullTrue =
    R"({"Return":"True","Info":"I","Money":"100.00","Test":"T","mobile":"m1-m2","Voice":"V","Ordinal":"O"})";

TEST(EndpointAnswersTest, TrueFillsThePayloadAndFalseOnlyTheMessage) {
  const std::map<std::string, std::string> onTrue = {
      {"GetMyinfo", "100.00|-"}, {"SetNewUid", "-"}, {"SearchID", "T|-"}, {"GetArea", "I|-"},
      {"getOnks", "I|-"}, {"GetMobilenum", "m1-m2|-"}, {"GetCode", "I|-"}, {"GetVoiceCode", "I|V|-"},
      {"GetInfoState", "I|-"}, {"SendMessages", "O|-"}, {"ReleaseMobile", "-"}, {"GetLatestNews", "I|-"},
  };
  for (const auto& [name, probe] : kProbes) {
    FakePlatform accepted;
    accepted.Answer(kFullTrue);
    EXPECT_EQ(probe(accepted.Context()), std::pair(true, onTrue.at(name))) << name;

    FakePlatform refused;
    refused.Answer(R"({"Return":"False","Info":"reason","Money":"1","Test":"t","mobile":"m","Ordinal":"o"})");
    const auto [ok, outputs] = probe(refused.Context());
    EXPECT_FALSE(ok) << name;
    // Every payload output keeps "-"; the message output (last) is the reason.
    const auto lastBar = outputs.rfind('|');
    EXPECT_EQ(outputs.substr(lastBar == std::string::npos ? 0 : lastBar + 1), "reason") << name;
    EXPECT_EQ(outputs.find_first_not_of("-|"), lastBar == std::string::npos ? 0 : lastBar + 1) << name;
    EXPECT_EQ(refused.Urls().size(), 1u) << name;
  }
}

TEST(EndpointAnswersTest, AnswerWithoutReturnFailsWithOutputsUntouched) {
  // A readable answer without a verdict: the looping wrappers ask again at
  // once (no pause), the single ones give up.
  const std::map<std::string, std::size_t> requests = {{"GetMyinfo", 5}, {"SetNewUid", 5}, {"SearchID", 5},
                                                       {"GetLatestNews", 5}};
  for (const auto& [name, probe] : kProbes) {
    FakePlatform platform;
    for (int i = 0; i < 5; ++i) platform.Answer(R"({"Info":"x"})");
    const auto [ok, outputs] = probe(platform.Context());
    EXPECT_FALSE(ok) << name;
    EXPECT_EQ(outputs.find_first_not_of("-|"), std::string::npos) << name << ": " << outputs;
    EXPECT_EQ(platform.Urls().size(), requests.contains(name) ? requests.at(name) : 1u) << name;
    EXPECT_TRUE(platform.Pauses().empty()) << name;
  }
}

TEST(EndpointAnswersTest, NewsDropsLeadingQuestionMarksAndGivesUpOnAnUnreadableAnswer) {
  FakePlatform platform;
  platform.Answer(R"({"Return":"True","Info":"??Hello?"})");
  NewsAnswer answer;
  EXPECT_TRUE(GetLatestNews(platform.Context(), answer));
  EXPECT_EQ(answer.news, "Hello?");

  FakePlatform unreadable;
  unreadable.Answer("<html>busy</html>");
  unreadable.Answer(R"({"Return":"True","Info":"late"})");
  NewsAnswer none{"-", "-"};
  EXPECT_FALSE(GetLatestNews(unreadable.Context(), none));
  EXPECT_EQ(unreadable.Urls().size(), 1u);
  EXPECT_EQ(none.news, "-");
}

}  // namespace
}  // namespace norvak
