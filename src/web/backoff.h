#pragma once
// Waits that grow while nothing answers: each doubles the one before, up to
// a longest wait, and each is shortened at random by up to 15 per cent so
// that many clients cut off together do not come back in step. The cut is
// downward only, so the longest wait is never exceeded.
namespace norvak {

struct BackoffSteps {
  int firstMilliseconds = 0;    // the wait after the first failure
  int longestMilliseconds = 0;  // no wait is longer
};

// The wait after `failures` failures in a row (1 or more), with `random01`
// in [0, 1) choosing the cut.
int BackoffMilliseconds(const BackoffSteps& steps, int failures, double random01);

}  // namespace norvak
