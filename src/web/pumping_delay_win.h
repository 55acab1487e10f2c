#pragma once
// A wait that keeps the calling thread's windows alive: window messages are
// dispatched while it waits, so handlers of the same thread (clicks, timers)
// run inside it. Also fine on a worker thread without windows.
#include "web/delay_units.h"

namespace norvak {

// Waits `amount` units (see DelayMilliseconds) and returns true.
bool PumpingDelay(long long amount, int unit = 0);

}  // namespace norvak
