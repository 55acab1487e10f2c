#include "workspace/code_guess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace norvak {
namespace {

struct GuessCase {
  const char* message;
  const char* expected;  // "" when no digits could be the code
};

// Messages in the shapes services send (Chinese, traditional, English,
// mixed; banks, delivery, shopping, games, government), with the traps
// people report: an order number, a hotline, a card's last digits, a date,
// an amount, a duration, a phone number or the sender's tag next to the code.
constexpr GuessCase kMessages[] = {
    // the simulator's projects
    {"【青柠外卖】您的验证码是483920，10分钟内有效，请勿泄露。", "483920"},
    {"【星河游戏】验证码5531，订单号20261214，请勿告诉他人。", "5531"},
    {"【星河游戏】订单号20261214，验证码5531，请勿告诉他人。", "5531"},
    {"【云朵出行】718204(登录验证码)。工作人员不会向您索要，请勿泄露。", "718204"},
    {"【墨竹阅读】验证码：6612，客服电话400812345。", "6612"},
    {"北辰语音验证码2946，重复一遍，2946", "2946"},
    {"您的语音验证码是83017", "83017"},
    // the word before the digits
    {"验证码：483920", "483920"},
    {"校验码 73920815，请在页面中输入。", "73920815"},
    {"您的动态码为 0417，5分钟内有效", "0417"},
    {"【某银行】动态密码629104，您尾号8831的卡正在网上支付，请勿泄露。", "629104"},
    {"您的确认码是 3319，请勿转发", "3319"},
    {"Your verification code is 482913. It expires in 10 minutes.", "482913"},
    {"Your CODE: 7710", "7710"},
    {"[Acme] code 039281, valid for 5 min", "039281"},
    // the word after the digits
    {"483920是您的验证码，请勿泄露", "483920"},
    {"392011 is your login code. Don't share it.", "392011"},
    {"G-724019 is your verification code.", "724019"},
    // traps before a code word
    {"您尾号8831的银行卡收到验证码623904", "623904"},
    {"订单12345678的验证码是662107", "662107"},
    {"客服热线95533，验证码449201", "449201"},
    {"如有疑问请致电客服电话95588。您的验证码：100293", "100293"},
    {"2026年12月14日 验证码 5829", "5829"},
    {"支付金额1280.00元，验证码583920", "583920"},
    {"订单验证码 3302 请勿泄露", "3302"},  // the code word is nearer than the trap
    // phone numbers and joined digits are never the code
    {"验证码已发送至13800001234，请查收：5521", "5521"},
    {"请拨打400-820-8820获取帮助，验证码8821", "8821"},
    {"验证码为1234567890123", ""},
    {"客服电话：95588", ""},
    {"订单号 88231042 已发货", ""},
    // no code word: the first digits that are no trap
    {"【快递】取件码 5-2-3011，请凭 883012 到驿站取件", "883012"},
    {"您正在登录，请输入 229013 完成操作", "229013"},
    {"Use 7733 to sign in", "7733"},
    // nothing to guess
    {"", ""},
    {"尚未收到短信,请稍后再试", ""},
    {"验证码123，请勿泄露", ""},

    // codes of letters and digits, named by a code word
    {"验证码：AB7K2Q，5分钟内有效", "AB7K2Q"},
    {"您的重置码为 A3F9C1，请在页面输入。安全码 A3F9C1 仅本次有效", "A3F9C1"},
    {"Your verification code is X7Y2Z9", "X7Y2Z9"},
    {"Your code: ABCDEF. Do not share it.", "ABCDEF"},
    {"Use code k3m9p2 to sign in", "k3m9p2"},
    {"【云盘】激活码 QW12ER，有效期24小时", "QW12ER"},
    {"Your login code is 7K3M, do not share", "7K3M"},
    // a plain word is never the code
    {"Your code is hello", ""},
    {"您的验证码是 mima，请勿泄露", ""},
    {"Use the code below. Thanks, Support", ""},

    // traditional forms
    {"【台灣銀行】您的驗證碼為 602938，請於5分鐘內輸入。", "602938"},
    {"校驗碼：771204，請勿告知他人", "771204"},
    {"您的動態碼是 5813，訂單號 20261214", "5813"},
    {"動態密碼 309481，尾號 6612 之信用卡消費 NT$1,280", "309481"},
    {"您的確認碼為 HK82QD", "HK82QD"},

    // English and mixed
    {"Your OTP is 482019. Valid for 10 minutes.", "482019"},
    {"OTP: 903211 for your transaction of INR 4500 at AMAZON", "903211"},
    {"Your OTP for HDFC Bank NetBanking is 664120. Do not share.", "664120"},
    {"Your security code is 118273. Reply STOP to opt out.", "118273"},
    {"Your passcode: 5590", "5590"},
    {"Your PIN: 8264", "8264"},
    {"Enter 4410 as your verification code", "4410"},
    {"Your postcode 100010 has been saved", "100010"},  // no code word: the first run
    {"Shipping to 94107. Your code is 7731", "7731"},
    {"【Steam】您的登录验证码 F9K2M，请勿分享", "F9K2M"},

    // the sender's tag is not the code
    {"【12306】您的验证码是 483920，请勿泄露", "483920"},
    {"【12306】铁路客服提醒您，订单 E123456789 已出票", ""},
    {"[BANK8888] 您的验证码 552013", "552013"},
    {"您的验证码为 7744【京东】", "7744"},
    {"Your code is 9021 [ACME]", "9021"},
    {"【10086】尊敬的客户，您本月话费余额 56.20 元", ""},
    // unless it is the only thing a code word names, or brackets after one hold the code
    {"【AB12CD】是您的验证码", "AB12CD"},
    {"您的验证码【482913】，请勿泄露", "482913"},
    {"Your verification code: [K7Q2P9]", "K7Q2P9"},

    // banks
    {"【工商银行】您尾号1234的卡于12月14日支出人民币2,300.00元。验证码 830291，请勿泄露。", "830291"},
    {"【招商银行】验证码：519203，您正在进行转账，金额 5000 元，如非本人操作请致电95555", "519203"},
    {"您账户 6222 **** 8831 的动态密码为 220419", "220419"},
    {"【建设银行】您的账户余额 10234.56 元。客服热线 95533", ""},
    // delivery
    {"【菜鸟驿站】您的包裹已到，取件码 12-3-4502，请凭码取件", ""},
    {"【顺丰速运】快递员将于30分钟内送达，收件验证码 7712", "7712"},
    {"【美团】您的外卖订单 3302981 已送达，验证码 4481", "4481"},
    // shopping
    {"【淘宝】验证码 662819，您正在登录，10分钟内有效", "662819"},
    {"【拼多多】您的验证码是 0931，订单号 231209998877", "0931"},
    {"双十一满 300 减 50，会员积分 8800 积分即将过期", ""},
    // games
    {"【王者荣耀】您的验证码为 303918，有效期 5 分钟", "303918"},
    {"[Riot] Your security code is 48QX2T", "48QX2T"},
    {"您获得 2000 积分，验证码 5521 用于领取", "5521"},
    // government
    {"【国家政务服务平台】您的验证码为 271930，10 分钟内有效", "271930"},
    {"【个人所得税】验证码 880112，工作人员不会索取", "880112"},
    {"【12345】您的工单编号 20261214001 已受理", ""},
    // a duration, a year and a phone number next to the code
    {"有效期 1440 分钟，验证码 2290", "2290"},
    {"2027年验证码 3381", "3381"},
    {"请致电 13912345678 确认，验证码：4477", "4477"},
};

TEST(CodeGuessTest, PicksTheDigitsACodeWordNamesAndSkipsTheTraps) {
  for (const auto& [message, expected] : kMessages) {
    EXPECT_EQ(BestCodeGuess(message).value_or(""), expected) << message;
  }
}

TEST(CodeGuessTest, TheMenuOffersEveryCandidateWithTheBestAmongThem) {
  struct Case {
    const char* message;
    std::vector<std::string> candidates;
    std::optional<std::size_t> best;
  } cases[] = {
      {"验证码 482913，订单号 7 与 20261213 和 12", {"482913", "20261213"}, 0},
      {"订单号 88231042，验证码：AB7K2Q", {"88231042", "AB7K2Q"}, 1},
      {"111 22 333 4444 55555 666666", {"111", "333", "4444", "55555"}, 2},
      // the best comes after four others: it takes the last place
      {"单号 111 222 333 444 555，验证码 918273", {"111", "222", "333", "918273"}, 3},
      {"Your code is hello", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    CodeGuess guess = GuessCode(c.message);
    EXPECT_EQ(guess.candidates, c.candidates) << c.message;
    EXPECT_EQ(guess.best, c.best) << c.message;
  }
}

TEST(CodeGuessTest, LongTextsAreScannedOnce) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "订单号12345678，";
  text += "验证码 918273";
  EXPECT_EQ(BestCodeGuess(text).value_or(""), "918273");
  EXPECT_FALSE(BestCodeGuess(std::string(1 << 20, '7')).has_value());
}

}  // namespace
}  // namespace norvak
