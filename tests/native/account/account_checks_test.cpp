#include "account/account_checks.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

TEST(AccountChecks, LoginNeedsSixBytesOfAccountThenOfPassword) {
  EXPECT_EQ(LoginProblem("abcde", "123456"), "× 帐号长度不够6位");
  EXPECT_EQ(LoginProblem("abcdef", "12345"), "× 密码长度不够6位");
  EXPECT_EQ(LoginProblem("abcde", "1"), "× 帐号长度不够6位");
  EXPECT_EQ(LoginProblem("\xd6\xd0\xce\xc4\xd5\xca", "123456"), "");  // three Chinese characters = 6 bytes
  EXPECT_EQ(LoginProblem("abcdef", "123456"), "");
}

TEST(AccountChecks, RegistrationReportsTheFirstFailingCheckInOrder) {
  RegistrationForm valid{"tester9", "secret1", "secret1", "12345678", "a@b.cnxx", "13800000000", "", false};
  EXPECT_EQ(RegistrationProblem(valid), "");

  struct Case {
    const char* what;
    void (*change)(RegistrationForm&);
    const char* message;
  };
  const Case cases[] = {
      {"short account", [](RegistrationForm& f) { f.account = "abc"; f.password = "1"; }, "× 帐号长度不够6位"},
      {"short password", [](RegistrationForm& f) { f.password = "12345"; f.passwordAgain = "x"; }, "× 密码长度不够6位"},
      {"passwords differ", [](RegistrationForm& f) { f.passwordAgain = "Secret1"; f.email = ""; }, "× 两次密码不一致"},
      {"no @", [](RegistrationForm& f) { f.email = "abcdefgh"; f.qq = ""; }, "× 邮箱格式不正确"},
      {"@ but 5 bytes", [](RegistrationForm& f) { f.email = "a@b.c"; }, "× 邮箱格式不正确"},
      {"@ and 7 bytes", [](RegistrationForm& f) { f.email = "a@b.cnx"; }, "× 邮箱格式不正确"},
      {"short qq", [](RegistrationForm& f) { f.qq = "1234567"; f.phone = ""; }, "× QQ不正确"},
      {"phone 10 bytes", [](RegistrationForm& f) { f.phone = "1380000000"; }, "× 手机号不正确"},
      {"phone not 1", [](RegistrationForm& f) { f.phone = "23800000000"; }, "× 手机号不正确"},
      {"developer without alipay", [](RegistrationForm& f) { f.developer = true; f.alipay = "12345"; }, "× 支付宝不正确"},
  };
  for (const auto& c : cases) {
    RegistrationForm form = valid;
    c.change(form);
    EXPECT_EQ(RegistrationProblem(form), c.message) << c.what;
  }
}

TEST(AccountChecks, RegistrationLooksAtLengthsOnly) {
  // Letters in QQ and phone pass; an ordinary user's short Alipay text is ignored.
  RegistrationForm form{"tester9", "secret1", "secret1", "qqnumber", "mail@x.y", "1abcdefghij", "x", false};
  EXPECT_EQ(RegistrationProblem(form), "");
  form.developer = true;
  form.alipay = "pay@x.y";
  EXPECT_EQ(RegistrationProblem(form), "");
}

TEST(AccountChecks, AutomaticLoginNeedsTheBoxAndBothTexts) {
  EXPECT_TRUE(ShouldLogInAutomatically("abcdef", "123456", true));
  EXPECT_FALSE(ShouldLogInAutomatically("abcdef", "123456", false));
  EXPECT_FALSE(ShouldLogInAutomatically("abcdef", "", true));
  EXPECT_FALSE(ShouldLogInAutomatically("abcde", "123456", true));
}

}  // namespace
}  // namespace norvak
