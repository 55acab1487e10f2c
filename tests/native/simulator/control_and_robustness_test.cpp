// The request log, reset and version control, bad input, many connections,
// and the program's own life cycle.
#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <set>
#include <thread>

#include "common/test_versions.h"
#include "simulator_process.h"

namespace norvak::sim::test {
namespace {

using nlohmann::json;

// Checks the simulator as a program and a test tool: what its log records, what a reset undoes,
// and whether it survives malformed input, parallel clients and a stop signal. Traffic takes two
// routes. RawExchange sends exact bytes where the wire form matters, and Get or Control is used
// where a normal HTTP client will do. The tests then read the log or state back through /__sim
// paths, which stay out of the log and so do not disturb the counts.
TEST(RequestLog, KeepsTheWireFormWithHeaderOrderAndCase) {
  SimulatorProcess sim;
  sim.Control("/__sim/log");  // control requests are not logged
  RawExchange(sim.Port(),
              "GET /api/GetCode.php?Uid=demo&Pwd=demo123&ID=12&Mobile=%E4%B8%AD\xFF+x HTTP/1.1\r\n"
              "Host: 127.0.0.1\r\nX-Zeta: 1\r\nreferer: http://a/b\r\nAccept:  */* \r\n"
              "Connection: close\r\n\r\n");
  RawExchange(sim.Port(), "GET /nothing HTTP/1.0\r\n\r\n");
  json log = sim.Control("/__sim/log");
  ASSERT_EQ(log.size(), 2u) << log.dump();
  EXPECT_EQ(log[0]["seq"], 1);
  EXPECT_EQ(log[0]["method"], "GET");
  // The target is logged undecoded: percent escapes and "+" stay as sent, and the raw byte FF
  // appears as the character U+00FF so that it fits in JSON.
  EXPECT_EQ(log[0]["target"], "/api/GetCode.php?Uid=demo&Pwd=demo123&ID=12&Mobile=%E4%B8%AD\u00ff+x");
  EXPECT_EQ(log[0]["version"], "HTTP/1.1");
  // Headers are a list of pairs, not an object, which keeps their order and spelling, such as the
  // lower-case "referer". Only the spaces around a value are dropped, as for Accept.
  EXPECT_EQ(log[0]["headers"], json::parse(R"([["Host","127.0.0.1"],["X-Zeta","1"],
      ["referer","http://a/b"],["Accept","*/*"],["Connection","close"]])"));
  EXPECT_EQ(log[1]["target"], "/nothing");
  EXPECT_EQ(log[1]["seq"], 2);

  sim.Control("/__sim/log/clear");
  sim.Get("/api/GetLatestNews.php");
  log = sim.Control("/__sim/log");
  ASSERT_EQ(log.size(), 1u);
  // Clearing the log also restarts the numbering, so the next request is 1 and not 3.
  EXPECT_EQ(log[0]["seq"], 1);
}

TEST(ControlSurface, ResetRestoresTheWorldAndVersionIsSettable) {
  SimulatorProcess sim;
  sim.Get("/api/GetMobilenum.php?Uid=demo&Pwd=demo123&ID=12&size=3");
  sim.Control("/__sim/fault?kind=null&count=0");
  sim.Control("/__sim/files/add?name=a.bin&size=10");
  // Not the start value, or the reset below could not show.
  const std::string newer = norvak::test::NextVersion(kClientVersion);
  const std::string announce = "/__sim/version?Version=" + newer + "&Address=http%3A%2F%2Fh%2Fa.exe&Sha256=ab";
  json version = sim.Control(announce);
  EXPECT_EQ(version["ok"], true);
  EXPECT_EQ(sim.Get("/api/GetOnVersion.php")->body, "null");  // the fault holds

  EXPECT_EQ(sim.Control("/__sim/reset")["ok"], true);
  EXPECT_EQ(sim.Control("/__sim/state?Uid=demo")["Money"], "100.00");
  EXPECT_EQ(sim.Control("/__sim/state?Uid=demo")["held"].size(), 0u);
  EXPECT_EQ(sim.Control("/__sim/log").size(), 0u);
  EXPECT_EQ(sim.Get("/files/a.bin")->status, 404);
  EXPECT_EQ(json::parse(sim.Get("/api/GetOnVersion.php")->body)["Version"], kClientVersion);

  sim.Control(announce);
  EXPECT_EQ(sim.Get("/api/GetOnVersion.php")->body, R"({"Return":"True","Info":"","Version":")" + newer +
                                                         R"(","Address":"http://h/a.exe","Sha256":"ab"})");
  EXPECT_EQ(sim.Get("/__sim/state?Uid=nobody")->status, 404);
  EXPECT_EQ(sim.Get("/__sim/unknown")->status, 404);
  EXPECT_EQ(sim.Get("/__sim/files/add?name=..&size=1")->status, 400);
  EXPECT_EQ(sim.Get("/__sim/files/add?name=x")->status, 400);
}

TEST(BadInput, EveryRequestGetsAnAnswerAndTheServerStaysUp) {
  SimulatorProcess sim;
  const std::string huge(300'000, 'A');
  // The rows cover broken request lines and headers, stray separators, oversized targets, bytes
  // that are not valid UTF-8, a page number too big for 64 bits, a body on an API path, chunked
  // coding and an escaped path out of the files directory.
  const std::string requests[] = {
      "GARBAGE\r\n\r\n",
      "GET /api/GetMyinfo.php?Uid=demo&Pwd=demo123 HTTP/1.1\r\nNo colon here\r\n\r\n",
      "GET /api/GetMyinfo.php?%%%&&&==&=x&Uid HTTP/1.1\r\nConnection: close\r\n\r\n",
      "GET /api/GetMyinfo.php?Uid=" + huge + "&Pwd=" + huge + " HTTP/1.1\r\nConnection: close\r\n\r\n",
      "GET /api/GetArea.php?Uid=demo&Pwd=demo123&Test=\x80\xFF\xFE%FF%C0%AF HTTP/1.1\r\nConnection: close\r\n\r\n",
      "GET /api/SearchID.php?Page=99999999999999999999&Uid=demo&Pwd=demo123&Collection=1 HTTP/1.1\r\n"
      "Connection: close\r\n\r\n",
      "POST /api/GetLatestNews.php HTTP/1.1\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello",
      "GET /api/GetLatestNews.php HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
      "GET /files/%2e%2e%2fetc%2fpasswd HTTP/1.1\r\nConnection: close\r\n\r\n",
      "GET /api/GetCode.php?Uid=demo&Pwd=demo123&ID=12&Mobile=1" + std::string(2'000'000, '3') +
          " HTTP/1.1\r\n\r\n",
  };
  for (const std::string& request : requests) {
    std::string answer = RawExchange(sim.Port(), request);
    // Just the start of the status line is checked, since an error status is as good an answer as
    // 200 here. The message is cut to 80 characters because some requests run to megabytes.
    EXPECT_EQ(answer.rfind("HTTP/1.1 ", 0), 0u) << request.substr(0, 80);
  }
  // The same process must still serve a normal request after all of the bad ones.
  EXPECT_EQ(GbkJson(sim.Get("/api/GetMyinfo.php?Uid=demo&Pwd=demo123"))["Return"], "True");
  // Well-formed requests are logged, whatever their values.
  EXPECT_GE(sim.Control("/__sim/log").size(), 6u);
}

TEST(Concurrency, EightClientsLoseNothingFromTheLog) {
  SimulatorProcess sim;
  constexpr int kClients = 8;
  constexpr int kRequests = 200;
  // Eight threads add to this counter, so it must be atomic.
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      auto client = sim.Client();
      client->set_keep_alive(true);
      for (int i = 0; i < kRequests; ++i) {
        // The pair c and i makes each of the 1600 targets unique, which lets the set below reveal
        // a lost or doubled entry.
        auto result = client->Get("/api/GetMyinfo.php?Uid=demo&Pwd=demo123&c=" + std::to_string(c) +
                                  "&i=" + std::to_string(i));
        if (result && result->status == 200) ++answered;
      }
    });
  }
  for (auto& client : clients) client.join();
  EXPECT_EQ(answered, kClients * kRequests);
  json log = sim.Control("/__sim/log");
  ASSERT_EQ(log.size(), static_cast<std::size_t>(kClients * kRequests));
  std::set<std::string> targets;
  for (std::size_t i = 0; i < log.size(); ++i) {
    // Log position i must carry number i + 1, so numbers have no gaps or repeats and entries stand
    // in numbering order.
    EXPECT_EQ(log[i]["seq"], i + 1);
    targets.insert(log[i]["target"].get<std::string>());
  }
  EXPECT_EQ(targets.size(), log.size());
}

TEST(Program, StartsOnAFreePortAndStopsCleanlyOnSigterm) {
  SimulatorProcess first;
  SimulatorProcess second;
  EXPECT_NE(first.Port(), second.Port());
  auto slow = std::thread([&] { first.Client()->Get("/api/GetLatestNews.php"); });
  first.Control("/__sim/fault?kind=delay&ms=60000");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(first.Stop(), 0);  // even with a connection open
  // A 60 s delay is set above. Ending in under 3 s shows that stopping does not wait for such a
  // delay to run out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  // The thread uses first by reference and must end before first is destroyed; a std::thread
  // destroyed while still joinable would also end the test program.
  slow.join();
}

TEST(Program, RefusesABadCommandLineOrDataFile) {
  // The constructor throws when the simulator does not come up, so a bad option or an unreadable
  // file is seen here as an exception.
  EXPECT_THROW(SimulatorProcess({"--colour", "red"}), std::runtime_error);
  EXPECT_THROW(SimulatorProcess({"--data", "/nonexistent/world.json"}), std::runtime_error);
  EXPECT_THROW(SimulatorProcess({"--update-file", "/nonexistent/u.exe"}), std::runtime_error);
}

}  // namespace
}  // namespace norvak::sim::test
