/*
 * Keeps the numbers in a deque sorted by taken time, with a map from id to number, and changes
 * both together. Lookups by id go through the map; a place in the deque is found by binary search
 * on taken time and order. Copies share the numbers, so a change to a held number passes through
 * Mutable, which separates it first. Changes that take effect raise the revision.
 */
#include "history/history_book.h"

#include <algorithm>

#include "history/history_time.h"

namespace norvak {

HistoryBook::HistoryBook(std::size_t capacity) : capacity_(capacity) {}
HistoryBook::HistoryBook(HistoryBook&&) noexcept = default;
HistoryBook& HistoryBook::operator=(HistoryBook&&) noexcept = default;
HistoryBook::~HistoryBook() = default;

HistoryBook HistoryBook::Copy() const {
  HistoryBook copy(capacity_);
  copy.entries_ = entries_;
  copy.byId_ = byId_;  // the keys view numbers the copy holds too
  copy.nextOrder_ = nextOrder_;
  copy.revision_ = revision_;
  return copy;
}

bool HistoryBook::Add(HistoryNumber number) {
  number = NormalizedHistoryNumber(std::move(number));
  if (number.id.empty() || capacity_ == 0 || byId_.contains(number.id)) return false;
  const std::int64_t taken = number.takenAtUnixSeconds;
  if (entries_.size() == capacity_) {
    // A full book of times 10 and 20 refuses 5 but takes another 10 and drops the first one: a tie
    // counts as newer.
    if (taken < entries_.front().number->takenAtUnixSeconds) return false;
    DropOldest();
  }
  Entry entry{std::make_shared<HistoryNumber>(std::move(number)), nextOrder_++};
  // Fetched before the entry is moved; the number itself stays where it is on the heap, so the
  // pointer holds.
  HistoryNumber* kept = entry.number.get();
  // Numbers come in taken order almost always; one taken earlier (a clock
  // set back) goes after every number taken in the same second or before.
  if (entries_.empty() || entries_.back().number->takenAtUnixSeconds <= taken) {
    entries_.push_back(std::move(entry));
  } else {
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), taken, [](std::int64_t time, const Entry& e) {
      return time < e.number->takenAtUnixSeconds;
    });
    entries_.insert(at, std::move(entry));
  }
  byId_.emplace(kept->id, Located{kept, nextOrder_ - 1});
  ++revision_;
  return true;
}

bool HistoryBook::AddMessage(std::string_view id, HistoryMessage message) {
  HistoryNumber* number = Mutable(id);
  if (number == nullptr || number->messages.size() >= kMostHistoryMessages) return false;
  // Normalised before the comparison, since the texts held are normalised too.
  message = NormalizedHistoryMessage(std::move(message));
  for (const HistoryMessage& earlier : number->messages) {
    if (earlier.text == message.text) return false;
  }
  number->messages.push_back(std::move(message));
  ++revision_;
  return true;
}

bool HistoryBook::End(std::string_view id, HistoryEnd end, std::int64_t atUnixSeconds) {
  HistoryNumber* number = Mutable(id);
  if (end == HistoryEnd::Open || number == nullptr || number->end != HistoryEnd::Open) return false;
  number->end = end;
  number->endedAtUnixSeconds = ClampedHistoryTime(atUnixSeconds);
  ++revision_;
  return true;
}

const HistoryNumber* HistoryBook::Find(std::string_view id) const {
  const auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second.number;
}

HistoryNumber* HistoryBook::Mutable(std::string_view id) {
  const auto found = byId_.find(id);
  if (found == byId_.end()) return nullptr;
  const Located located = found->second;
  // Alone means no copy of the book can look at it: changed in place.
  Entry& entry = entries_[IndexOf(located)];
  if (entry.number.use_count() == 1) return entry.number.get();
  // The key views the id inside the old number, so it leaves the map before that number is let go;
  // the new key views the id in the copy.
  byId_.erase(found);
  entry.number = std::make_shared<HistoryNumber>(*entry.number);
  byId_.emplace(entry.number->id, Located{entry.number.get(), located.order});
  return entry.number.get();
}

std::size_t HistoryBook::IndexOf(const Located& located) const {
  const std::int64_t taken = located.number->takenAtUnixSeconds;
  // The searched value 0 is a dummy: the comparison uses the captured time and order. Within
  // second 100, order 5 lies before order 7.
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), 0, [&](const Entry& e, int) {
    const std::int64_t time = e.number->takenAtUnixSeconds;
    return time < taken || (time == taken && e.order < located.order);
  });
  return static_cast<std::size_t>(at - entries_.begin());
}

std::optional<std::size_t> HistoryBook::PositionOf(std::string_view id) const {
  const auto found = byId_.find(id);
  if (found == byId_.end()) return std::nullopt;
  // The deque runs oldest first and positions newest first: of 5 entries, index 4 is position 0.
  return entries_.size() - 1 - IndexOf(found->second);
}

// The caller keeps `position` below Size().
const HistoryNumber& HistoryBook::At(std::size_t position) const {
  return *entries_[entries_.size() - 1 - position].number;
}

void HistoryBook::Clear() {
  if (entries_.empty()) return;
  byId_.clear();
  entries_.clear();
  ++revision_;
}

std::size_t HistoryBook::PruneOlderThan(std::int64_t unixSeconds) {
  std::size_t dropped = 0;
  while (!entries_.empty() && entries_.front().number->takenAtUnixSeconds < unixSeconds) {
    DropOldest();
    ++dropped;
  }
  // One step for the whole prune, however many numbers went.
  if (dropped != 0) ++revision_;
  return dropped;
}

// Needs a non-empty book and leaves the revision to the caller. The map entry goes first, as its
// key views an id that pop_front may free.
void HistoryBook::DropOldest() {
  byId_.erase(entries_.front().number->id);
  entries_.pop_front();
}

}  // namespace norvak
