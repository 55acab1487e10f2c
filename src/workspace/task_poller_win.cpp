#include "workspace/task_poller_win.h"

#include <thread>

#include "api/api_context_win.h"
#include "api/message_endpoints.h"
#include "api/number_endpoints.h"
#include "web/pumping_delay_win.h"

namespace norvak {

namespace {

PollAnswer Ask(PollKind kind, const NumberRow& row, ApiContext& context, const ApiAccount& account) {
  PollAnswer answer;
  CodeQuery query{row[kProjectColumn], row[kNumberColumn], row[kContinueColumn]};
  switch (kind) {
    case PollKind::Sms: {
      CodeAnswer code;
      answer.accepted = GetCode(context, account, query, code);
      answer.text = answer.accepted ? code.code : code.info;
      break;
    }
    case PollKind::Voice: {
      VoiceCodeAnswer voice;
      answer.accepted = GetVoiceCode(context, account, query, voice);
      answer.text = answer.accepted ? voice.code : voice.info;
      answer.voiceUrl = voice.voice;
      break;
    }
    case PollKind::SendState: {
      StateAnswer state;
      answer.accepted = GetInfoState(context, account, row[kOrdinalColumn], state);
      answer.text = answer.accepted ? state.state : state.info;
      break;
    }
    case PollKind::None: break;
  }
  return answer;
}

void Deliver(WorkspaceShared& shared, int position, const std::string& rowKey, CellWrites writes, bool sound) {
  PostToWorkspace(shared, kPollAnswerMessage, new PollDelivery{position, rowKey, std::move(writes), sound});
}

void PollRow(WorkspaceShared& shared, int position, ApiContext& context) {
  std::optional<NumberRow> row = shared.rows.Row(position);
  if (!row) return;  // past the end: rows were deleted meanwhile
  PollKind kind = PollFor(*row);
  if (kind == PollKind::None) return;
  const std::string rowKey = (*row)[kKeyColumn];
  PollAnswer answer = Ask(kind, *row, context, shared.account);
  PollOutcome outcome = OutcomeOf(kind, *row, answer);
  Deliver(shared, position, rowKey, std::move(outcome.writes), outcome.playSound);
  if (!outcome.continueWith) return;

  std::string continueType = shared.TypeOf(*outcome.continueWith, context);
  std::optional<Continuation> next = ContinuationFor(kind, continueType);
  if (!next) return;
  PumpingDelay(next->waitMilliseconds);
  // Checked against the key again: the row may have gone during the wait.
  Deliver(shared, position, rowKey, std::move(next->writes), false);
}

}  // namespace

void TaskPoller::Tick() {
  if (shared_->pollBusy.load()) return;
  shared_->pollBusy = true;
  std::thread([shared = shared_] { PollPass(*shared); }).detach();
}

void PollPass(WorkspaceShared& shared) {
  ApiContext context = MakeWinApiContext(shared.apiOrigin);
  const int rowCount = shared.rows.Count();
  for (int position = 0; position < rowCount; ++position) {
    PollRow(shared, position, context);
    PumpingDelay(TaskPoller::kAfterRowMilliseconds);
  }
  PumpingDelay(TaskPoller::kAfterPassMilliseconds);
  shared.pollBusy = false;
}

}  // namespace norvak
