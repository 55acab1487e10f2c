#pragma once
#include "api/api_context.h"

namespace norvak {

// The context of the real program: the current ApiOrigin(), WinHTTP and
// PumpingDelay. Usable on the UI thread and on worker threads.
ApiContext MakeWinApiContext();

// The same with another origin (tests point it at the simulator).
ApiContext MakeWinApiContext(std::string origin);

}  // namespace norvak
