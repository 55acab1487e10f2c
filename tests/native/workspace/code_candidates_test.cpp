/*
 * Checks that CodeCandidates returns the digit runs of a message in their order, and that
 * NewRowKey gives six-digit keys that vary.
 */
#include "workspace/code_candidates.h"

#include <gtest/gtest.h>

#include <set>

namespace norvak {
namespace {

using Texts = std::vector<std::string>;

TEST(CodeCandidatesTest, OffersUpToFourRunsOfThreeDigitsOrMore) {
  // In the second case 22 is too short and 666666 would be the fifth run, so both are left out.
  // 007 keeps its zeros because runs stay text.
  const std::pair<const char*, Texts> cases[] = {
      {"您的验证码是482913，5分钟内有效", {"482913"}},
      {"111 22 333 4444 55555 666666", {"111", "333", "4444", "55555"}},
      {"【平台】验证码：abc，请勿泄露", {}},
      {"", {}},
      {"12 34", {}},
      {"code:007", {"007"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(CodeCandidates(text), expected) << text;
}

TEST(CodeCandidatesTest, TextsOfAnyLengthAreScanned) {
  const std::string digits(100000, '9');
  EXPECT_EQ(CodeCandidates("码" + digits + "，" + digits), (Texts{digits, digits}));
  EXPECT_EQ(CodeCandidates(std::string(100000, '1') + "x").front().size(), 100000u);
}

TEST(CodeCandidatesTest, RowKeysAreSixDigitsAndVary) {
  std::set<std::string> keys;
  for (int i = 0; i < 50; ++i) {
    const auto key = NewRowKey();
    ASSERT_EQ(key.size(), 6u);
    EXPECT_EQ(key.find_first_not_of("0123456789"), std::string::npos) << key;
    keys.insert(key);
  }
  // Keys may repeat by chance, so 50 distinct ones are not demanded.
  EXPECT_GT(keys.size(), 40u);
}

}  // namespace
}  // namespace norvak
