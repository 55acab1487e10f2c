#include "workspace/code_guess.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

struct GuessCase {
  const char* message;
  const char* expected;  // "" when no digits could be the code
};

// Messages as services send them, with the traps people report: an order
// number, a hotline, a card's last digits, a date or an amount next to the code.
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
};

TEST(CodeGuessTest, PicksTheDigitsACodeWordNamesAndSkipsTheTraps) {
  for (const auto& [message, expected] : kMessages) {
    EXPECT_EQ(BestCodeGuess(message).value_or(""), expected) << message;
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
