#pragma once
// An ApiContext whose exchange answers from a script and records every URL
// and pause, so tests see exactly what a wrapper sent and how often.
#include <deque>
#include <string>
#include <vector>

#include "api/api_context.h"

namespace norvak::test {

class FakePlatform {
 public:
  static constexpr const char* kOrigin = "http://api.test";

  // Answers in order; once they run out every request gets an empty body
  // (a dead server).
  void Answer(std::string body) { answers_.push_back(std::move(body)); }

  ApiContext& Context() { return context_; }
  const std::vector<std::string>& Urls() const { return urls_; }
  const std::vector<int>& Pauses() const { return pauses_; }
  // The one URL a single-attempt wrapper sent, without the origin.
  std::string OnlyPath() const;

 private:
  std::deque<std::string> answers_;
  std::vector<std::string> urls_;
  std::vector<int> pauses_;
  ApiContext context_{kOrigin,
                      [this](const std::string& url) {
                        urls_.push_back(url);
                        if (answers_.empty()) return Bytes{};
                        std::string body = std::move(answers_.front());
                        answers_.pop_front();
                        return Bytes(body.begin(), body.end());
                      },
                      [this](int milliseconds) { pauses_.push_back(milliseconds); }};
};

}  // namespace norvak::test
