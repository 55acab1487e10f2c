#include "workspace/project_type.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

namespace norvak {
namespace {

// Stands in for the platform's SearchID by code and counts the calls.
struct FakePlatform {
  std::map<std::string, std::string, std::less<>> answers;  // ID -> project list
  int calls = 0;

  SearchByCode Search() {
    return [this](std::string_view id, std::string& list) {
      ++calls;
      const auto found = answers.find(id);
      if (found == answers.end()) return false;
      list = found->second;
      return true;
    };
  }
};

struct ProjectTypeTest : ::testing::Test {
  ProjectTypeTest() {
    catalogue.Merge("10-短信-1-1-x|20-发送-2-1-x|30-语音-3-1-x|40-新类-4-1-x");
    cache.Append("50", "3");
    platform.answers = {{"10", "10-other-2-1-x"},  // never asked: the box wins
                        {"40", "40-x-1-1-x"},
                        {"60", "60-网-1-0.5-x|61-b-3-1-x"},
                        {"70", "70-x-4-1-x"},
                        {"80", "80-x"}};
  }
  std::string Type(std::string_view id) { return ProjectType(id, catalogue, cache, platform.Search()); }

  ProjectCatalogue catalogue;
  ProjectTypeCache cache;
  FakePlatform platform;
};

TEST_F(ProjectTypeTest, AnswersFromBoxThenCacheThenPlatform) {
  struct Case {
    const char* id;
    const char* type;
    int requests;  // made by this lookup
  } const cases[] = {
      {"10", "1", 0},
      {"20", "2", 0},
      {"30", "3", 0},
      {"40", "", 0},  // listed without a type: the box decides, no request
      {"50", "3", 0},
      {"60", "1", 1},  // learned from the platform...
      {"60", "1", 0},  // ...and answered from the cache afterwards
      {"70", "", 1},   // a type we cannot use is remembered, not asked again
      {"70", "", 0},
      {"80", "", 1},   // too few fields: nothing learned
      {"80", "", 1},
      {"99", "", 1},   // unknown: one request on each lookup
      {"99", "", 1},
  };
  for (const auto& c : cases) {
    const int before = platform.calls;
    EXPECT_EQ(Type(c.id), c.type) << c.id;
    EXPECT_EQ(platform.calls - before, c.requests) << c.id;
  }
  EXPECT_EQ(cache.Text(), "\r\nID:50  类型:3   \r\nID:60  类型:1   \r\nID:70  类型:4   ");
}

TEST(ProjectTypeCacheTest, LookupTakesTheFirstLineOfTheIdWithAType) {
  ProjectTypeCache cache;
  cache.Append("5", "");
  cache.Append("55", "1");
  cache.Append("5", "9");
  cache.Append("5", "2");
  cache.Append("5", "3");
  EXPECT_EQ(cache.Lookup("5"), "2");
  EXPECT_EQ(cache.Lookup("55"), "1");
  EXPECT_EQ(cache.Lookup("555"), "");
}

TEST(ProjectTypeThreadsTest, ReadersAndWritersMayRunOnDifferentThreads) {
  ProjectCatalogue catalogue;
  ProjectTypeCache cache;
  const SearchByCode none = [](std::string_view, std::string&) { return false; };
  std::atomic<bool> done = false;
  std::thread writer([&] {
    for (int i = 0; i < 300; ++i) {
      catalogue.Merge(std::to_string(i) + "-p-1-1-x");
      cache.Append(std::to_string(1000 + i), "2");
    }
    done = true;
  });
  int lookups = 0;
  while (!done || lookups < 300) {
    const auto type = ProjectType(std::to_string(lookups % 300), catalogue, cache, none);
    EXPECT_TRUE(type.empty() || type == "1");
    const auto cached = ProjectType(std::to_string(1000 + lookups % 300), catalogue, cache, none);
    EXPECT_TRUE(cached.empty() || cached == "2");
    ++lookups;
  }
  writer.join();
  EXPECT_EQ(ProjectType("299", catalogue, cache, none), "1");
  EXPECT_EQ(ProjectType("1299", catalogue, cache, none), "2");
}

}  // namespace
}  // namespace norvak
