/*
 * Covers the life of a held number: GetMobilenum charges the account and records a holding,
 * PollCode turns a ready holding into a delivered code, and ReleaseMobile erases it. A number
 * present in holdings_ is not handed out again, and polling requires the same account and project
 * as the holding names. A code is ready once codeDelay_ has passed or PushCode has set a text.
 * Handle keeps the lock throughout, so the checks and the changes that follow act as one step.
 */
#include <algorithm>
#include <cctype>

#include "simulator/platform.h"
#include "simulator/wav_recording.h"

namespace norvak::sim {
namespace {

// The refusal text in GetMobilenum spells out this limit as well, so the two must change together.
constexpr int kMostNumbersPerRequest = 10;

bool IsMobileNumber(const std::string& text) {
  return text.size() == 11 && text[0] == '1' &&
         std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The client sends the city (text after the last "-"); a province or the
// whole "province-city" item matches too.
bool AreaMatches(const std::string& area, const std::string& wanted) {
  if (wanted.empty() || area == wanted) return true;
  // Only the first and last parts are compared: "A-B-C" matches "A", "C" or the whole text, but
  // not "B".
  auto dash = area.rfind('-');
  if (dash == std::string::npos) return false;
  return area.substr(dash + 1) == wanted || area.substr(0, area.find('-')) == wanted;
}

std::optional<int> WholeNumber(const std::string& text) {
  // At most six digits keep the value within int. Signs and spaces are refused as non-digits.
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Keeps every digit in order, wherever it stands: "code 1234, ref 56" gives "123456".
std::string ExtractDigits(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) digits.push_back(c);
  }
  return digits;
}

}  // namespace

ApiAnswer Platform::GetMobilenum(const QueryString& query) {
  std::string reason;
  Account* account = Authenticate(query, &reason);
  if (!account) return Refuse(reason);
  const Project* project = world_.FindProject(query.GetOr("ID"));
  if (!project) return Refuse("无此项目");

  std::vector<const PoolNumber*> chosen;
  const std::string wantedMobile = query.GetOr("mobile");
  if (!wantedMobile.empty()) {
    if (!IsMobileNumber(wantedMobile)) return Refuse("手机号不正确");
    auto it = std::find_if(world_.pool.begin(), world_.pool.end(),
                           [&](const PoolNumber& n) { return n.mobile == wantedMobile; });
    if (it == world_.pool.end()) return Refuse("指定的号码不在号码池中");
    auto holding = holdings_.find(wantedMobile);
    if (holding != holdings_.end()) {
      return Refuse(holding->second.uid == account->uid ? "您已获取此号码" : "此号码已被占用");
    }
    chosen.push_back(&*it);
  } else {
    int size = 1;
    // A missing size means one number, but a size that is present and empty is refused.
    if (query.Has("size")) {
      auto parsed = WholeNumber(query.GetOr("size"));
      if (!parsed || *parsed < 1 || *parsed > kMostNumbersPerRequest) {
        return Refuse("每次只能获取1-10个号码");
      }
      size = *parsed;
    }
    const std::string carrier = query.GetOr("cr");
    // Anything other than a single "1" to "4" switches the filter off instead of causing a
    // refusal.
    const bool carrierFilter = carrier.size() == 1 && carrier[0] >= '1' && carrier[0] <= '4';
    const std::string area = query.GetOr("area");
    const std::string dealer = query.GetOr("onks");
    std::vector<const PoolNumber*> matching;
    for (const auto& number : world_.pool) {
      if (holdings_.count(number.mobile)) continue;
      if (carrierFilter && number.carrier != carrier) continue;
      if (!AreaMatches(number.area, area)) continue;
      if (!dealer.empty() && number.dealer != dealer) continue;
      matching.push_back(&number);
    }
    if (matching.empty()) return Refuse("暂无符合条件的号码,请稍后再试");
    // A platform hands out numbers in no particular order; the seed keeps it repeatable.
    for (int i = 0; i < size && !matching.empty(); ++i) {
      // The picked entry is removed from the candidates, so it cannot be chosen twice. When fewer
      // match than were asked for, the loop ends early with a shorter list.
      std::size_t pick = random_() % matching.size();
      chosen.push_back(matching[pick]);
      matching.erase(matching.begin() + static_cast<long>(pick));
    }
  }

  // The charge follows the numbers found, not the size asked for: 3 found out of 5 wanted at 10
  // fen cost 30. A balance of exactly 30 is enough, and a refusal here leaves balance and holdings
  // untouched.
  const Fen cost = project->price * static_cast<Fen>(chosen.size());
  if (cost > account->balance) return Refuse("余额不足,请充值");
  account->balance -= cost;
  std::string numbers;
  for (const PoolNumber* number : chosen) {
    holdings_[number->mobile] = {account->uid, project->id, Clock::now() + codeDelay_, std::nullopt};
    if (!numbers.empty()) numbers += "-";
    numbers += number->mobile;
  }
  ApiAnswer answer = Accept("获取成功");
  answer.body["mobile"] = numbers;
  answer.body["Money"] = FormatMoney(account->balance);
  return answer;
}

ApiAnswer Platform::PollCode(const QueryString& query, bool voice) {
  std::string reason;
  Account* account = Authenticate(query, &reason);
  if (!account) return Refuse(reason);
  const Project* project = world_.FindProject(query.GetOr("ID"));
  if (!project) return Refuse("无此项目");
  const std::string mobile = query.GetOr("Mobile");
  if (!IsMobileNumber(mobile)) return Refuse("手机号不正确");
  auto it = holdings_.find(mobile);
  if (it == holdings_.end() || it->second.uid != account->uid ||
      it->second.projectId != project->id) {
    return Refuse("未获取此手机号");
  }
  if (voice && project->type != "3") return Refuse("此项目不是语音项目");
  if (!voice && project->type != "1") return Refuse("此项目不是接收短信项目");
  const std::string continueId = query.GetOr("ContinueID");
  // The follow-up project is looked up before anything changes, so an unknown ContinueID does not
  // use up a waiting code.
  const Project* next = continueId.empty() ? nullptr : world_.FindProject(continueId);
  if (!continueId.empty() && !next) return Refuse("继续使用的项目不存在");

  Holding& holding = it->second;
  if (!holding.pushedText && Clock::now() < holding.readyAt) {
    return Refuse(voice ? "尚未收到语音,请稍后再试" : "尚未收到短信,请稍后再试");
  }
  std::string text = holding.pushedText ? *holding.pushedText : MakeMessage(*project);
  // Dropping the pushed text and restarting the wait means a code is delivered once; the next poll
  // has to wait for codeDelay_ or another push.
  holding.pushedText.reset();
  holding.readyAt = Clock::now() + codeDelay_;
  if (next) holding.projectId = next->id;  // the number serves that project from now on

  // `project` still points to the project that was polled, so the delivery is filed under it even
  // when the holding has just moved to the next one.
  Delivery delivery{mobile, project->id, text, {}};
  ApiAnswer answer = Accept(text);
  if (voice) {
    // The counter gives recordings distinct names, from "voice-1.wav" on, until Reset sets it back
    // and the names start over.
    std::string name = "voice-" + std::to_string(++nextRecording_) + ".wav";
    files_.Put(name, MakeVoiceRecording(ExtractDigits(text)));
    delivery.voice = origin_ + "/files/" + name;
    answer.body["Voice"] = delivery.voice;
  }
  deliveries_[account->uid].push_back(std::move(delivery));
  return answer;
}

ApiAnswer Platform::ReleaseMobile(const QueryString& query) {
  std::string reason;
  Account* account = Authenticate(query, &reason);
  if (!account) return Refuse(reason);
  const std::string mobile = query.GetOr("Mobile");
  const std::string projectId = query.GetOr("ID");
  if (!projectId.empty() && !world_.FindProject(projectId)) return Refuse("无此项目");
  if (!mobile.empty()) {
    auto it = holdings_.find(mobile);
    if (it == holdings_.end() || it->second.uid != account->uid ||
        (!projectId.empty() && it->second.projectId != projectId)) {
      return Refuse("未获取此手机号");
    }
    // The number becomes available to GetMobilenum again; its price is not paid back.
    holdings_.erase(it);
    return Accept("释放成功");
  }
  // No number: every number of the account (of that project, when one is named).
  std::erase_if(holdings_, [&](const auto& entry) {
    return entry.second.uid == account->uid &&
           (projectId.empty() || entry.second.projectId == projectId);
  });
  // Releasing everything succeeds even when the account held nothing, unlike naming a number it
  // does not hold.
  return Accept("释放成功");
}

}  // namespace norvak::sim
