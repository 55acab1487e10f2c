// Loopback figures of the simulator: GetCode requests per second over 8
// keep-alive connections, and serving a 64 MiB file in one request and as
// 1 MiB ranges over five parallel streams (as the update download asks).
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "simulator/simulator.h"

namespace {

using Clock = std::chrono::steady_clock;
using norvak::sim::Options;
using norvak::sim::Simulator;

// Runs the simulator inside this process, prepares it over HTTP with a big file and a taken
// number, then measures request rate and file throughput. The preparation must come first, since
// both measurements ask for what it sets up. Worker threads each use their own clients and share
// only atomic counters, and they are joined before the totals are read.
constexpr int kConnections = 8;
constexpr auto kGetCodeRun = std::chrono::seconds(3);
constexpr std::size_t kFileSize = 64u << 20;
constexpr std::size_t kBlock = 1u << 20;
constexpr int kStreams = 5;

// The path goes out exactly as written, since encoding is off. Keep-alive pays only where a client
// is reused, as in BenchGetCode; Fetch makes a new client for each call.
std::unique_ptr<httplib::Client> Connect(std::uint16_t port) {
  auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
  client->set_url_encode(false);
  client->set_keep_alive(true);
  client->set_read_timeout(30, 0);
  return client;
}

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

void BenchGetCode(std::uint16_t port, const std::string& mobile) {
  const std::string path = "/api/GetCode.php?Uid=demo&Pwd=demo123&ID=12&Mobile=" + mobile;
  std::atomic<long> answered{0};
  std::atomic<long> failed{0};
  // One deadline is fixed for all threads before they start. A request begun just before it still
  // finishes, so the rate is divided by the time measured after the joins and not by the nominal
  // three seconds.
  const auto end = Clock::now() + kGetCodeRun;
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < kConnections; ++i) {
    threads.emplace_back([&] {
      auto client = Connect(port);
      while (Clock::now() < end) {
        // A missing response and any status but 200 both count as failed, and the printed rate
        // uses the answered ones alone.
        auto result = client->Get(path);
        (result && result->status == 200 ? answered : failed)++;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  const double seconds = Seconds(Clock::now() - start);
  std::printf("GetCode, %d connections: %.0f requests/s (%ld answered, %ld failed, %.1f s)\n",
              kConnections, answered / seconds, answered.load(), failed.load(), seconds);
}

// Counts the body piece by piece and drops it, so 64 MiB never sits in memory here. A transfer
// that breaks off returns 0, not the part received.
std::size_t Fetch(std::uint16_t port, const httplib::Headers& headers) {
  std::size_t received = 0;
  auto client = Connect(port);
  auto result = client->Get("/files/big.bin", headers, [&](const char*, std::size_t length) {
    received += length;
    return true;
  });
  return result ? received : 0;
}

void BenchFile(std::uint16_t port) {
  auto start = Clock::now();
  std::size_t whole = Fetch(port, {});
  double seconds = Seconds(Clock::now() - start);
  std::printf("64 MiB in one request: %.3f s (%.0f MiB/s, %zu bytes)\n", seconds,
              whole / seconds / (1 << 20), whole);

  std::atomic<std::size_t> nextBlock{0};
  std::atomic<std::size_t> total{0};
  start = Clock::now();
  std::vector<std::thread> streams;
  for (int i = 0; i < kStreams; ++i) {
    streams.emplace_back([&] {
      // The atomic increment hands each block to exactly one stream, and a stream ends when it
      // draws 64 or more. Range ends are inclusive, hence the - 1: block 1 asks for bytes 1048576
      // to 2097151.
      for (std::size_t block; (block = nextBlock++) < kFileSize / kBlock;) {
        // One connection per block, as the downloader opens one per block.
        std::string range = "bytes=" + std::to_string(block * kBlock) + "-" +
                            std::to_string((block + 1) * kBlock - 1);
        total += Fetch(port, {{"Range", range}});
      }
    });
  }
  for (auto& stream : streams) stream.join();
  seconds = Seconds(Clock::now() - start);
  std::printf("64 MiB as 1 MiB ranges over %d streams: %.3f s (%.0f MiB/s, %zu bytes)\n",
              kStreams, seconds, total / seconds / (1 << 20), total.load());
}

}  // namespace

int main() {
  std::string error;
  auto simulator = Simulator::Create(Options{}, &error);
  if (!simulator || !simulator->Listen(&error)) {
    std::fprintf(stderr, "simulator_bench: %s\n", error.c_str());
    return 1;
  }
  simulator->Start();
  const std::uint16_t port = simulator->Port();

  auto control = Connect(port);
  // The size comes from the same constant as the block count, so the 64 ranges cover the file
  // exactly.
  control->Get("/__sim/files/add?name=big.bin&size=" + std::to_string(kFileSize));
  // BenchGetCode asks for codes of this same number, so the benchmark stops here if it could not
  // be taken.
  auto taken = control->Get("/api/GetMobilenum.php?Uid=demo&Pwd=demo123&ID=12&mobile=13800138000");
  if (!taken || taken->status != 200) {
    std::fprintf(stderr, "simulator_bench: could not take a number\n");
    return 1;
  }
  BenchGetCode(port, "13800138000");
  BenchFile(port);
  simulator->Stop();
  return 0;
}
