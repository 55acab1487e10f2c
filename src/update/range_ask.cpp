/*
 * Works out what a worker requests next and counts down its retries.
 */
#include "update/range_ask.h"

namespace norvak {

ByteRange RangeAsk::Asked(const BlockRun& run) const { return {position_, RunByteRange(run).last}; }

bool RangeAsk::Broke() {
  if (retriesLeft_ == 0) return false;
  --retriesLeft_;
  return true;
}

}  // namespace norvak
