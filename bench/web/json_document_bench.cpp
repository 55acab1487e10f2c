// Reading one API answer: parse plus the three GetText calls a wrapper makes
// ("Return", a payload member, "Info").
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "web/json_document.h"

int main() {
  using Clock = std::chrono::steady_clock;
  const std::string answers[] = {
      R"({"Return":"True","Info":"【青柠外卖】您的验证码是654321，10分钟内有效，请勿泄露。"})",
      R"({"Return":"False","Info":"尚未收到短信,请稍后再试"})",
      R"({"Return":"True","Info":"获取成功","mobile":"13800000001-13800000002-13800000003"})",
  };
  constexpr int kRounds = 7;
  constexpr int kAnswersPerRound = 100000;
  std::vector<double> nsPerAnswer;
  std::size_t sink = 0;
  for (int round = 0; round < kRounds; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < kAnswersPerRound; ++i) {
      // A fresh document for each answer, so its construction and destruction are in the time too.
      norvak::JsonDocument document;
      document.Parse(answers[i % 3]);
      // Only the third answer has a mobile member; the other two time a lookup that finds nothing.
      // The lengths are summed into the exit code so that the texts are used and the calls cannot
      // be optimized away.
      sink += document.GetText("Return").size() + document.GetText("mobile").size() +
              document.GetText("Info").size();
    }
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    nsPerAnswer.push_back(elapsed.count() / kAnswersPerRound);
  }
  // Sorted, the seven figures give the minimum at the front, the maximum at the back and the
  // median at index 3.
  std::sort(nsPerAnswer.begin(), nsPerAnswer.end());
  std::printf("JsonDocument parse + 3 GetText: median %.0f ns per answer (min %.0f, max %.0f; %d rounds of %d)\n",
              nsPerAnswer[kRounds / 2], nsPerAnswer.front(), nsPerAnswer.back(), kRounds, kAnswersPerRound);
  return sink == 0 ? 1 : 0;
}
