#include "workspace/task_poller_win.h"

#include <chrono>
#include <random>
#include <thread>

#include "api/api_context_win.h"
#include "api/message_endpoints.h"
#include "api/number_endpoints.h"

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

// The link of the row's call; nullopt when the row needed none (released
// since the pass began, finished, nothing to ask), which tells nothing of
// the link.
std::optional<LinkReport> PollRow(WorkspaceShared& shared, const std::string& rowKey, ApiContext& context) {
  std::optional<NumberRow> row = shared.rows.RowByKey(rowKey);
  if (!row) return std::nullopt;
  PollKind kind = PollFor(*row);
  if (kind == PollKind::None) return std::nullopt;
  context.lastLink = {};
  PollAnswer answer = Ask(kind, *row, context, shared.account);
  const LinkReport link = context.lastLink;
  // A platform that was not reached said nothing about the row: its texts
  // stay as they are until it answers.
  if (!ReachedPlatform(link)) return link;
  PollOutcome outcome = OutcomeOf(kind, *row, answer);
  Deliver(shared, rowKey, std::move(outcome.writes), outcome.playSound, outcome.arrival);
  if (!outcome.continueWith) return link;

  std::string continueType = shared.TypeOf(*outcome.continueWith, context);
  std::optional<Continuation> next = ContinuationFor(kind, continueType);
  if (!next) return link;
  Sleep(static_cast<DWORD>(next->waitMilliseconds));
  // Found by its key again: the row may have moved or gone during the wait.
  Deliver(shared, rowKey, std::move(next->writes), false);
  return link;
}

// One pass over the rows present when it starts, each visited once by its
// key: rows taken meanwhile wait for the next pass, and insertions above a
// row do not make the pass ask for it twice.
PassReport PollPass(WorkspaceShared& shared, ApiContext& context, bool linkWasCut) {
  PassReport pass;
  for (const std::string& rowKey : shared.rows.Keys()) {
    if (!shared.window.load()) break;
    const std::optional<LinkReport> link = PollRow(shared, rowKey, context);
    if (link && !PassGoesOn(pass, *link)) {
      pass.endedEarly = true;
      pass.ending = *link;
      break;
    }
    if (link && ReachedPlatform(*link) && ++pass.reached == 1 && linkWasCut) {
      // The link is back: said with the first answer, not after the pass.
      PostToWorkspace(shared, kLinkNoticeMessage, new PaceStep{});
    }
    // A plain sleep: this thread has no windows to keep alive, and a wait
    // that pumps costs it a message queue and three more server trips a row.
    Sleep(static_cast<DWORD>(shared.afterRowMilliseconds.load()));
  }
  // Codes that arrived in this pass are announced together, once.
  if (HWND window = shared.window.load()) PostMessageW(window, kPollPassEndedMessage, 0, 0);
  return pass;
}

double RandomFraction() {
  thread_local std::minstd_rand random(
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

}  // namespace

void TaskPoller::Tick() {
  if (shared_->pollBusy.exchange(true)) return;
  std::thread([shared = shared_] { PollPasses(*shared); }).detach();
}

void TaskPoller::WakeUp() {
  SetEvent(shared_->wake.Get());
  Tick();
}

void PollPasses(WorkspaceShared& shared) {
  ApiContext context = MakeWinApiContext(shared.apiOrigin);
  bool linkWasCut = shared.linkCut.load();
  while (shared.window.load()) {
    const PassReport pass = PollPass(shared, context, linkWasCut);
    const PaceStep step = shared.pace.AfterPass(pass, RandomFraction());
    linkWasCut = step.kind != PaceKind::Usual;
    shared.linkCut = linkWasCut;
    PostToWorkspace(shared, kLinkNoticeMessage, new PaceStep(step));
    // Woken early by a resume, a network change or the window's end.
    WaitForSingleObject(shared.wake.Get(), static_cast<DWORD>(step.waitMilliseconds));
    if (step.kind == PaceKind::Usual) break;
  }
  shared.pollBusy = false;
}

}  // namespace norvak
