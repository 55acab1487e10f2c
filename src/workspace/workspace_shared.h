#pragma once
// What the workspace window shares with its worker threads. Held by a
// shared pointer, so a worker that outlives the window never touches freed
// memory; workers reach the window only by posting to `window`.
#include <windows.h>

#include <atomic>
#include <string>

#include "api/api_context.h"
#include "workspace/number_list_model.h"
#include "workspace/project_catalogue.h"
#include "workspace/poll_pace.h"
#include "workspace/project_type.h"

namespace norvak {

struct WorkspaceShared {
  std::string apiOrigin;
  ApiAccount account;
  NumberListModel rows;
  ProjectCatalogue catalogue;
  ProjectTypeCache typeCache;
  std::atomic<HWND> window{nullptr};  // null once the window is gone
  std::atomic<bool> pollBusy{false};
  PollPace pace;  // used by the one polling worker that runs at a time
  std::atomic<bool> linkCut{false};  // the last pass reached nothing or met a pause
  // The pause after each row of a pass; a benchmark of many passes shortens it.
  std::atomic<int> afterRowMilliseconds{300};
  // Set to cut a polling worker's wait short (auto-reset).
  struct WakeEvent {
    WakeEvent() : handle(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
    ~WakeEvent() {
      if (handle) CloseHandle(handle);
    }
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;
    HANDLE Get() const { return handle; }
    HANDLE handle;
  } wake;

  // ProjectType with a SearchID through the given context for unknown IDs.
  std::string TypeOf(std::string_view projectId, ApiContext& context);
};

// Messages workers post to the window; the payload is heap-allocated and
// owned by the receiver (deleted by the poster when the post fails).
enum WorkspaceMessage : UINT {
  kNewsArrivedMessage = WM_APP + 1,
  kDealersArrivedMessage,
  kPollAnswerMessage,
  kVoiceFetchedMessage,   // a checked recording, ready to play
  kVoiceRefusedMessage,   // no payload: the recording is no sound file we play
  kPollPassEndedMessage,  // no payload
  kTrayIconMessage,       // from the shell: the event in lParam
  kOfferRestoreMessage,   // no payload: ask about last run's rows once the window shows
  kLinkNoticeMessage,     // a PaceStep: how the polling goes on after a pass
  kNetworkChangedMessage, // no payload: the computer's addresses changed
  kHistoryLoadedMessage,  // the history store's load result
};

template <typename Payload>
void PostToWorkspace(const WorkspaceShared& shared, UINT message, Payload* payload) {
  HWND window = shared.window.load();
  if (!window || !PostMessageW(window, message, 0, reinterpret_cast<LPARAM>(payload))) delete payload;
}

}  // namespace norvak
