/*
 * Drains an UpdateAttempts object through Next() until it yields nothing and compares the
 * addresses it handed out, which pins both the number of tries and their order.
 */
#include "update/update_attempts.h"

#include <gtest/gtest.h>

namespace norvak {
namespace {

std::vector<std::string> AllAttempts(UpdateAttempts attempts) {
  std::vector<std::string> made;
  while (auto address = attempts.Next()) made.push_back(*address);
  return made;
}

TEST(UpdateAttemptsTest, TwoPassesOverTheAddressesInOrder) {
  EXPECT_EQ(AllAttempts(UpdateAttempts({"a"})), (std::vector<std::string>{"a", "a"}));
  EXPECT_EQ(AllAttempts(UpdateAttempts({"a", "b"})), (std::vector<std::string>{"a", "b", "a", "b"}));
  EXPECT_TRUE(AllAttempts(UpdateAttempts({})).empty());
}

}  // namespace
}  // namespace norvak
