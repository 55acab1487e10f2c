// Files with ranges, and every fault the control surface can set.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "simulator/file_store.h"
#include "simulator/gbk_codec.h"
#include "simulator_process.h"

namespace norvak::sim::test {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Downloads one generated file of known content and breaks answers on purpose through
// /__sim/fault, then checks exactly what reaches the client. The fixture adds the file to a new
// simulator and builds the same bytes locally, so bodies can be compared by offset and length. A
// fault is set first and spent by the next matching request, unless count says otherwise, so the
// order of calls in a test matters. RawExchange is used where a client library would hide a broken
// or unusual answer.
constexpr std::size_t kFileSize = 2'500'000;

// GoogleTest builds a new fixture object for each test, so each gets its own simulator process and
// faults left unspent in one test cannot reach the next.
class FilesAndFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    json added = sim_.Control("/__sim/files/add?name=update.bin&size=" + std::to_string(kFileSize));
    ASSERT_EQ(added["ok"], true);
    // The simulator is told just a name and a size, so both sides must generate equal bytes from
    // them. The arguments here have to agree with what the simulator uses, or the body comparisons
    // fail.
    expected_ = GenerateFileContent(1, "update.bin", kFileSize);
  }

  SimulatorProcess sim_;
  std::string expected_;
};

TEST_F(FilesAndFaults, RangesAnswerAsAWebServer) {
  struct Case {
    const char* range;  // empty: no Range header
    int status;
    std::size_t first, length;
    const char* contentRange;
  };
  // An end past the file is cut to its last byte: from 2097152 there are 2500000 - 2097152 =
  // 402848 bytes left. "-100" means the last 100 bytes, from 2499900. A start at 2500000 is one
  // past the last byte 2499999 and gives 416, while two ranges in one header get the whole file
  // with 200.
  const Case cases[] = {
      {"", 200, 0, kFileSize, ""},
      {"bytes=0-1048575", 206, 0, 1'048'576, "bytes 0-1048575/2500000"},
      {"bytes=1048576-2097151", 206, 1'048'576, 1'048'576, "bytes 1048576-2097151/2500000"},
      {"bytes=2097152-3145727", 206, 2'097'152, 402'848, "bytes 2097152-2499999/2500000"},
      {"bytes=-100", 206, kFileSize - 100, 100, "bytes 2499900-2499999/2500000"},
      {"bytes=2500000-", 416, 0, 0, "bytes */2500000"},
      {"bytes=0-1,4-5", 200, 0, kFileSize, ""},
  };
  for (const Case& c : cases) {
    httplib::Headers headers;
    if (*c.range) headers.emplace("Range", c.range);
    auto result = sim_.Get("/files/update.bin", headers);
    ASSERT_TRUE(result) << c.range;
    EXPECT_EQ(result->status, c.status) << c.range;
    // For the 416 row the length is 0, so this also demands an empty body.
    EXPECT_EQ(result->body, expected_.substr(c.first, c.length)) << c.range;
    // get_header_value returns an empty string for an absent header, which is how the 200 rows
    // check that no Content-Range is sent.
    EXPECT_EQ(result->get_header_value("Content-Range"), c.contentRange) << c.range;
    EXPECT_EQ(result->get_header_value("Accept-Ranges"), "bytes");
  }
  // The downloader writes "Range:bytes=..." without a space.
  std::string raw = RawExchange(sim_.Port(),
                                "GET /files/update.bin HTTP/1.1\r\nHost: x\r\nRange:bytes=0-9\r\n"
                                "Connection: close\r\n\r\n");
  EXPECT_NE(raw.find("206 Partial Content"), std::string::npos);
  EXPECT_NE(raw.find("Content-Length: 10\r\n"), std::string::npos);
  EXPECT_EQ(sim_.Get("/files/missing.bin")->status, 404);
  // HEAD must report the full size without sending the body.
  auto head = sim_.Client()->Head("/files/update.bin");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(kFileSize));
}

// A range answered with other bytes than asked says which in its
// Content-Range: what a downloader must check before writing.
TEST_F(FilesAndFaults, RangeFaultsAnswerOtherBytesAndSaySo) {
  struct Case {
    // Pasted into the control address after "kind=", so it carries the fault's own length
    // parameter as well.
    const char* fault;
    const char* range;
    std::size_t first, length;
    const char* contentRange;
  };
  // short-range caps the answer at length bytes: 4194304 are asked for and 1048576 come.
  // shifted-range moves the start forward by length, so a start of 1048576 becomes 2097152, where
  // 402848 bytes remain. other-total sends the right bytes and changes just the total after the
  // slash, to 3000000.
  const Case cases[] = {
      {"short-range&length=1048576", "bytes=0-4194303", 0, 1'048'576, "bytes 0-1048575/2500000"},
      {"short-range&length=1048576", "bytes=2097152-3145727", 2'097'152, 402'848, "bytes 2097152-2499999/2500000"},
      {"shifted-range&length=1048576", "bytes=0-1048575", 1'048'576, 1'048'576, "bytes 1048576-2097151/2500000"},
      {"shifted-range&length=1048576", "bytes=1048576-2097151", 2'097'152, 402'848,
       "bytes 2097152-2499999/2500000"},
      {"other-total&length=3000000", "bytes=1048576-2097151", 1'048'576, 1'048'576, "bytes 1048576-2097151/3000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fault) + " " + c.range);
    // The fault serves one request, so it is set again for each row and is spent by the Get below.
    sim_.Control(std::string("/__sim/fault?endpoint=files&kind=") + c.fault);
    auto result = sim_.Get("/files/update.bin", {{"Range", c.range}});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 206);
    EXPECT_EQ(result->body, expected_.substr(c.first, c.length));
    EXPECT_EQ(result->get_header_value("Content-Range"), c.contentRange);
  }
  EXPECT_EQ(sim_.Get("/__sim/fault?kind=short-range&endpoint=files")->status, 400);  // no length
  // The fault refused on the line above must not have been stored: this range comes back as asked.
  EXPECT_EQ(sim_.Get("/files/update.bin", {{"Range", "bytes=0-9"}})->body, expected_.substr(0, 10));
}

TEST_F(FilesAndFaults, ApiBodyFaultsReplaceTheAnswerOnceAndLeaveTheWorldAlone) {
  struct Case {
    const char* kind;
    std::string body;  // as it arrives, GBK
    int status;
  };
  // "undecided" carries Return as the JSON value true instead of the string "True", and
  // "missing-return" has no Return at all, so a client that compares strings finds success in
  // neither.
  const Case cases[] = {
      {"not-json", Utf8ToGbk("<html><body>服务器繁忙,请稍后再试</body></html>"), 200},
      {"null", "null", 200},
      {"undecided", R"({"Return":true,"Info":""})", 200},
      {"missing-return", Utf8ToGbk(R"({"Info":"服务器繁忙"})"), 200},
      {"status500", "500 Internal Server Error\n", 500},
  };
  // Taking a number changes the account when it is carried out, which makes it a good probe for
  // whether a faulted request did any work.
  const std::string take = "/api/GetMobilenum.php?Uid=demo&Pwd=demo123&ID=12";
  for (const Case& c : cases) {
    ASSERT_EQ(sim_.Control(std::string("/__sim/fault?kind=") + c.kind)["ok"], true) << c.kind;
    auto faulted = sim_.Get(take);
    ASSERT_TRUE(faulted) << c.kind;
    EXPECT_EQ(faulted->status, c.status) << c.kind;
    EXPECT_EQ(faulted->body, c.body) << c.kind;
  }
  // Five faulted requests have been sent by now, and none of them may have taken a number.
  EXPECT_EQ(sim_.Control("/__sim/state?Uid=demo")["held"].size(), 0u);
  EXPECT_EQ(GbkJson(sim_.Get(take))["Return"], "True");  // count defaulted to 1
}

TEST_F(FilesAndFaults, BusyAnswersWithItsStatusAndRetryAfterAndAProxyScriptIsServed) {
  const std::string myinfo = "/api/GetMyinfo.php?Uid=demo&Pwd=demo123";
  ASSERT_EQ(sim_.Control("/__sim/fault?kind=busy&retryAfter=30")["ok"], true);
  // Faults queue in the order they were set. The first busy answer has the default status 429 with
  // Retry-After 30, the second has 503 and no Retry-After.
  ASSERT_EQ(sim_.Control("/__sim/fault?kind=busy&status=503")["ok"], true);
  auto first = sim_.Get(myinfo);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 429);
  EXPECT_EQ(first->get_header_value("Retry-After"), "30");
  auto second = sim_.Get(myinfo);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->status, 503);
  EXPECT_EQ(second->get_header_value("Retry-After"), "");
  EXPECT_EQ(GbkJson(sim_.Get(myinfo))["Return"], "True");
  // busy does not accept status 500, which has a fault kind of its own.
  EXPECT_EQ(sim_.Control("/__sim/fault?kind=busy&status=500")["ok"], false);

  json script = sim_.Control("/__sim/proxy-script?proxy=localhost:8118");
  ASSERT_EQ(script["ok"], true);
  // The control call above makes the script available as a file, with the given proxy written into
  // it.
  auto pac = sim_.Get("/files/proxy.pac");
  ASSERT_TRUE(pac);
  EXPECT_NE(pac->body.find("return \"PROXY localhost:8118\";"), std::string::npos);
}

TEST_F(FilesAndFaults, CountAndEndpointLimitWhichRequestsFail) {
  sim_.Control("/__sim/fault?kind=null&count=2&endpoint=GetMyinfo");
  const std::string info = "/api/GetMyinfo.php?Uid=demo&Pwd=demo123";
  // The fault is limited to GetMyinfo, so this request is answered normally and leaves both counts
  // for the calls below. The first nine characters are an opening brace and the quoted key Return.
  EXPECT_EQ(sim_.Get("/api/GetLatestNews.php")->body.substr(0, 9), R"({"Return")");
  EXPECT_EQ(sim_.Get(info)->body, "null");
  EXPECT_EQ(sim_.Get(info)->body, "null");
  EXPECT_EQ(GbkJson(sim_.Get(info))["Return"], "True");

  sim_.Control("/__sim/fault?kind=null&count=0");
  // With count=0 the fault outlasts repeated requests and ends only at the clear below.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(sim_.Get(info)->body, "null");
  EXPECT_EQ(sim_.Control("/__sim/fault/clear")["ok"], true);
  EXPECT_EQ(GbkJson(sim_.Get(info))["Return"], "True");

  // A file fault waits for a file request; API requests do not spend it.
  sim_.Control("/__sim/fault?kind=ignore-range");
  EXPECT_EQ(GbkJson(sim_.Get(info))["Return"], "True");
  // ignore-range answers a ten-byte request with the whole file and status 200, as a server
  // without range support may do.
  auto whole = sim_.Get("/files/update.bin", {{"Range", "bytes=0-9"}});
  EXPECT_EQ(whole->status, 200);
  EXPECT_EQ(whole->body.size(), kFileSize);

  // An unknown kind, a negative count and a delay that is not a number are refused instead of
  // falling back to a default.
  for (const char* bad : {"/__sim/fault?kind=melt", "/__sim/fault?kind=null&count=-1",
                          "/__sim/fault?kind=delay&ms=soon"}) {
    auto result = sim_.Get(bad);
    EXPECT_EQ(result->status, 400) << bad;
  }
}

TEST_F(FilesAndFaults, TransportFaultsBreakTheConnectionAsAsked) {
  const std::string request =
      "GET /api/GetLatestNews.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  sim_.Control("/__sim/fault?kind=close");
  // The connection closes before a single byte of an answer, not even a status line.
  EXPECT_EQ(RawExchange(sim_.Port(), request), "");

  sim_.Control("/__sim/fault?kind=cut-short&endpoint=GetLatestNews");
  std::string cut = RawExchange(sim_.Port(), request);
  auto lengthAt = cut.find("Content-Length: ");
  ASSERT_NE(lengthAt, std::string::npos) << cut;
  // 16 is the length of "Content-Length: ", so the number starts right after it; stoul stops at
  // the line end.
  std::size_t promised = std::stoul(cut.substr(lengthAt + 16));
  // The body begins 4 characters after the start of the blank line "\r\n\r\n". What remains is the
  // number of body bytes that really arrived.
  std::size_t sent = cut.size() - cut.find("\r\n\r\n") - 4;
  EXPECT_LT(sent, promised);

  sim_.Control("/__sim/fault?kind=no-length&endpoint=files");
  std::string unmeasured = RawExchange(
      sim_.Port(), "GET /files/update.bin HTTP/1.1\r\nHost: x\r\nRange: bytes=0-99\r\n\r\n");
  // Without a length, HTTP/1.1 marks the end of such a body by closing the connection. Chunked
  // coding would fail the next check, because chunk sizes would stand among the file's bytes.
  EXPECT_EQ(unmeasured.find("Content-Length"), std::string::npos);
  EXPECT_EQ(unmeasured.substr(unmeasured.find("\r\n\r\n") + 4), expected_.substr(0, 100));
  EXPECT_EQ(sim_.Get("/__sim/fault?kind=length&endpoint=files")->status, 400);  // no length
  // 5368709120 is above 4294967295, the largest 32-bit value, so this exercises sizes that need 64
  // bits. HEAD is used because the answer then has a length but no body to match it.
  sim_.Control("/__sim/fault?kind=length&length=5368709120&endpoint=files");
  const std::string huge =
      RawExchange(sim_.Port(), "HEAD /files/update.bin HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_NE(huge.find("Content-Length: 5368709120\r\n"), std::string::npos) << huge;

  sim_.Control("/__sim/fault?kind=delay&ms=400");
  auto start = Clock::now();
  EXPECT_EQ(GbkJson(sim_.Get("/api/GetLatestNews.php"))["Return"], "True");
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(400));
}

TEST_F(FilesAndFaults, BodyAndDripFaultsAnswerAsTheTestChose) {
  // hex "7B" = "{", "5B" = "[", "5D" = "]", "7D" = "}", "FF" a byte no UTF-8 text holds.
  sim_.Control("/__sim/fault?kind=body&endpoint=SearchID&hex=7BFF&repeatHex=5B&closeHex=5D&times=3&tailHex=7D");
  EXPECT_EQ(sim_.Get("/api/SearchID.php?Page=1&Uid=demo&Pwd=demo123&Collection=1")->body, "{\xFF[[[]]]}");
  EXPECT_EQ(sim_.Control("/__sim/state?Uid=demo")["held"].size(), 0u);
  // An odd number of hex digits, digits that are not hex, and a repeat count above one million are
  // refused.
  for (const char* bad : {"/__sim/fault?kind=body&hex=7", "/__sim/fault?kind=body&hex=zz",
                          "/__sim/fault?kind=body&times=1000001"}) {
    EXPECT_EQ(sim_.Get(bad)->status, 400) << bad;
  }

  sim_.Control("/__sim/fault?kind=drip&ms=30&endpoint=GetLatestNews");
  const auto start = Clock::now();
  const std::string dripped =
      RawExchange(sim_.Port(), "GET /api/GetLatestNews.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
  const auto body = dripped.substr(dripped.find("\r\n\r\n") + 4);
  EXPECT_EQ(body.rfind("{\"Return\":\"True\"", 0), 0u) << body;
  // A dripped answer is slow but honest: the announced length equals the bytes received.
  EXPECT_NE(dripped.find("Content-Length: " + std::to_string(body.size())), std::string::npos);
  // The fault waits 30 ms for each byte, so the least time grows with the body: 50 bytes would
  // need at least 1.5 s.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(30) * body.size());
}

TEST_F(FilesAndFaults, ThrottleLimitsEachConnectionAndStallHoldsItSilent) {
  EXPECT_EQ(sim_.Get("/__sim/fault?kind=throttle&endpoint=files")->status, 400);  // no rate
  // count=0 keeps the fault in force for both downloads below, so it has to be cleared before the
  // stall fault is tried.
  sim_.Control("/__sim/fault?kind=throttle&rate=400000&ms=150&count=0&endpoint=files");
  // One client with keep-alive serves both ranges, so the second download checks that the limit
  // also applies when the connection is reused.
  auto client = sim_.Client();
  client->set_keep_alive(true);
  for (const char* range : {"bytes=0-199999", "bytes=1048576-1248575"}) {
    const auto start = Clock::now();
    auto result = client->Get("/files/update.bin", {{"Range", range}});
    ASSERT_TRUE(result) << range;
    EXPECT_EQ(result->status, 206);
    EXPECT_EQ(result->body.size(), 200'000u);
    // range[6] is the first digit after "bytes=": '0' for the first range and '1' for the second,
    // which picks the matching offset in the expected content.
    EXPECT_EQ(result->body, expected_.substr(range[6] == '0' ? 0 : 1'048'576, 200'000));
    // First byte after 150 ms, then 200 000 bytes at 400 000 per second.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(150 + 450)) << range;
    EXPECT_EQ(result->get_header_value("Connection"), "keep-alive");
  }
  sim_.Control("/__sim/fault/clear");

  sim_.Control("/__sim/fault?kind=stall&ms=300&endpoint=files");
  const auto start = Clock::now();
  const std::string stalled = RawExchange(
      sim_.Port(), "GET /files/update.bin HTTP/1.1\r\nHost: x\r\nRange: bytes=0-99\r\n\r\n");
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_NE(stalled.find("Content-Length: 100\r\n"), std::string::npos);
  // The header promises 100 bytes but just the first 50 arrive, so a client must not take the end
  // of the connection for a full body.
  EXPECT_EQ(stalled.substr(stalled.find("\r\n\r\n") + 4), expected_.substr(0, 50));
}

TEST_F(FilesAndFaults, RefuseClosesThePortForAWhile) {
  EXPECT_EQ(sim_.Control("/__sim/fault?kind=refuse&ms=400")["ok"], true);
  // The control request is answered before the port closes. This wait gives it time to do so and
  // stays well inside the 400 ms.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // A new client is needed, because refusal shows only when a connection is opened.
  auto refused = sim_.Client()->Get("/api/GetLatestNews.php");
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.error(), httplib::Error::Connection);
  // Together with the first wait this makes 700 ms, past the 400 ms of refusal, so the port must
  // be open again.
  std::this_thread::sleep_for(std::chrono::milliseconds(600));
  EXPECT_TRUE(sim_.Client()->Get("/api/GetLatestNews.php"));
}

}  // namespace
}  // namespace norvak::sim::test
