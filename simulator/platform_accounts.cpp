/*
 * Answers version, balance, registration and news requests. The version and news endpoints need no
 * login, while GetMyinfo authenticates first. SetNewUid appends to world_.accounts, where later
 * requests look the account up. They all rely on the lock that Handle has taken.
 */
#include "simulator/gbk_codec.h"
#include "simulator/platform.h"

namespace norvak::sim {

ApiAnswer Platform::GetOnVersion(const QueryString&) {
  ApiAnswer answer = Accept("", true);
  answer.body["Version"] = version_.version;
  answer.body["Address"] = version_.address;
  if (!version_.sha256.empty()) answer.body["Sha256"] = version_.sha256;
  if (!version_.signature.empty()) answer.body["Signature"] = version_.signature;
  return answer;
}

ApiAnswer Platform::GetMyinfo(const QueryString& query) {
  std::string reason;
  Account* account = Authenticate(query, &reason);
  if (!account) return Refuse(reason);
  ApiAnswer answer = Accept("查询成功");
  answer.body["Money"] = FormatMoney(account->balance);
  return answer;
}

ApiAnswer Platform::SetNewUid(const QueryString& query) {
  const std::string uid = query.GetOr("Uid");
  const std::string pwd = query.GetOr("Pwd");
  const std::string type = query.GetOr("Type");
  const std::string mailbox = query.GetOr("Mailbox");
  const std::string phone = query.GetOr("Phone");
  const std::string qq = query.GetOr("QQ");
  const std::string alipay = query.GetOr("Alipay");

  // The checks run in this order and the first to fail gives the reason; nothing is stored until
  // all have passed.
  if (uid.empty()) return Refuse("帐号不能为空");
  if (uid.size() > 32 || uid.find_first_of(" \t\r\n'\"<>") != std::string::npos) {
    return Refuse("帐号格式不正确");
  }
  // Handle's lock covers both this test and the push_back below, so two concurrent registrations
  // of one name cannot both succeed.
  if (world_.FindAccount(uid)) return Refuse("该帐号已被注册");
  // The length is counted in GBK bytes, where a common Chinese character takes two: three of them
  // reach 6, though UTF-8 would count nine.
  if (Utf8ToGbk(pwd).size() < 6) return Refuse("密码长度不能少于6位");
  if (type != "1" && type != "2") return Refuse("注册类型不正确");
  if (mailbox.find('@') == std::string::npos) return Refuse("邮箱格式不正确");
  if (phone.size() != 11) return Refuse("手机号码格式不正确");
  if (qq.empty()) return Refuse("QQ号码不能为空");
  if (type == "2" && alipay.empty()) return Refuse("开发者请填写支付宝帐号");

  Account account;
  account.uid = uid;
  account.pwd = pwd;
  account.type = type;
  account.mailbox = mailbox;
  account.phone = phone;
  account.qq = qq;
  if (type == "2") account.alipay = alipay;  // a user's Alipay is not kept
  world_.accounts.push_back(std::move(account));
  return Accept("注册成功");
}

ApiAnswer Platform::GetLatestNews(const QueryString&) { return Accept(world_.news); }

}  // namespace norvak::sim
