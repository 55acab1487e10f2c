#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "simulator/file_store.h"
#include "simulator/query_string.h"
#include "simulator/world.h"

namespace norvak::sim {

using Json = nlohmann::ordered_json;

// One endpoint's answer before it is put on the wire.
struct ApiAnswer {
  Json body;
  bool utf8 = false;  // otherwise sent in code page 936
};

struct VersionAnswer {
  std::string version;
  std::string address;
  std::string sha256;     // member left out when empty
  std::string signature;  // member left out when empty
};

// The platform behind the endpoints: accounts, catalogue, number pool, codes
// and sent messages. Every endpoint runs under one lock, so concurrent
// clients see one consistent world.
class Platform {
 public:
  using Clock = std::chrono::steady_clock;

  Platform(World world, std::uint64_t seed, std::chrono::milliseconds codeDelay, FileStore& files);

  // Origin of this server ("http://127.0.0.1:PORT"), used in Voice addresses.
  void SetOrigin(std::string origin);
  // A fresh start from this world: holdings, messages and codes forgotten.
  void Reset(World world);

  // Empty for a name that is not one of the platform's endpoints.
  std::optional<ApiAnswer> Handle(std::string_view endpoint, const QueryString& query);

  void SetVersionAnswer(VersionAnswer answer);
  // The number's next code poll succeeds at once; false when nobody holds it.
  bool PushCode(const std::string& mobile, std::optional<std::string> text);
  // What tests assert on; empty for an unknown account.
  std::optional<Json> State(const std::string& uid);

 private:
  struct Holding {
    std::string uid;
    std::string projectId;
    Clock::time_point readyAt;
    std::optional<std::string> pushedText;
  };
  struct Delivery {
    std::string mobile, projectId, text, voice;
  };
  struct SentMessage {
    std::string uid, mobile, projectId, text;
    int polls = 0;
  };

  Account* Authenticate(const QueryString& query, std::string* reason);
  std::string MakeMessage(const Project& project);
  std::string MakeCodeDigits(int length);

  ApiAnswer GetOnVersion(const QueryString& query);
  ApiAnswer GetMyinfo(const QueryString& query);
  ApiAnswer SetNewUid(const QueryString& query);
  ApiAnswer GetLatestNews(const QueryString& query);
  ApiAnswer SearchID(const QueryString& query);
  ApiAnswer GetArea(const QueryString& query);
  ApiAnswer GetOnks(const QueryString& query);
  ApiAnswer GetMobilenum(const QueryString& query);
  ApiAnswer PollCode(const QueryString& query, bool voice);
  ApiAnswer SendMessages(const QueryString& query);
  ApiAnswer GetInfoState(const QueryString& query);
  ApiAnswer ReleaseMobile(const QueryString& query);

  std::mutex mutex_;
  World world_;
  std::uint64_t seed_;
  std::chrono::milliseconds codeDelay_;
  FileStore& files_;
  std::string origin_;
  std::mt19937_64 random_;
  VersionAnswer version_;
  std::map<std::string, Holding> holdings_;  // by mobile number
  std::map<std::string, std::vector<Delivery>> deliveries_;  // by account
  std::map<std::string, SentMessage> sent_;  // by ordinal
  std::vector<std::string> sentOrder_;
  std::uint64_t nextOrdinal_ = 0;
  std::uint64_t nextRecording_ = 0;
};

ApiAnswer Refuse(std::string reason, bool utf8 = false);
// State of a sent message after that many GetInfoState polls.
std::string SendStateAfter(int polls);
ApiAnswer Accept(std::string info, bool utf8 = false);

}  // namespace norvak::sim
