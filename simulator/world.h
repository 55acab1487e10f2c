#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "simulator/money.h"

namespace norvak::sim {

struct Account {
  std::string uid;
  std::string pwd;
  Fen balance = 0;
  std::string type = "1";  // "1" user, "2" developer
  std::vector<std::string> collection;  // project IDs of collection "1"
  std::string mailbox, phone, qq, alipay;
};

struct Project {
  std::string id;
  std::string name;
  std::string type;  // "1" receive SMS, "2" send SMS, "3" receive voice
  Fen price = 0;
  std::string note;
  // Text of a received message; "{code}" and "{ref}" are filled in.
  std::string message;
};

struct PoolNumber {
  std::string mobile;
  std::string carrier;  // "1" to "4"
  std::string area;     // "province-city"
  std::string dealer;
};

// The platform's data as the data file describes it; the running simulator
// changes a copy of it in memory only.
struct World {
  std::vector<Account> accounts;
  std::vector<Project> projects;
  std::vector<std::string> areas;
  std::vector<std::string> dealers;
  std::vector<PoolNumber> pool;
  std::string news;

  Account* FindAccount(const std::string& uid);
  const Project* FindProject(const std::string& id) const;
};

// Reads the data file (UTF-8 JSON) and adds the generated part of the number
// pool from the seed. False with a reason on any fault in the file.
bool LoadWorld(const std::string& path, std::uint64_t seed, World* world, std::string* error);

}  // namespace norvak::sim
