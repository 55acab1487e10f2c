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

void Deliver(WorkspaceShared& shared, const std::string& rowKey, CellWrites writes, bool sound,
             CodeArrival arrival = CodeArrival::None) {
  if (writes.empty() && !sound) return;
  PostToWorkspace(shared, kPollAnswerMessage, new PollDelivery{rowKey, std::move(writes), sound, arrival});
}

void PollRow(WorkspaceShared& shared, const std::string& rowKey, ApiContext& context) {
  std::optional<NumberRow> row = shared.rows.RowByKey(rowKey);
  if (!row) return;  // released since the pass began
  PollKind kind = PollFor(*row);
  if (kind == PollKind::None) return;
  PollAnswer answer = Ask(kind, *row, context, shared.account);
  PollOutcome outcome = OutcomeOf(kind, *row, answer);
  Deliver(shared, rowKey, std::move(outcome.writes), outcome.playSound, outcome.arrival);
  if (!outcome.continueWith) return;

  std::string continueType = shared.TypeOf(*outcome.continueWith, context);
  std::optional<Continuation> next = ContinuationFor(kind, continueType);
  if (!next) return;
  PumpingDelay(next->waitMilliseconds);
  // Found by its key again: the row may have moved or gone during the wait.
  Deliver(shared, rowKey, std::move(next->writes), false);
}

}  // namespace

void TaskPoller::Tick() {
  if (shared_->pollBusy.load()) return;
  shared_->pollBusy = true;
  std::thread([shared = shared_] { PollPass(*shared); }).detach();
}

void PollPass(WorkspaceShared& shared) {
  ApiContext context = MakeWinApiContext(shared.apiOrigin);
  // The rows of the pass are those present when it starts, each visited
  // once by its key: rows taken meanwhile wait for the next pass, and
  // insertions above a row do not make the pass ask for it twice.
  for (const std::string& rowKey : shared.rows.Keys()) {
    PollRow(shared, rowKey, context);
    PumpingDelay(TaskPoller::kAfterRowMilliseconds);
  }
  // Codes that arrived in this pass are announced together, once.
  if (HWND window = shared.window.load()) PostMessageW(window, kPollPassEndedMessage, 0, 0);
  PumpingDelay(TaskPoller::kAfterPassMilliseconds);
  shared.pollBusy = false;
}

}  // namespace norvak
