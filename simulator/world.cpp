#include "simulator/world.h"

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace norvak::sim {
namespace {

using nlohmann::json;

std::string TextOf(const json& object, const char* key, const std::string& fallback = {}) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return fallback;
  return it->get<std::string>();
}

std::vector<std::string> TextsOf(const json& object, const char* key) {
  std::vector<std::string> texts;
  auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return texts;
  for (const auto& item : *it) {
    if (item.is_string()) texts.push_back(item.get<std::string>());
  }
  return texts;
}

bool Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return false;
}

// Separators of the platform's list formats must not occur inside items.
bool HoldsSeparator(const std::string& text, const char* separators) {
  return text.find_first_of(separators) != std::string::npos;
}

}  // namespace

Account* World::FindAccount(const std::string& uid) {
  for (auto& account : accounts) {
    if (account.uid == uid) return &account;
  }
  return nullptr;
}

const Project* World::FindProject(const std::string& id) const {
  for (const auto& project : projects) {
    if (project.id == id) return &project;
  }
  return nullptr;
}

bool LoadWorld(const std::string& path, std::uint64_t seed, World* world, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, "cannot open data file " + path);
  std::stringstream content;
  content << file.rdbuf();
  json root = json::parse(content.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) return Fail(error, path + " is not a JSON object");

  World loaded;
  for (const auto& item : root.value("accounts", json::array())) {
    Account account;
    account.uid = TextOf(item, "uid");
    account.pwd = TextOf(item, "pwd");
    auto balance = ParseMoney(TextOf(item, "balance", "0.00"));
    if (account.uid.empty() || !balance) return Fail(error, "bad account in " + path);
    account.balance = *balance;
    account.type = TextOf(item, "type", "1");
    account.collection = TextsOf(item, "collection");
    loaded.accounts.push_back(std::move(account));
  }
  for (const auto& item : root.value("projects", json::array())) {
    Project project;
    project.id = TextOf(item, "id");
    project.name = TextOf(item, "name");
    project.type = TextOf(item, "type");
    project.note = TextOf(item, "note", "正常");
    project.message = TextOf(item, "message", "【{name}】您的验证码是{code}，请在10分钟内完成验证。");
    auto price = ParseMoney(TextOf(item, "price"));
    if (project.id.empty() || !price || HoldsSeparator(project.name, "-|") ||
        HoldsSeparator(project.note, "-|")) {
      return Fail(error, "bad project \"" + project.id + "\" in " + path);
    }
    project.price = *price;
    loaded.projects.push_back(std::move(project));
  }
  loaded.areas = TextsOf(root, "areas");
  loaded.dealers = TextsOf(root, "dealers");
  for (const auto& dealer : loaded.dealers) {
    if (HoldsSeparator(dealer, "-")) return Fail(error, "dealer \"" + dealer + "\" holds a \"-\"");
  }
  loaded.news = TextOf(root, "news");

  std::set<std::string> taken;
  const json pool = root.value("pool", json::object());
  for (const auto& item : pool.value("numbers", json::array())) {
    PoolNumber number{TextOf(item, "mobile"), TextOf(item, "carrier"), TextOf(item, "area"),
                      TextOf(item, "dealer")};
    if (number.mobile.size() != 11 || !taken.insert(number.mobile).second) {
      return Fail(error, "bad pool number \"" + number.mobile + "\" in " + path);
    }
    loaded.pool.push_back(std::move(number));
  }

  std::map<std::string, std::vector<std::string>> prefixes;
  const json carriers = root.value("carriers", json::object());
  for (const auto& [carrier, list] : carriers.items()) {
    for (const auto& prefix : list) prefixes[carrier].push_back(prefix.get<std::string>());
  }
  const int generated = pool.value("generated", 0);
  if (generated > 0 && (prefixes.empty() || loaded.areas.empty() || loaded.dealers.empty())) {
    return Fail(error, "generated numbers need carriers, areas and dealers in " + path);
  }
  std::mt19937_64 random(seed);
  for (int made = 0, tries = 0; made < generated && tries < generated * 20; ++tries) {
    auto carrier = std::next(prefixes.begin(), static_cast<long>(random() % prefixes.size()));
    const auto& carrierPrefixes = carrier->second;
    std::string mobile = carrierPrefixes[random() % carrierPrefixes.size()];
    while (mobile.size() < 11) mobile.push_back(static_cast<char>('0' + random() % 10));
    if (!taken.insert(mobile).second) continue;
    loaded.pool.push_back({mobile, carrier->first, loaded.areas[random() % loaded.areas.size()],
                           loaded.dealers[random() % loaded.dealers.size()]});
    ++made;
  }
  *world = std::move(loaded);
  return true;
}

}  // namespace norvak::sim
