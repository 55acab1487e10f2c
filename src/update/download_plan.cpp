/*
 * Does the arithmetic and the checks of a download made in ranges. The first answer yields the
 * file length, which gives the block count, the worker count and then a RunPlan that hands out
 * runs. Each run becomes one byte range, and an answer is measured against that range and the
 * total. RunPlan and RateFloor keep state between calls; the rest are pure functions.
 */
#include "update/download_plan.h"

#include <algorithm>

namespace norvak {

std::uint64_t DownloadBlockCount(std::uint64_t total) {
  // Adding the remainder's block separately avoids the overflow that rounding up by addition could
  // cause near 2^64. 1048577 bytes give 1 + 1 = 2 blocks.
  return total / kDownloadBlockSize + (total % kDownloadBlockSize != 0 ? 1 : 0);
}

int DownloadWorkerCount(int requestedParts, std::uint64_t blocks) {
  if (blocks == 0) return 0;
  // Zero or negative requests count as one, which also keeps the cast from turning a negative into
  // a huge number.
  std::uint64_t parts = static_cast<std::uint64_t>(std::max(requestedParts, 1));
  return static_cast<int>(std::min(parts, blocks));
}

ByteRange RunByteRange(const BlockRun& run) {
  // Turns the exclusive end into an inclusive one: run [2, 4) asks for bytes 2097152 to 4194303.
  // The run must not be empty, since [0, 0) would wrap below zero.
  return {run.first * kDownloadBlockSize, run.end * kDownloadBlockSize - 1};
}

RunPlan::RunPlan(std::uint64_t blocks, int workers) {
  const std::uint64_t count = static_cast<std::uint64_t>(std::max(workers, 0));
  // Each end uses the same formula as the next start, so the runs leave no gap or overlap: 10
  // blocks for 3 workers give [0, 3), [3, 6) and [6, 10).
  for (std::uint64_t i = 0; i < count; ++i) runs_.push_back({i * blocks / count, (i + 1) * blocks / count});
}

bool RunPlan::FinishBlock(int worker) {
  BlockRun& run = runs_[static_cast<std::size_t>(worker)];
  if (run.Empty()) return false;
  ++run.first;
  return !run.Empty();
}

BlockRun RunPlan::TakeRun(int worker) {
  BlockRun& mine = runs_[static_cast<std::size_t>(worker)];
  mine = {};
  // The current block of every other worker is reached: its request is
  // already bringing it.
  BlockRun* largest = nullptr;
  std::uint64_t unreached = 0;
  for (BlockRun& run : runs_) {
    if (&run == &mine || run.Empty()) continue;
    // Empty runs were skipped above, so the subtraction cannot wrap. A run with just its current
    // block left counts 0 and is never chosen.
    if (run.end - run.first - 1 > unreached) {
      unreached = run.end - run.first - 1;
      largest = &run;
    }
  }
  if (!largest) return mine;
  // Rounded up so that a single unreached block can still be taken. From [4, 10), 5 blocks are
  // unreached and 3 are taken: this worker gets [7, 10), the other keeps [4, 7) with its current
  // block 4.
  const std::uint64_t taken = (unreached + 1) / 2;
  mine = {largest->end - taken, largest->end};
  largest->end -= taken;
  return mine;
}

std::optional<ContentRange> ParseContentRange(std::string_view text) {
  if (!text.starts_with("bytes ")) return std::nullopt;
  text.remove_prefix(6);
  const auto dash = text.find('-');
  const auto slash = text.find('/');
  if (dash == std::string_view::npos || slash == std::string_view::npos || dash > slash) return std::nullopt;
  auto first = ParseContentLength(text.substr(0, dash));
  auto last = ParseContentLength(text.substr(dash + 1, slash - dash - 1));
  auto total = ParseContentLength(text.substr(slash + 1));
  // Because last is below total, last - first + 1 cannot overflow for a range that passes here.
  if (!first || !last || !total || *first > *last || *last >= *total) return std::nullopt;
  return ContentRange{*first, *last, *total};
}

bool AnswerFitsRange(unsigned status, std::string_view contentRange, ByteRange asked, std::uint64_t total) {
  if (total == 0 || asked.first >= total) return false;
  const std::uint64_t last = std::min(asked.last, total - 1);
  if (status == 200) return asked.first == 0 && last == total - 1;
  if (status != 206) return false;
  std::optional<ContentRange> range = ParseContentRange(contentRange);
  return range && range->first == asked.first && range->last == last && range->total == total;
}

bool ContentEncodingIsIdentity(std::string_view value) {
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    std::string_view coding = value.substr(0, comma);
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    while (!coding.empty() && (coding.front() == ' ' || coding.front() == '\t')) coding.remove_prefix(1);
    while (!coding.empty() && (coding.back() == ' ' || coding.back() == '\t')) coding.remove_suffix(1);
    if (coding.empty()) continue;
    constexpr std::string_view kIdentity = "identity";
    if (coding.size() != kIdentity.size()) return false;
    for (std::size_t i = 0; i < coding.size(); ++i) {
      // Setting bit 0x20 lowers an ASCII capital; as kIdentity holds only lower-case letters, no
      // other character can match by it.
      if ((coding[i] | 0x20) != kIdentity[i]) return false;
    }
  }
  return true;
}

std::optional<std::uint64_t> FileLengthFromFirstAnswer(unsigned status, std::string_view contentRange,
                                                       std::optional<std::uint64_t> contentLength) {
  if (!contentLength) return std::nullopt;
  if (status == 200) {
    // The length serves as the total here, so a 200 passes only for 1 to 1048576 bytes; an empty
    // file yields nothing.
    if (!AnswerFitsRange(status, contentRange, kFirstRequestRange, *contentLength)) return std::nullopt;
    return contentLength;
  }
  const std::optional<ContentRange> range = ParseContentRange(contentRange);
  if (status != 206 || !range || *contentLength != range->last - range->first + 1) return std::nullopt;
  if (!AnswerFitsRange(status, contentRange, kFirstRequestRange, range->total)) return std::nullopt;
  return range->total;
}

std::optional<std::uint64_t> ParseContentLength(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, since a wrapped value would look valid. 18446744073709551615
    // passes; ending in 6 instead, it is refused.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

bool RateFloor::Sample(std::uint64_t nowMs, std::uint64_t received) {
  if (below_) return false;
  points_.push_back({nowMs, received});
  // Keep one point at or before the window's start, the base of the check.
  while (points_.size() > 1 && points_[1].atMs + windowMs_ <= nowMs) points_.pop_front();
  const Point& base = points_.front();
  const std::uint64_t span = nowMs - base.atMs;
  // Until the samples span a whole window there is no verdict. Times and byte counts must not go
  // backwards, as the differences are unsigned.
  if (span < windowMs_) return true;
  // Bytes times 1000 against floor times milliseconds compares the rates without a division that
  // would round.
  below_ = (received - base.received) * 1000 < std::uint64_t{floor_} * span;
  return !below_;
}

int ProgressPercent(std::uint64_t received, std::uint64_t total) {
  if (total == 0) return 0;
  return static_cast<int>(std::min<std::uint64_t>(received, total) * 100 / total);
}

}  // namespace norvak
