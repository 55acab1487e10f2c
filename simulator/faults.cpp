/*
 * Holds the faults waiting for requests and gives a request at most one of them. ParseFaultKind
 * turns a name into a kind, Add appends a fault, and Take searches from the oldest on, passing
 * over kinds that cannot act on the request. One mutex guards the list, so threads may add, clear
 * and take at the same time.
 */
#include "simulator/faults.h"

#include <map>

namespace norvak::sim {
namespace {

bool FitsFiles(FaultKind kind) {
  // Lists the kinds allowed, whereas FitsApi lists the kinds excluded: a kind newly added to the
  // enum fits API requests and not files until these two are edited. Neither accepts kRefuse, so
  // Take never returns one.
  return kind == FaultKind::kClose || kind == FaultKind::kDelay || kind == FaultKind::kNoLength ||
         kind == FaultKind::kIgnoreRange || kind == FaultKind::kCutShort ||
         kind == FaultKind::kStatus500 || kind == FaultKind::kDrip || kind == FaultKind::kThrottle ||
         kind == FaultKind::kStall || kind == FaultKind::kBody || kind == FaultKind::kLength ||
         kind == FaultKind::kShortRange || kind == FaultKind::kShiftedRange || kind == FaultKind::kOtherTotal;
}

bool FitsApi(FaultKind kind) {
  return kind != FaultKind::kNoLength && kind != FaultKind::kIgnoreRange &&
         kind != FaultKind::kRefuse && kind != FaultKind::kLength &&
         kind != FaultKind::kShortRange && kind != FaultKind::kShiftedRange && kind != FaultKind::kOtherTotal;
  // kBusy fits the API only: FitsFiles leaves it out.
}

}  // namespace

std::optional<FaultKind> ParseFaultKind(std::string_view name) {
  static const std::map<std::string_view, FaultKind> kNames = {
      {"close", FaultKind::kClose},
      {"delay", FaultKind::kDelay},
      {"not-json", FaultKind::kNotJson},
      {"null", FaultKind::kNull},
      {"undecided", FaultKind::kUndecided},
      {"missing-return", FaultKind::kMissingReturn},
      {"no-length", FaultKind::kNoLength},
      {"ignore-range", FaultKind::kIgnoreRange},
      {"cut-short", FaultKind::kCutShort},
      {"status500", FaultKind::kStatus500},
      {"refuse", FaultKind::kRefuse},
      {"body", FaultKind::kBody},
      {"drip", FaultKind::kDrip},
      {"throttle", FaultKind::kThrottle},
      {"stall", FaultKind::kStall},
      {"length", FaultKind::kLength},
      {"short-range", FaultKind::kShortRange},
      {"shifted-range", FaultKind::kShiftedRange},
      {"other-total", FaultKind::kOtherTotal},
      {"busy", FaultKind::kBusy},
  };
  auto it = kNames.find(name);
  if (it == kNames.end()) return std::nullopt;
  return it->second;
}

void FaultTable::Add(Fault fault) {
  std::lock_guard lock(mutex_);
  faults_.push_back(std::move(fault));
}

void FaultTable::Clear() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

std::optional<Fault> FaultTable::Take(const std::string& target, bool isFile) {
  std::lock_guard lock(mutex_);
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (!it->endpoint.empty() && it->endpoint != target) continue;
    if (isFile ? !FitsFiles(it->kind) : !FitsApi(it->kind)) continue;
    // Copied first, because the erase below destroys the element. With remaining 2 the first Take
    // leaves 1 and the second reaches 0 and removes the fault; one added with 0 skips the
    // countdown and stays until Clear.
    Fault taken = *it;
    if (it->remaining > 0 && --it->remaining == 0) faults_.erase(it);
    return taken;
  }
  return std::nullopt;
}

}  // namespace norvak::sim
