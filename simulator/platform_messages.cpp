/*
 * Accepts outgoing messages and reports their progress. SendMessages stores a record under a new
 * ordinal; GetInfoState raises that record's poll count, which alone decides the state text, so
 * elapsed time plays no part.
 */
#include "simulator/platform.h"

namespace norvak::sim {

// GetInfoState counts the poll before asking, so the third poll is the first to report success.
// State passes the count without raising it.
std::string SendStateAfter(int polls) {
  if (polls >= 3) return "发送成功";
  if (polls == 2) return "正在发送";
  return "等待发送";
}

ApiAnswer Platform::SendMessages(const QueryString& query) {
  std::string reason;
  Account* account = Authenticate(query, &reason);
  if (!account) return Refuse(reason);
  const Project* project = world_.FindProject(query.GetOr("ID"));
  if (!project) return Refuse("无此项目");
  if (project->type != "2") return Refuse("此项目不是发送短信项目");
  const std::string mobile = query.GetOr("Mobilenum");
  auto it = holdings_.find(mobile);
  if (it == holdings_.end() || it->second.uid != account->uid ||
      it->second.projectId != project->id) {
    return Refuse("未获取此手机号");
  }
  const std::string text = query.GetOr("Messages");
  if (text.empty()) return Refuse("短信内容不能为空");
  // The limit is in bytes, so multi-byte text reaches it with fewer characters.
  if (text.size() > 1500) return Refuse("短信内容过长");

  // The first ordinal after a reset is 880001, the next 880002.
  std::string ordinal = std::to_string(880001 + nextOrdinal_++);
  sent_[ordinal] = {account->uid, mobile, project->id, text, 0};
  sentOrder_.push_back(ordinal);
  ApiAnswer answer = Accept("短信已提交");
  answer.body["Ordinal"] = ordinal;
  return answer;
}

ApiAnswer Platform::GetInfoState(const QueryString& query) {
  std::string reason;
  Account* account = Authenticate(query, &reason);
  if (!account) return Refuse(reason);
  auto it = sent_.find(query.GetOr("Ordinal"));
  if (it == sent_.end() || it->second.uid != account->uid) return Refuse("无此短信记录");
  // The state moves on with each poll, as a gateway's report would arrive.
  return Accept(SendStateAfter(++it->second.polls));
}

}  // namespace norvak::sim
