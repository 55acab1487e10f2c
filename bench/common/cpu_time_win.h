#pragma once
// CPU time spent so far, in milliseconds: what the benches measure work by,
// as wall time on a shared machine says more about the neighbours.
#include <windows.h>

namespace norvak::bench {

inline double Milliseconds(const FILETIME& time) {
  return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime) /
         10000.0;
}

// Kernel and user time of the whole process (every thread).
inline double ProcessCpuMilliseconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  return Milliseconds(kernel) + Milliseconds(user);
}

// Kernel and user time of the calling thread alone.
inline double ThreadCpuMilliseconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  return Milliseconds(kernel) + Milliseconds(user);
}

}  // namespace norvak::bench
