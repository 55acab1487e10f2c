#pragma once
// A call asked for on a window's thread runs on a thread of its own while the
// window's thread waits dispatching its messages, so the window keeps
// answering however long the network holds the answer. Generic over the
// call's result: a movable type whose default value means "no answer".
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace norvak {

// True when the calling thread owns a window: a blocking wait there freezes it.
bool ThreadOwnsWindows();

// True when a WM_QUIT waits for the calling thread: its loop is ending, and
// an exchange started now would be answered to nobody.
bool ThreadIsQuitting();

// Starts `work` on a new thread and waits for its end, dispatching this
// thread's messages meanwhile (as PumpingDelay does). False when the wait
// ended first: WM_QUIT was taken out (it is posted again for the thread's own
// loop), or was already pending, or no thread could be started (in these two
// cases nothing ran). `work` must own what it uses: after an early end it
// finishes alone, and what it holds goes with it.
bool RunWhilePumping(std::function<void()> work);

// `call()` on a worker thread while the calling thread keeps dispatching its
// messages; `noAnswer` when the wait ended before the call did. An exception
// of the call is thrown again here.
template <typename Call, typename Result = std::invoke_result_t<Call&>>
Result CallOffThread(Call call, Result noAnswer = Result{}) {
  struct Job {
    Call call;
    std::optional<Result> result;
    std::exception_ptr error;
  };
  // Shared with the worker, which may outlive this frame.
  auto job = std::make_shared<Job>(Job{std::move(call), std::nullopt, nullptr});
  const bool finished = RunWhilePumping([job] {
    try {
      job->result.emplace(job->call());
    } catch (...) {
      job->error = std::current_exception();
    }
  });
  if (!finished) return noAnswer;
  if (job->error) std::rethrow_exception(job->error);
  return std::move(*job->result);
}

// CallOffThread on a thread that owns windows; elsewhere (workers such as the
// poller's, which may block) the call itself, on the calling thread. On a
// thread that is quitting (its last window may be gone already) no call at
// all: the default result, "no answer", at once.
template <typename Call>
std::invoke_result_t<Call&> CallOffWindowThread(Call call) {
  using Result = std::invoke_result_t<Call&>;
  if (ThreadIsQuitting()) return Result{};
  if (!ThreadOwnsWindows()) return call();
  return CallOffThread(std::move(call));
}

// The function `exchange` with the same arguments and result, called through
// CallOffWindowThread (the arguments are copied for the worker).
template <typename Exchange>
auto OffWindowThread(Exchange exchange) {
  return [exchange](const auto&... arguments) {
    return CallOffWindowThread([exchange, arguments...] { return exchange(arguments...); });
  };
}

}  // namespace norvak
