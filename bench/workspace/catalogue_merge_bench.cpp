// Merging a large catalogue answer into a large project box: the indexed
// merge against a plain search of every item for every entry. Hostile
// answers with names full of markers must stay linear too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "web/text_util.h"
#include "workspace/project_catalogue.h"

namespace {

using Clock = std::chrono::steady_clock;

// Five fields joined by dashes, entries joined by bars. The third field cycles through 1 to 4: id
// 100000 gets 1, id 100001 gets 2.
std::string ProjectList(int firstId, int count) {
  std::string list;
  for (int id = firstId; id < firstId + count; ++id) {
    if (!list.empty()) list += '|';
    list += std::to_string(id) + "-项目名称" + std::to_string(id) + "-" + std::to_string(id % 4 + 1) + "-0.50-1";
  }
  return list;
}

// Names full of "ID:" and four-space gaps, far too many markers to index.
std::string CrowdedName(int id) {
  std::string name;
  // Neighbouring ids share five of their twelve markers, as their numbers start 7 apart. No dash
  // or bar may appear here, since Merge splits on both.
  for (int k = 0; k < 12; ++k) name += "ID:" + std::to_string(id * 7 + k) + "    ";
  return name;
}

std::string CrowdedList(std::size_t bytes) {
  std::string list;
  for (int id = 300000; list.size() < bytes; ++id) {
    if (!list.empty()) list += '|';
    list += std::to_string(id) + "-" + CrowdedName(id) + "-1-0.50-1";
  }
  return list;
}

// One item whose name alone is `bytes` long.
std::string CrowdedEntry(std::size_t bytes) {
  std::string name;
  for (int id = 0; name.size() < bytes; ++id) name += CrowdedName(id);
  return "900-" + name + "-1-0.50-1";
}

// The rule as written: look for the marker in every item of the box.
struct PlainCatalogue {
  std::vector<std::string> items{std::string(norvak::kChooseProjectItem)};

  std::size_t Merge(std::string_view list) {
    std::size_t added = 0;
    for (const auto entry : norvak::SplitText(list, "|")) {
      const auto fields = norvak::SplitText(entry, "-");
      if (fields.size() < 5) continue;
      // The prefix and the four spaces fence the number, so 12 is not found in ID:123 or ID:312.
      // The search covers the whole item, so a marker inside a name counts as listed too.
      const auto marker = "ID:" + std::string(fields[0]) + "    ";
      if (std::any_of(items.begin(), items.end(),
                      [&](const std::string& item) { return item.find(marker) != std::string::npos; })) {
        continue;
      }
      items.push_back(norvak::ProjectEntryText(fields[0], fields[1], fields[2], fields[3]));
      ++added;
    }
    return added;
  }
};

// Each call fills a catalogue of its own with the held list before the clock starts, so only the
// second merge is timed and no round sees another's entries.
template <typename Catalogue>
double MergeMilliseconds(const std::string& held, const std::string& answer, std::size_t& added) {
  Catalogue catalogue;
  catalogue.Merge(held);
  const auto start = Clock::now();
  const auto result = catalogue.Merge(answer);
  const auto stop = Clock::now();
  // Chosen at compile time, because the plain merge returns a bare count, which has no size().
  if constexpr (std::is_same_v<Catalogue, PlainCatalogue>) {
    added = result;
  } else {
    added = result.size();
  }
  return std::chrono::duration<double, std::milli>(stop - start).count();
}

double Median(std::vector<double> figures) {
  std::sort(figures.begin(), figures.end());
  return figures[figures.size() / 2];
}

// The two added counts come from the last round and show whether both merges took the same number
// of entries.
void Report(const char* title, const std::string& held, const std::string& answer) {
  constexpr int kRounds = 3;
  std::vector<double> indexed;
  std::vector<double> plain;
  std::size_t indexedAdded = 0;
  std::size_t plainAdded = 0;
  for (int round = 0; round < kRounds; ++round) {
    indexed.push_back(MergeMilliseconds<norvak::ProjectCatalogue>(held, answer, indexedAdded));
    plain.push_back(MergeMilliseconds<PlainCatalogue>(held, answer, plainAdded));
  }
  std::printf("%-40s indexed %8.2f ms   plain %9.2f ms   ratio %6.1fx   added %zu/%zu\n", title, Median(indexed),
              Median(plain), Median(plain) / Median(indexed), indexedAdded, plainAdded);
}

}  // namespace

int main() {
  const auto held = ProjectList(100000, 5000);
  Report("5000 new into 5000 held", held, ProjectList(200000, 5000));
  // Ids 102500 to 104999 are already held and 105000 to 107499 are new, 2500 each.
  Report("5000 half-listed into 5000 held", held, ProjectList(102500, 5000));
  Report("5000 listed again into 5000 held", held, held);
  Report("100 KB of crowded names", {}, CrowdedList(100 << 10));
  Report("400 KB of crowded names", {}, CrowdedList(400 << 10));
  Report("1 MiB of crowded names", {}, CrowdedList(1 << 20));
  // No marker in the crowded name matches a new id, so the plain merge reads that 1 MiB to its end
  // for each of 5000 entries, close to 5 GiB.
  Report("5000 new into a 1 MiB crowded item", CrowdedEntry(1 << 20), ProjectList(200000, 5000));
  return 0;
}
