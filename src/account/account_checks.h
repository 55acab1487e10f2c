#pragma once
// The checks the login and registration panels make before calling the
// platform. Texts are the GBK bytes of what was typed: the platform counts
// lengths in bytes of code page 936 (a Chinese character counts 2).
#include <string>

namespace norvak {

struct RegistrationForm {
  std::string account;
  std::string password;
  std::string passwordAgain;
  std::string qq;
  std::string email;
  std::string phone;
  std::string alipay;
  bool developer = false;
};

// The status-line message (UTF-8) of the first failing check; empty when the
// login may go ahead.
std::string LoginProblem(const std::string& account, const std::string& password);

// The same for registration; the checks run in a fixed order and only the
// first failure is reported.
std::string RegistrationProblem(const RegistrationForm& form);

// Automatic login needs both remembered texts of 6 bytes or more.
bool ShouldLogInAutomatically(const std::string& account, const std::string& password,
                              bool autoLoginChecked);

}  // namespace norvak
