/*
 * Runs the simulator as a foreground process: it starts serving, waits in sigwait for SIGINT or
 * SIGTERM, then stops. Exit code 2 means a bad command line, 1 a failed setup.
 */
#include <sys/prctl.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "simulator/options.h"
#include "simulator/simulator.h"

int main(int argc, char** argv) {
  using namespace norvak::sim;
  std::string error;
  auto options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::cerr << "platform-sim: " << error << "\n" << UsageText();
    return 2;
  }
  if (options->exitWithParent) ::prctl(PR_SET_PDEATHSIG, SIGTERM);

  // Blocked before any thread starts, so only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a closed socket then returns an error instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);

  auto simulator = Simulator::Create(*options, &error);
  if (!simulator || !simulator->Listen(&error)) {
    std::cerr << "platform-sim: " << error << "\n";
    return 1;
  }
  simulator->Start();
  std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(simulator->Port()));
  // A piped stdout is fully buffered, so without the flush a waiting reader would not see the line
  // yet.
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  simulator->Stop();
  return 0;
}
