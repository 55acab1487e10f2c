/*
 * Decides from the typed texts alone whether a login or registration may be sent. The first
 * failing test returns its message, so the order of the tests decides what the user sees, and an
 * empty string means go ahead. Automatic login uses the same minimum lengths as a manual one.
 */
#include "account/account_checks.h"

namespace norvak {

namespace {

constexpr std::size_t kMinimumLength = 6;

}  // namespace

std::string LoginProblem(const std::string& account, const std::string& password) {
  if (account.size() < kMinimumLength) return "× 帐号长度不够6位";
  if (password.size() < kMinimumLength) return "× 密码长度不够6位";
  return {};
}

std::string RegistrationProblem(const RegistrationForm& form) {
  if (form.account.size() < kMinimumLength) return "× 帐号长度不够6位";
  if (form.password.size() < kMinimumLength) return "× 密码长度不够6位";
  if (form.password != form.passwordAgain) return "× 两次密码不一致";
  if (form.email.find('@') == std::string::npos || form.email.size() < 6) return "× 邮箱格式不正确";
  if (form.email.size() < 8) return "× 邮箱格式不正确";
  if (form.qq.size() < 8) return "× QQ不正确";
  // The size test comes first, so front() is not called on an empty phone text.
  if (form.phone.size() != 11 || form.phone.front() != '1') return "× 手机号不正确";
  if (form.developer && form.alipay.size() < kMinimumLength) return "× 支付宝不正确";
  return {};
}

bool ShouldLogInAutomatically(const std::string& account, const std::string& password,
                              bool autoLoginChecked) {
  return autoLoginChecked && account.size() >= kMinimumLength && password.size() >= kMinimumLength;
}

}  // namespace norvak
