// Taking numbers, codes, voice codes, sent messages and releases, against a
// small world whose pool is known number by number.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "simulator_process.h"

namespace norvak::sim::test {
namespace {

using nlohmann::json;

// Follows phone numbers through their life in the simulator: taken from the pool at a price,
// polled for codes or used to send a message, then released. The fixture loads a small data file,
// so tests can name single numbers and balances. Call joins endpoint, account and query and
// decodes the GBK answer, while Take also checks success and returns the number. Control paths
// push codes and expose held, received and sent records, which lets a test compare the public
// answer with the stored state.
const std::string kSmallWorld = std::string(NORVAK_SIM_TEST_DATA_DIR) + "/small_world.json";
constexpr const char* kAlice = "Uid=alice&Pwd=secret1";
constexpr const char* kBob = "Uid=bob&Pwd=secret1";

// Cuts the text at "-" into a set, so the order in which numbers are returned does not matter.
// Empty text gives a set with one empty string, not an empty set, and so never equals a list of
// real numbers.
std::set<std::string> SplitNumbers(const std::string& text) {
  std::set<std::string> numbers;
  std::size_t start = 0;
  while (start <= text.size()) {
    auto end = text.find('-', start);
    if (end == std::string::npos) end = text.size();
    numbers.insert(text.substr(start, end - start));
    start = end + 1;
  }
  return numbers;
}

class NumberEndpoints : public ::testing::Test {
 protected:
  // The default delay of 60 s is far longer than a test runs, so codes arrive only when a test
  // pushes them. A subclass can pass a shorter delay.
  explicit NumberEndpoints(int codeDelayMs = 60'000)
      : sim_({"--data", kSmallWorld, "--code-delay-ms", std::to_string(codeDelayMs)}) {}

  // rest is appended straight after the account pair, so it must be empty or begin with "&".
  json Call(const std::string& endpoint, const std::string& account, const std::string& rest) {
    return GbkJson(sim_.Get("/api/" + endpoint + ".php?" + account + rest));
  }
  std::string Take(const std::string& rest, const std::string& account = kAlice) {
    // A refused take is reported as a failure but does not stop the test; value then supplies an
    // empty string in place of the missing number.
    json answer = Call("GetMobilenum", account, rest);
    EXPECT_EQ(answer["Return"], "True") << rest << " " << answer.dump();
    return answer.value("mobile", "");
  }

  SimulatorProcess sim_;
};

TEST_F(NumberEndpoints, TakeMatchesFiltersAndChargesThePrice) {
  struct Case {
    const char* query;
    std::set<std::string> numbers;
  };
  // Filters combine, and size is an upper limit: size=10 with a matching city still succeeds with
  // two numbers. cr=9 matches all four numbers in the pool, while cr=4 in the refusal test below
  // matches none. The area may be a city or a province and is understood in UTF-8 or GBK.
  const Case cases[] = {
      {"&ID=1&size=2&cr=1", {"13800000001", "13800000002"}},
      {"&ID=1&cr=2", {"13000000003"}},
      {"&ID=1&size=10&area=%E6%88%90%E9%83%BD", {"13800000002", "13300000004"}},  // city
      {"&ID=1&size=10&area=%E5%B9%BF%E4%B8%9C", {"13800000001", "13000000003"}},  // province
      {"&ID=1&size=10&onks=%E7%94%B2", {"13800000001", "13300000004"}},
      {"&ID=1&size=3&area=%C9%EE%DB%DA&onks=%E7%94%B2&cr=1", {"13800000001"}},  // GBK area
      {"&ID=1&size=10&cr=9", {"13800000001", "13800000002", "13000000003", "13300000004"}},
      {"&ID=1&mobile=13300000004", {"13300000004"}},
  };
  std::string money = "10.00";
  for (const Case& c : cases) {
    json answer = Call("GetMobilenum", kAlice, c.query);
    ASSERT_EQ(answer["Return"], "True") << c.query << " " << answer.dump();
    EXPECT_EQ(SplitNumbers(answer["mobile"]), c.numbers) << c.query;
    EXPECT_EQ(sim_.Control("/__sim/state?Uid=alice")["held"].size(), c.numbers.size());
    // Releasing after each row puts the numbers back for the next one and keeps the held count
    // equal to that row's own numbers.
    EXPECT_EQ(Call("ReleaseMobile", kAlice, "")["Return"], "True");
  }
  // 15 numbers at 0.10 each.
  EXPECT_EQ(Call("GetMyinfo", kAlice, "")["Money"], "8.50");
}

TEST_F(NumberEndpoints, TakeRefusesWithTheReasonOfAPlatform) {
  // Alice holds this number throughout, which sets up two rows below: she is told she already has
  // it, Bob that it is taken.
  Take("&ID=1&mobile=13800000001");
  struct Case {
    const char* account;
    const char* query;
    const char* reason;
  };
  // 11, 0 and "abc" lie outside the allowed sizes 1 to 10 and share one reason. The two balance
  // rows rely on the prices of projects 4 and 3 in the data file being above what Alice and Bob
  // have left.
  const Case cases[] = {
      {kAlice, "&ID=999&size=1", "无此项目"},
      {kAlice, "&ID=", "无此项目"},
      {kAlice, "&ID=1&size=11", "每次只能获取1-10个号码"},
      {kAlice, "&ID=1&size=0", "每次只能获取1-10个号码"},
      {kAlice, "&ID=1&size=abc", "每次只能获取1-10个号码"},
      {kAlice, "&ID=1&cr=4", "暂无符合条件的号码,请稍后再试"},
      {kAlice, "&ID=1&mobile=123", "手机号不正确"},
      {kAlice, "&ID=1&mobile=13999999999", "指定的号码不在号码池中"},
      {kAlice, "&ID=1&mobile=13800000001", "您已获取此号码"},
      {kBob, "&ID=1&mobile=13800000001", "此号码已被占用"},
      {kAlice, "&ID=4&size=1", "余额不足,请充值"},
      {kBob, "&ID=3&size=1", "余额不足,请充值"},
      {"Uid=alice&Pwd=x", "&ID=1", "帐号或密码错误"},
  };
  for (const Case& c : cases) {
    json answer = Call("GetMobilenum", c.account, c.query);
    EXPECT_EQ(answer["Return"], "False") << c.query;
    EXPECT_EQ(answer["Info"], c.reason) << c.query;
  }
  EXPECT_EQ(Call("GetMyinfo", kBob, "")["Money"], "1.00");  // refusals cost nothing
}

TEST_F(NumberEndpoints, CodeWaitsUntilPushedThenArrivesOnce) {
  const std::string number = Take("&ID=1&mobile=13800000001");
  const std::string poll = "&ID=1&Mobile=" + number;
  json waiting = Call("GetCode", kAlice, poll);
  EXPECT_EQ(waiting["Return"], "False");
  EXPECT_EQ(waiting["Info"], "尚未收到短信,请稍后再试");

  EXPECT_EQ(sim_.Control("/__sim/push-code?mobile=" + number)["ok"], true);
  json code = Call("GetCode", kAlice, poll);
  ASSERT_EQ(code["Return"], "True");
  const std::string text = code["Info"];
  // "码NNNNNN号NNNNNNNN": a code and a reference number, two digit runs.
  EXPECT_EQ(std::count_if(text.begin(), text.end(), ::isdigit), 14) << text;
  // A code is handed out once. The next poll goes back to waiting, although the number is still
  // held.
  EXPECT_EQ(Call("GetCode", kAlice, poll)["Return"], "False");

  // The text is form-encoded, so "+" arrives as a space in "验证码 4321".
  sim_.Control("/__sim/push-code?mobile=" + number + "&text=%E9%AA%8C%E8%AF%81%E7%A0%81+4321");
  EXPECT_EQ(Call("GetCode", kAlice, poll)["Info"], "验证码 4321");
  EXPECT_EQ(sim_.Control("/__sim/state?Uid=alice")["received"].size(), 2u);
  // Nobody holds this number, so there is no one to deliver a code to.
  EXPECT_EQ(sim_.Control("/__sim/push-code?mobile=13800000002")["ok"], false);
}

TEST_F(NumberEndpoints, CodePollRefusals) {
  // One number is held for the SMS project 1 and one for the voice project 3, so rows can mismatch
  // number, project and endpoint.
  Take("&ID=1&mobile=13800000001");
  Take("&ID=3&mobile=13300000004");
  struct Case {
    const char* endpoint;
    const char* account;
    const char* query;
    const char* reason;
  };
  // A number is held for one project, so asking under another counts as not held. Project 77 is
  // reported as unknown even though the number is not held for it either, which shows that the
  // project is checked first.
  const Case cases[] = {
      {"GetCode", kAlice, "&ID=1&Mobile=13800000002", "未获取此手机号"},
      {"GetCode", kBob, "&ID=1&Mobile=13800000001", "未获取此手机号"},
      {"GetCode", kAlice, "&ID=3&Mobile=13800000001", "未获取此手机号"},  // held for 1
      {"GetCode", kAlice, "&ID=1&Mobile=1380000", "手机号不正确"},
      {"GetCode", kAlice, "&ID=1&Mobile=", "手机号不正确"},
      {"GetCode", kAlice, "&ID=77&Mobile=13800000001", "无此项目"},
      {"GetCode", kAlice, "&ID=3&Mobile=13300000004", "此项目不是接收短信项目"},
      {"GetVoiceCode", kAlice, "&ID=1&Mobile=13800000001", "此项目不是语音项目"},
      {"GetCode", kAlice, "&ID=1&Mobile=13800000001&ContinueID=999", "继续使用的项目不存在"},
      {"GetVoiceCode", kAlice, "&ID=3&Mobile=13300000004", "尚未收到语音,请稍后再试"},
  };
  for (const Case& c : cases) {
    json answer = Call(c.endpoint, c.account, c.query);
    EXPECT_EQ(answer["Return"], "False") << c.endpoint << c.query;
    EXPECT_EQ(answer["Info"], c.reason) << c.endpoint << c.query;
  }
}

TEST_F(NumberEndpoints, ContinueIdMovesTheNumberToAVoiceProjectWithARecording) {
  const std::string number = Take("&ID=1&mobile=13800000001");
  sim_.Control("/__sim/push-code?mobile=" + number);
  // ContinueID delivers the waiting code and in the same call moves the number to project 3,
  // without a release and a new take.
  EXPECT_EQ(Call("GetCode", kAlice, "&ID=1&Mobile=" + number + "&ContinueID=3")["Return"], "True");
  EXPECT_EQ(sim_.Control("/__sim/state?Uid=alice")["held"][0]["project"], "3");
  // The old project no longer owns the number, so a poll under project 1 is refused.
  EXPECT_EQ(Call("GetCode", kAlice, "&ID=1&Mobile=" + number)["Info"], "未获取此手机号");

  sim_.Control("/__sim/push-code?mobile=" + number);
  json voice = Call("GetVoiceCode", kAlice, "&ID=3&Mobile=" + number + "&ContinueID=3");
  ASSERT_EQ(voice["Return"], "True");
  EXPECT_EQ(voice["Info"].get<std::string>().rfind("语音", 0), 0u);
  const std::string address = voice["Voice"];
  ASSERT_EQ(address.rfind(sim_.Origin() + "/files/", 0), 0u) << address;
  auto recording = sim_.Get(address.substr(sim_.Origin().size()));
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->status, 200);
  // A WAVE file starts with "RIFF", then four bytes of size, then "WAVE" at offset 8, so the size
  // is skipped here.
  EXPECT_EQ(recording->body.substr(0, 4), "RIFF");
  EXPECT_EQ(recording->body.substr(8, 4), "WAVE");
}

// Shortens the code delay to 150 ms so that a code can arrive without a push while the test waits.
class NumberEndpointsFastCodes : public NumberEndpoints {
 protected:
  NumberEndpointsFastCodes() : NumberEndpoints(150) {}
};

TEST_F(NumberEndpointsFastCodes, CodeArrivesByItselfAfterTheDelay) {
  const std::string number = Take("&ID=1&mobile=13800000001");
  EXPECT_EQ(Call("GetCode", kAlice, "&ID=1&Mobile=" + number)["Return"], "False");
  // Twice the 150 ms delay. The poll before it must fall inside the delay to find nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Call("GetCode", kAlice, "&ID=1&Mobile=" + number)["Return"], "True");
}

TEST_F(NumberEndpoints, SentMessageReachesSuccessOverPolls) {
  const std::string number = Take("&ID=2&mobile=13800000002");
  json sent = Call("SendMessages", kAlice, "&ID=2&Mobilenum=" + number + "&Messages=%E4%BD%A0%E5%A5%BD");
  ASSERT_EQ(sent["Return"], "True") << sent.dump();
  const std::string ordinal = sent["Ordinal"];
  // A poll reports the current state and moves the message one step on. The last state is asked
  // for twice because it must stay there.
  for (const char* state : {"等待发送", "正在发送", "发送成功", "发送成功"}) {
    json answer = Call("GetInfoState", kAlice, "&Ordinal=" + ordinal);
    EXPECT_EQ(answer["Return"], "True");
    EXPECT_EQ(answer["Info"], state);
  }
  json record = sim_.Control("/__sim/state?Uid=alice")["sent"][0];
  EXPECT_EQ(record["text"], "你好");
  EXPECT_EQ(record["state"], "发送成功");

  struct Case {
    const char* endpoint;
    const char* account;
    std::string query;
    const char* reason;
  };
  // A message record belongs to the account that sent it, so Bob cannot read Alice's by its
  // ordinal. A number must also be held for the project before a message can be sent from it.
  const Case refusals[] = {
      {"SendMessages", kAlice, "&ID=2&Mobilenum=" + number + "&Messages=", "短信内容不能为空"},
      {"SendMessages", kAlice, "&ID=1&Mobilenum=" + number + "&Messages=x", "此项目不是发送短信项目"},
      {"SendMessages", kAlice, "&ID=2&Mobilenum=13800000001&Messages=x", "未获取此手机号"},
      {"GetInfoState", kBob, "&Ordinal=" + ordinal, "无此短信记录"},
      {"GetInfoState", kAlice, "&Ordinal=", "无此短信记录"},
  };
  for (const Case& c : refusals) {
    json answer = Call(c.endpoint, c.account, c.query);
    EXPECT_EQ(answer["Return"], "False") << c.query;
    EXPECT_EQ(answer["Info"], c.reason) << c.query;
  }
}

TEST_F(NumberEndpoints, ReleaseOneByProjectOrAllReturnsNumbersToThePool) {
  Take("&ID=1&mobile=13800000001");
  Take("&ID=1&mobile=13000000003");
  Take("&ID=2&mobile=13800000002");
  // Asks the simulator afresh on each call, so the counts below follow the releases.
  auto held = [&] { return sim_.Control("/__sim/state?Uid=alice")["held"].size(); };

  EXPECT_EQ(Call("ReleaseMobile", kAlice, "&Mobile=13800000001&ID=1")["Return"], "True");
  EXPECT_EQ(Call("ReleaseMobile", kAlice, "&Mobile=13800000001&ID=1")["Info"], "未获取此手机号");
  EXPECT_EQ(Call("ReleaseMobile", kBob, "&Mobile=13000000003&ID=1")["Info"], "未获取此手机号");
  // Of three numbers one was released; the repeated release and Bob's attempt changed nothing.
  EXPECT_EQ(held(), 2u);
  // Without Mobile, ID releases what is held for that project; with neither, the call further down
  // releases all the rest.
  EXPECT_EQ(Call("ReleaseMobile", kAlice, "&ID=2")["Return"], "True");
  EXPECT_EQ(held(), 1u);
  EXPECT_EQ(Call("ReleaseMobile", kAlice, "")["Return"], "True");
  EXPECT_EQ(held(), 0u);
  // Another account can take the number at once, which proves that it went back to the pool and
  // did not just leave Alice's list.
  EXPECT_EQ(Take("&ID=1&mobile=13800000001", kBob), "13800000001");
}

}  // namespace
}  // namespace norvak::sim::test
