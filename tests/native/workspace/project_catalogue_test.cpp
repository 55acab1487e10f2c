#include "workspace/project_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "web/text_util.h"

namespace norvak {
namespace {

using Items = std::vector<std::string>;

TEST(ProjectCatalogueTest, StartsWithTheChooseItemOnly) {
  ProjectCatalogue catalogue;
  EXPECT_EQ(catalogue.Items(), Items{"请选择项目"});
  EXPECT_EQ(ProjectIdOf(catalogue.Items()[0]), "");
}

TEST(ProjectCatalogueTest, EntryTextCarriesTheTypePartOnlyForKnownCodes) {
  EXPECT_EQ(ProjectEntryText("12", "微信", "1", "0.50"), "ID:12    名称:微信    类型:接收短信    价格:0.50");
  EXPECT_EQ(ProjectEntryText("13", "QQ", "2", "1"), "ID:13    名称:QQ    类型:发送短信    价格:1");
  EXPECT_EQ(ProjectEntryText("14", "语", "3", "1"), "ID:14    名称:语    类型:接收语音    价格:1");
  EXPECT_EQ(ProjectEntryText("77", "新", "4", "2"), "ID:77    名称:新    价格:2");
  EXPECT_EQ(ProjectIdOf("ID:12    名称:微信    价格:0.50"), "12");
  // A name holding the marker does not move the price.
  EXPECT_EQ(ProjectPriceOf(ProjectEntryText("15", "价格:9", "1", "0.50")), "0.50");
  EXPECT_EQ(ProjectPriceOf(kChooseProjectItem), "");
}

TEST(ProjectCatalogueTest, MergeAddsNewProjectsOnceInOrder) {
  ProjectCatalogue catalogue;
  // 4-field entry, empty entries and a repeated ID in the same answer.
  const auto added = catalogue.Merge("123-淘宝-1-0.5-x|12-京东-2-1-x|9-short-1-1||123-again-3-1-x|");
  EXPECT_EQ(added, (Items{"ID:123    名称:淘宝    类型:接收短信    价格:0.5",
                          "ID:12    名称:京东    类型:发送短信    价格:1"}));
  EXPECT_EQ(catalogue.Items().size(), 3u);

  EXPECT_TRUE(catalogue.Merge("123-淘宝-1-0.5-x|12-京东-2-1-x").empty()) << "same search twice adds nothing";
  EXPECT_EQ(catalogue.Merge("1-a-1-1-x|1234-b-1-1-x").size(), 2u) << "prefixes of listed IDs are other projects";
  EXPECT_TRUE(catalogue.Merge("").empty());
  EXPECT_TRUE(catalogue.Merge("|||").empty());
  EXPECT_EQ(catalogue.Items().size(), 5u);
}

TEST(ProjectCatalogueTest, AnyItemHoldingTheMarkerBlocksTheEntryEvenInsideAName) {
  ProjectCatalogue catalogue;
  // The marker test is a plain text search over all items, names included.
  ASSERT_EQ(catalogue.Merge("5-别名ID:77    x-1-1-x").size(), 1u);
  EXPECT_TRUE(catalogue.Merge("77-真的-1-1-x").empty());
  EXPECT_EQ(catalogue.Merge("7-a-1-1-x").size(), 1u);
  EXPECT_EQ(catalogue.TypeOf("77"), std::nullopt) << "77 is only inside a name, no item has that ID";
  // An empty ID is listed once like any other.
  EXPECT_EQ(catalogue.Merge("-无号-1-1-x|-再次-1-1-x").size(), 1u);
}

TEST(ProjectCatalogueTest, CrowdedNamesStillAnswerExactly) {
  ProjectCatalogue catalogue;
  std::string name;
  for (int i = 0; i < 20; ++i) name += "ID:" + std::to_string(i) + "     ";
  ASSERT_EQ(catalogue.Merge("900-" + name + "-1-1-x").size(), 1u);
  for (const auto id : {"0", "19", "3     ID:4", "900"}) {
    EXPECT_TRUE(catalogue.Merge(std::string(id) + "-n-1-1-x").empty()) << id;
  }
  EXPECT_EQ(catalogue.Merge("20-n-1-1-x").size(), 1u);
}

TEST(ProjectCatalogueTest, AnEntryFullOfMarkersCostsLinearWork) {
  // 8 KB of markers and spaces would be tens of millions of marker texts if
  // all were listed; the entry is searched directly instead.
  std::string name;
  while (name.size() < 8192) name += "ID: ";
  ProjectCatalogue catalogue;
  ASSERT_EQ(catalogue.Merge("900-" + name + "-1-1-x").size(), 1u);
  EXPECT_TRUE(catalogue.Merge(" ID:-n-1-1-x").empty()) << "the name holds \"ID: ID:    \"";
  EXPECT_EQ(catalogue.Merge("901-n-1-1-x").size(), 1u);
  EXPECT_EQ(catalogue.TypeOf("900"), "1");
}

TEST(ProjectCatalogueTest, TypeComesFromTheTypeFieldNotFromTheName) {
  ProjectCatalogue catalogue;
  catalogue.Merge("40-伪装 类型:发送短信   名-1-1-x|41-x 类型:接收语音   -4-1-x");
  EXPECT_EQ(catalogue.TypeOf("40"), "1");
  EXPECT_EQ(catalogue.TypeOf("41"), "");
}

// Random entries built from the pieces that make markers overlap: the index
// must answer exactly like a search of every item.
TEST(ProjectCatalogueTest, IndexAgreesWithSearchingEveryItem) {
  const std::string pieces[] = {"1", "2", "12", " ", "    ", "ID:", "ID:1    ", "名", ""};
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  const auto text = [&](int parts) {
    std::string t;
    for (int i = 0; i < parts; ++i) t += pieces[pick(random)];
    return t;
  };
  ProjectCatalogue catalogue;
  Items plain{"请选择项目"};
  for (int round = 0; round < 2000; ++round) {
    const auto id = text(1 + round % 3);
    const auto entry = id + "-" + text(round % 7) + "-1-1-x";
    const auto marker = "ID:" + id + "    ";
    const bool listed =
        std::any_of(plain.begin(), plain.end(), [&](const auto& item) { return item.find(marker) != std::string::npos; });
    if (!listed) plain.push_back(ProjectEntryText(id, entry.substr(id.size() + 1, entry.size() - id.size() - 7), "1", "1"));
    ASSERT_EQ(catalogue.Merge(entry).size(), listed ? 0u : 1u) << "round " << round << ": " << entry;
  }
  EXPECT_EQ(catalogue.Items(), plain);
}

// Ten markers in a row give dozens of marker texts: too many to index, so
// these items take the crowded path.
std::string CrowdedName(const std::string& tail) {
  std::string name;
  for (int i = 0; i < 10; ++i) name += "ID:c    ";
  return name + tail;
}

TEST(ProjectCatalogueTest, CrowdedItemsBlockEntriesInTheSameAndLaterMerges) {
  ProjectCatalogue catalogue;
  const auto addedIds = [&](const std::string& list) {
    Items ids;
    for (const auto& item : catalogue.Merge(list)) ids.push_back(item.substr(3, item.find("    名称:") - 3));
    return ids;
  };
  // The crowded item arrives mid-merge and blocks the entries after it.
  EXPECT_EQ(addedIds("900-" + CrowdedName("ID:5    ") + "-1-1-x|5-a-1-1-x|55-b-1-1-x|9-c-1-1-x|900-d-1-1-x"),
            (Items{"900", "55", "9"}));
  // Held from the earlier merge; an ID with more spaces than the gap is not inside.
  EXPECT_EQ(addedIds("5-a-1-1-x|c-b-1-1-x|c    ID:c-c-1-1-x|c  -d-1-1-x"), (Items{"c  "}));
  // A marker straddling the name and the type part; suffixes of listed IDs are new.
  EXPECT_EQ(addedIds("901-" + CrowdedName("ID:7") + "-2-1-x|7-a-1-1-x|7    类型:发送短信-b-1-1-x|" +
                     "70-c-1-1-x|01-d-1-1-x"),
            (Items{"901", "70", "01"}));
}

// Lists of several entries at once, built from the pieces that make markers
// overlap, straddle item parts and crowd names: the merge must add exactly
// what a search of every item for every marker adds.
TEST(ProjectCatalogueTest, MergeAgreesWithSearchingEveryItemOnCrowdedLists) {
  const std::string idPieces[] = {"1", "2", "12", " ", "    ", "ID:", "名称:", "类型:接收短信"};
  const std::string namePieces[] = {"ID:", "    ", "1", "12", "ID:1    ", "ID:2", " ", "名"};
  const char* const types[] = {"1", "2", "4", ""};
  std::mt19937 random(11);
  const auto text = [&](const auto& pieces, std::size_t parts) {
    std::string t;
    for (std::size_t i = 0; i < parts; ++i) t += pieces[random() % std::size(pieces)];
    return t;
  };
  ProjectCatalogue catalogue;
  Items plain{"请选择项目"};
  int longNames = 0;
  for (int merge = 0; merge < 150; ++merge) {
    std::string list;
    for (std::size_t entries = random() % 12; entries > 0; --entries) {
      const bool longName = random() % 4 == 0;
      list += text(idPieces, 1 + random() % 2) + "-" + text(namePieces, longName ? 20 + random() % 30 : random() % 6) +
              "-" + types[random() % std::size(types)] + "-1-x|";
      longNames += longName;
    }
    Items expected;
    for (const auto entry : SplitText(list, "|")) {
      const auto fields = SplitText(entry, "-");
      if (fields.size() < 5) continue;
      const auto marker = "ID:" + std::string(fields[0]) + "    ";
      const auto holds = [&](const std::string& item) { return item.find(marker) != std::string::npos; };
      if (std::any_of(plain.begin(), plain.end(), holds)) continue;
      expected.push_back(ProjectEntryText(fields[0], fields[1], fields[2], fields[3]));
      plain.push_back(expected.back());
    }
    ASSERT_EQ(catalogue.Merge(list), expected) << "merge " << merge << ": " << list;
  }
  EXPECT_EQ(catalogue.Items(), plain);
  EXPECT_GT(longNames, 100) << "the lists must hold many long names";
}

TEST(ProjectCatalogueTest, TypeOfReadsTheFirstItemOfTheId) {
  ProjectCatalogue catalogue;
  catalogue.Merge("1-a-1-1-x|2-b-2-1-x|3-c-3-1-x|4-d-4-1-x|5-e--1-x");
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", ""}, {"5", ""}, {"6", std::nullopt}, {"", ""},
  };
  for (const auto& [id, type] : cases) EXPECT_EQ(catalogue.TypeOf(id), type) << id;
}

TEST(ProjectCatalogueTest, NameOfReadsTheFirstItemOfTheId) {
  ProjectCatalogue catalogue;
  catalogue.Merge("12-青柠外卖-1-0.5-x|12-别的名字-1-0.5-x|13-ID:14    名称:假的-2-1-x");
  EXPECT_EQ(catalogue.NameOf("12"), "青柠外卖");
  EXPECT_EQ(catalogue.NameOf("13"), "ID:14    名称:假的");
  EXPECT_EQ(catalogue.NameOf("14"), std::nullopt) << "14 is only inside a name";
}

}  // namespace
}  // namespace norvak
