#include "workspace/arrival_notice.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvak {
namespace {

ArrivedCode Sms(std::string key, std::string project, std::string number, std::string code) {
  return {std::move(key), std::move(project), std::move(number), std::move(code), false};
}

TEST(ArrivalNoticeTest, OneCodeNamesItsProjectNumberAndBestGuess) {
  // Two digit runs compete here: 5531 follows the code word and 20261214 follows the word for an
  // order number, so 5531 is copied.
  const ArrivedCode arrivals[] = {Sms("111111", "星河游戏", "13800001234", "【星河游戏】验证码5531，订单号20261214")};
  ArrivalNotice notice = NoticeFor(arrivals);
  EXPECT_EQ(notice.title, "星河游戏");
  EXPECT_EQ(notice.text, "验证码 5531\n号码 13800001234");
  EXPECT_EQ(notice.rowKey, "111111");
  EXPECT_EQ(notice.copyText, "5531");
}

TEST(ArrivalNoticeTest, AVoiceCodeSaysSoAndACodeWithoutDigitsIsCopiedWhole) {
  const ArrivedCode voice[] = {{"222222", "北辰", "13900002222", "北辰语音验证码2946", true}};
  EXPECT_EQ(NoticeFor(voice).text, "收到新语音\n号码 13900002222");
  EXPECT_EQ(NoticeFor(voice).copyText, "2946");
  const ArrivedCode wordsOnly[] = {Sms("333333", "12", "13700003333", "请点击链接完成验证")};
  EXPECT_EQ(NoticeFor(wordsOnly).copyText, "请点击链接完成验证");
  EXPECT_EQ(ArrivalStatusFor(voice), "13900002222 收到新语音");
}

TEST(ArrivalNoticeTest, SeveralCodesMakeOneNoticeThatCountsThem) {
  std::vector<ArrivedCode> arrivals;
  for (int i = 0; i < 5; ++i) {
    arrivals.push_back(Sms("k" + std::to_string(i), "P" + std::to_string(i), "1380000000" + std::to_string(i),
                           "验证码 40" + std::to_string(i) + "1"));
  }
  ArrivalNotice three = NoticeFor(std::span(arrivals).first(3));
  EXPECT_EQ(three.title, "收到3个验证码");
  EXPECT_EQ(three.text, "P0 4001\nP1 4011\nP2 4021");
  EXPECT_EQ(three.rowKey, "k0");
  EXPECT_EQ(three.copyText, "4001");
  EXPECT_EQ(ArrivalStatusFor(std::span(arrivals).first(1)), "13800000000 收到验证码 4001");
  EXPECT_EQ(ArrivalStatusFor(std::span(arrivals).first(2)),
            "收到2个验证码:13800000000 收到验证码 4001;13800000001 收到验证码 4011");
  EXPECT_EQ(ArrivalStatusFor(arrivals).rfind("收到5个验证码:13800000000", 0), 0u);
  EXPECT_TRUE(ArrivalStatusFor({}).empty());
  ArrivalNotice five = NoticeFor(arrivals);
  EXPECT_EQ(five.title, "收到5个验证码");
  EXPECT_EQ(five.text.substr(five.text.size() - 4), "\n…");
  EXPECT_TRUE(NoticeFor({}).title.empty());
}

}  // namespace
}  // namespace norvak
