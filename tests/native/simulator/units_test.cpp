// The simulator's building blocks, in process.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "common/test_versions.h"
#include "simulator/file_store.h"
#include "simulator/gbk_codec.h"
#include "simulator/money.h"
#include "simulator/options.h"
#include "simulator/query_string.h"
#include "update/sha256.h"
#include "simulator/world.h"

namespace norvak::sim {
namespace {

TEST(GbkCodec, RoundTripsChineseAndMarksWhatGbkCannotHold) {
  const std::string utf8 = "帐号或密码错误";
  std::string gbk = Utf8ToGbk(utf8);
  EXPECT_EQ(gbk.size(), 14u);  // two bytes per character
  std::string back;
  ASSERT_TRUE(GbkToUtf8(gbk, &back));
  EXPECT_EQ(back, utf8);
  // The four UTF-8 bytes of the emoji collapse into a single question mark, not one per byte.
  EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80z"), "a?z");  // an emoji has no GBK form
  EXPECT_FALSE(GbkToUtf8("\x81", &back));             // lone lead byte
}

// The order of attempts matters: text that is valid UTF-8 stays as it is, other bytes are tried as
// GBK, and what fits neither is mapped byte by byte to the code point of the same value. In the
// last check only the stray 0x80 is mapped, while the valid character after it is kept.
TEST(GbkCodec, ClientTextIsUtf8ThenGbkThenEscapedBytes) {
  EXPECT_EQ(DecodeClientText("深圳"), "深圳");
  EXPECT_EQ(DecodeClientText(Utf8ToGbk("深圳")), "深圳");
  EXPECT_EQ(DecodeClientText("\xFF"), "\xC3\xBF");  // byte 0xFF shown as U+00FF
  EXPECT_EQ(BytesToUtf8Escaped("a\x80中"), "a\xC2\x80中");
}

TEST(QueryString, DecodesAsAPhpPlatformDoes) {
  // Packs several rules into one string: a repeated key, hex digits in both cases, a broken
  // escape, an empty value, a key without an equals sign, and values escaped from UTF-8 and from
  // GBK bytes.
  QueryString query("Uid=a+b&Pwd=%41%4a%zz&Empty=&Flag&Uid=last&Keyword=%E9%9D%92&Area=%C9%EE%DB%DA");
  EXPECT_EQ(query.GetOr("Uid"), "last");  // the last repeat wins
  // %41 and %4a decode to A and J, while %zz is no hex pair and stays literally in the value.
  EXPECT_EQ(query.GetOr("Pwd"), "AJ%zz");
  EXPECT_EQ(query.Get("Empty"), std::optional<std::string>(""));
  EXPECT_TRUE(query.Has("Flag"));
  EXPECT_FALSE(query.Has("uid"));  // keys are case-sensitive
  EXPECT_EQ(query.GetOr("Keyword"), "青");
  EXPECT_EQ(query.GetOr("Area"), "深圳");  // GBK bytes understood too
}

// An end past the file is cut to size - 1, so 3145727 becomes 2499999 for 2500000 bytes. A suffix
// counts from the end: -10 of 100 starts at 90, and -500 starts at 0. A start at or past the size
// is unsatisfiable, while lists, reversed ranges, other units and non-digits fall back to the
// whole file.
TEST(ByteRanges, FollowWebServerRules) {
  struct Case {
    const char* header;
    std::size_t size;
    RangeKind kind;
    std::size_t first, last;
  };
  const Case cases[] = {
      {"bytes=0-1048575", 2'500'000, RangeKind::kPartial, 0, 1'048'575},
      {"bytes=2097152-3145727", 2'500'000, RangeKind::kPartial, 2'097'152, 2'499'999},
      {"bytes=10-", 100, RangeKind::kPartial, 10, 99},
      {"bytes=-10", 100, RangeKind::kPartial, 90, 99},
      {"bytes=-500", 100, RangeKind::kPartial, 0, 99},
      {"bytes=100-200", 100, RangeKind::kUnsatisfiable, 0, 0},
      {"bytes=0-0", 0, RangeKind::kUnsatisfiable, 0, 0},
      {"bytes=0-1,5-6", 100, RangeKind::kWhole, 0, 0},
      {"bytes=5-1", 100, RangeKind::kWhole, 0, 0},
      {"items=0-1", 100, RangeKind::kWhole, 0, 0},
      {"bytes=a-b", 100, RangeKind::kWhole, 0, 0},
  };
  for (const Case& c : cases) {
    ByteRange range;
    RangeKind kind = ParseRange(c.header, c.size, &range);
    EXPECT_EQ(kind, c.kind) << c.header;
    // The offsets mean something only for a partial answer; the zeros in the other rows are
    // fillers and are not compared.
    if (kind == RangeKind::kPartial) {
      EXPECT_EQ(range.first, c.first) << c.header;
      EXPECT_EQ(range.last, c.last) << c.header;
    }
  }
}

// Amounts are whole hundredths, so "0.5" is 50 and "7" is 700. A missing integer part, a third
// decimal, a comma or a sign is refused rather than rounded or repaired.
TEST(Money, ParsesAndWritesTwoDecimals) {
  EXPECT_EQ(ParseMoney("100.00"), 10000);
  EXPECT_EQ(ParseMoney("0.5"), 50);
  EXPECT_EQ(ParseMoney("7"), 700);
  for (const char* bad : {"", ".5", "1.234", "1,00", "-1.00", "abc"}) {
    EXPECT_FALSE(ParseMoney(bad)) << bad;
  }
  EXPECT_EQ(FormatMoney(9840), "98.40");
  EXPECT_EQ(FormatMoney(5), "0.05");
}

TEST(Sha256, MatchesPublishedVectors) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // This input is 56 bytes long, so the padding and length no longer fit in its 64-byte block and
  // a second one is needed. The million-byte input below exercises many blocks.
  EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(Sha256Hex(std::string(1'000'000, 'a')),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Options, ReadsTheCommandLine) {
  std::string error;
  const std::string newer = norvak::test::NextVersion(kClientVersion);  // not the default
  auto options = ParseOptions({"--port", "8080", "--seed", "7", "--code-delay-ms", "0",
                               "--version", newer, "--update-file", "u.exe", "--data", "w.json"},
                              &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->port, 8080);
  EXPECT_EQ(options->seed, 7u);
  EXPECT_EQ(options->codeDelayMs, 0);
  EXPECT_EQ(options->version, newer);
  EXPECT_EQ(options->updateFile, "u.exe");
  EXPECT_EQ(options->dataPath, "w.json");
  const std::vector<std::vector<std::string>> bad = {
      {"--port", "70000"}, {"--port"}, {"--code-delay-ms", "-1"}, {"--colour", "red"}, {"stray"}};
  for (const auto& args : bad) {
    EXPECT_FALSE(ParseOptions(args, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

// Pins the logins and balances in the default data file, so an edit there that changes them fails
// here first. Balances are in hundredths: 10000 is 100.00.
TEST(World, DefaultFileHoldsTheAccountsOthersRelyOn) {
  World world;
  std::string error;
  ASSERT_TRUE(LoadWorld(NORVAK_SIM_DEFAULT_DATA, 1, &world, &error)) << error;
  struct Case {
    const char* uid;
    const char* pwd;
    Fen balance;
  };
  for (const Case& c : {Case{"demo", "demo123", 10000}, Case{"tester", "secret1", 5000},
                        Case{"poor", "secret1", 0}}) {
    Account* account = world.FindAccount(c.uid);
    ASSERT_NE(account, nullptr) << c.uid;
    EXPECT_EQ(account->pwd, c.pwd);
    EXPECT_EQ(account->balance, c.balance);
  }
  for (const char* uid : {"demo", "tester"}) {
    std::set<std::string> types;
    for (const auto& id : world.FindAccount(uid)->collection) types.insert(world.FindProject(id)->type);
    // A set drops duplicates, so the collection may hold many projects, but together they must
    // cover exactly these three types.
    EXPECT_EQ(types, (std::set<std::string>{"1", "2", "3"})) << uid;
  }
  EXPECT_EQ(world.pool.size(), 205u);
  // Loads the same file into a second world with the same seed; comparing the last pool entry
  // shows whether the generated part repeats.
  World again;
  ASSERT_TRUE(LoadWorld(NORVAK_SIM_DEFAULT_DATA, 1, &again, &error));
  EXPECT_EQ(again.pool.back().mobile, world.pool.back().mobile);  // same seed, same pool
}

// Covers text that is no JSON, a project name with a hyphen, a price that is no number, a
// three-digit mobile, and a bare number under "generated". Loading must fail and explain itself in
// each case.
TEST(World, RejectsBrokenFiles) {
  const std::string path = ::testing::TempDir() + "/broken-world.json";
  const char* files[] = {
      "not json",
      R"({"projects":[{"id":"1","name":"有-横线","type":"1","price":"1.00"}]})",
      R"({"projects":[{"id":"1","name":"好","type":"1","price":"free"}]})",
      R"({"pool":{"numbers":[{"mobile":"123"}]}})",
      R"({"pool":{"generated":5}})",
  };
  for (const char* content : files) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadWorld opens the file.
    std::ofstream(path) << content;
    World world;
    std::string error;
    EXPECT_FALSE(LoadWorld(path, 1, &world, &error)) << content;
    EXPECT_FALSE(error.empty());
  }
  World world;
  std::string error;
  // Nothing creates this path, so it checks the failure to open a file as opposed to the failure
  // to parse one.
  EXPECT_FALSE(LoadWorld(path + ".missing", 1, &world, &error));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace norvak::sim
