#pragma once
#include "api/api_context.h"

namespace norvak {

// The context of the real program: the current ApiOrigin(), WinHTTP and
// PumpingDelay. Usable on the UI thread and on worker threads; on a thread
// that owns windows each exchange runs on a worker of its own while the
// thread keeps dispatching its messages (CallOffThread). The calls of one
// context (and of its copies) share a WinHTTP session and its kept
// connections.
ApiContext MakeWinApiContext();

// The same with another origin (tests point it at the simulator).
ApiContext MakeWinApiContext(std::string origin);

}  // namespace norvak
