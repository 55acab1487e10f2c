/*
 * Keeps the platform's shared state and the entry points to it. Handle picks an endpoint method by
 * name and runs it with mutex_ held; the method builds its reply from Refuse or Accept, often
 * after Authenticate. The setters, Reset, PushCode and State take the same lock, so endpoint
 * methods must not call them: the mutex is not recursive. Message digits and number picks draw
 * from one seeded generator, so the order of requests decides which values each one gets.
 */
#include "simulator/platform.h"

#include <utility>

namespace norvak::sim {

ApiAnswer Refuse(std::string reason, bool utf8) {
  Json body;
  body["Return"] = "False";
  body["Info"] = std::move(reason);
  return {std::move(body), utf8};
}

// Return holds the text "True", not a JSON boolean. The body keeps insertion order, so members
// that an endpoint adds later follow Return and Info.
ApiAnswer Accept(std::string info, bool utf8) {
  Json body;
  body["Return"] = "True";
  body["Info"] = std::move(info);
  return {std::move(body), utf8};
}

Platform::Platform(World world, std::uint64_t seed, std::chrono::milliseconds codeDelay,
                   FileStore& files)
    : seed_(seed), codeDelay_(codeDelay), files_(files) {
  Reset(std::move(world));
}

void Platform::SetOrigin(std::string origin) {
  std::lock_guard lock(mutex_);
  origin_ = std::move(origin);
}

// The constructor uses this too. Reseeding the generator and zeroing the counters lets a run
// repeat with the same draws and ordinals. The origin and the version answer are kept.
void Platform::Reset(World world) {
  std::lock_guard lock(mutex_);
  world_ = std::move(world);
  random_.seed(seed_);
  holdings_.clear();
  deliveries_.clear();
  sent_.clear();
  sentOrder_.clear();
  nextOrdinal_ = 0;
  nextRecording_ = 0;
}

std::optional<ApiAnswer> Platform::Handle(std::string_view endpoint, const QueryString& query) {
  using Method = ApiAnswer (Platform::*)(const QueryString&);
  // Names must match exactly, case included, as "getOnks" shows. The two code endpoints are
  // dispatched separately because PollCode takes an extra argument and does not fit Method.
  static const std::map<std::string_view, Method> kEndpoints = {
      {"GetOnVersion", &Platform::GetOnVersion},   {"GetMyinfo", &Platform::GetMyinfo},
      {"SetNewUid", &Platform::SetNewUid},         {"GetLatestNews", &Platform::GetLatestNews},
      {"SearchID", &Platform::SearchID},           {"GetArea", &Platform::GetArea},
      {"getOnks", &Platform::GetOnks},             {"GetMobilenum", &Platform::GetMobilenum},
      {"SendMessages", &Platform::SendMessages},   {"GetInfoState", &Platform::GetInfoState},
      {"ReleaseMobile", &Platform::ReleaseMobile},
  };
  std::lock_guard lock(mutex_);
  if (endpoint == "GetCode") return PollCode(query, false);
  if (endpoint == "GetVoiceCode") return PollCode(query, true);
  auto it = kEndpoints.find(endpoint);
  if (it == kEndpoints.end()) return std::nullopt;
  return (this->*(it->second))(query);
}

// The pointer leads into world_, so it may be used only while the lock is held. An unknown account
// and a wrong password give the same reason.
Account* Platform::Authenticate(const QueryString& query, std::string* reason) {
  std::string uid = query.GetOr("Uid");
  std::string pwd = query.GetOr("Pwd");
  if (uid.empty()) {
    *reason = "帐号不能为空";
    return nullptr;
  }
  if (pwd.empty()) {
    *reason = "密码不能为空";
    return nullptr;
  }
  Account* account = world_.FindAccount(uid);
  if (!account || account->pwd != pwd) {
    *reason = "帐号或密码错误";
    return nullptr;
  }
  return account;
}

std::string Platform::MakeCodeDigits(int length) {
  std::string digits;
  for (int i = 0; i < length; ++i) digits.push_back(static_cast<char>('0' + random_() % 10));
  // A leading zero is replaced so the length survives being read as a number: "0472" becomes
  // "1472". The length must be at least 1 for front() to be valid.
  if (digits.front() == '0') digits.front() = '1';
  return digits;
}

std::string Platform::MakeMessage(const Project& project) {
  auto fill = [](std::string text, const std::string& marker, const std::string& value) {
    // The search resumes behind the inserted value, so a value that contains the marker is not
    // expanded again.
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
      text.replace(at, marker.size(), value);
    }
    return text;
  };
  std::string text = fill(project.message, "{name}", project.name);
  // Type "3" gets four digits, other types six. The digits are drawn even when the text lacks the
  // marker, so the generator advances all the same.
  text = fill(text, "{code}", MakeCodeDigits(project.type == "3" ? 4 : 6));
  return fill(text, "{ref}", MakeCodeDigits(8));
}

void Platform::SetVersionAnswer(VersionAnswer answer) {
  std::lock_guard lock(mutex_);
  version_ = std::move(answer);
}

bool Platform::PushCode(const std::string& mobile, std::optional<std::string> text) {
  std::lock_guard lock(mutex_);
  auto it = holdings_.find(mobile);
  if (it == holdings_.end()) return false;
  const Project* project = world_.FindProject(it->second.projectId);
  // This replaces an earlier pushed text that has not been polled yet. An empty text still counts
  // as pushed.
  it->second.pushedText = text ? *text : (project ? MakeMessage(*project) : "验证码123456");
  return true;
}

std::optional<Json> Platform::State(const std::string& uid) {
  std::lock_guard lock(mutex_);
  const Account* account = world_.FindAccount(uid);
  if (!account) return std::nullopt;
  Json state;
  state["Uid"] = account->uid;
  state["Money"] = FormatMoney(account->balance);
  state["type"] = account->type;
  Json held = Json::array();
  for (const auto& [mobile, holding] : holdings_) {
    if (holding.uid != uid) continue;
    const Project* project = world_.FindProject(holding.projectId);
    // Readiness follows the same test as PollCode: a text was pushed, or the wait is over.
    held.push_back({{"mobile", mobile},
                    {"project", holding.projectId},
                    {"type", project ? project->type : ""},
                    {"codeReady", holding.pushedText.has_value() || Clock::now() >= holding.readyAt}});
  }
  state["held"] = std::move(held);
  Json received = Json::array();
  for (const auto& delivery : deliveries_[uid]) {
    received.push_back({{"mobile", delivery.mobile},
                        {"project", delivery.projectId},
                        {"text", delivery.text},
                        {"voice", delivery.voice}});
  }
  state["received"] = std::move(received);
  Json sent = Json::array();
  // sentOrder_ supplies the order of sending, which sent_ cannot: its text keys would sort
  // "1000000" before "880001". Both are filled and cleared together, so at() finds every ordinal.
  for (const auto& ordinal : sentOrder_) {
    const SentMessage& message = sent_.at(ordinal);
    if (message.uid != uid) continue;
    sent.push_back({{"ordinal", ordinal},
                    {"mobile", message.mobile},
                    {"project", message.projectId},
                    {"text", message.text},
                    {"polls", message.polls},
                    {"state", SendStateAfter(message.polls)}});
  }
  state["sent"] = std::move(sent);
  return state;
}

}  // namespace norvak::sim
