#pragma once
// The account's history in memory: the newest kMostHistoryNumbers numbers,
// ordered by taken time. At(0) is the newest (numbers taken in the same
// second: the one added last first), as the history window lists them.
// Every change goes through the normalisation of history_record.h, so what
// the book holds can always be written and read back.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "history/history_record.h"

namespace norvak {

inline constexpr std::size_t kMostHistoryNumbers = 100000;

class HistoryBook {
 public:
  explicit HistoryBook(std::size_t capacity = kMostHistoryNumbers);
  HistoryBook(HistoryBook&&) noexcept;
  HistoryBook& operator=(HistoryBook&&) noexcept;
  HistoryBook(const HistoryBook&) = delete;
  HistoryBook& operator=(const HistoryBook&) = delete;
  ~HistoryBook();
  // A whole copy, revision included, for a rewrite on a worker thread while
  // the window goes on changing the book. Cheap: the two share the numbers
  // until one of them changes one (it then changes a copy of it), so either
  // may be used on its own thread afterwards. Made on the book's thread.
  HistoryBook Copy() const;

  // A number entering the list. False, and nothing kept, for an empty id or
  // one the book holds already. A full book drops its oldest number, which
  // is the one added when that is older than all others (then false too).
  bool Add(HistoryNumber number);
  // False for an unknown id, a repeat of a text the number already received
  // (the platform answers the same SMS on every poll), or a full number.
  bool AddMessage(std::string_view id, HistoryMessage message);
  // A number ends once: false for an unknown id, an end of Open, or a
  // number that has ended already.
  bool End(std::string_view id, HistoryEnd end, std::int64_t atUnixSeconds);

  // Valid until the book next changes.
  const HistoryNumber* Find(std::string_view id) const;
  // Position for At(), O(log n); nullopt for an unknown id.
  std::optional<std::size_t> PositionOf(std::string_view id) const;
  std::size_t Size() const { return entries_.size(); }
  std::size_t Capacity() const { return capacity_; }
  // 0 is the newest; O(1).
  const HistoryNumber& At(std::size_t position) const;

  void Clear();
  // Retention: drops numbers taken before the time; gives how many.
  std::size_t PruneOlderThan(std::int64_t unixSeconds);

  // Grows by one with every change that took effect; a saver compares it
  // with the revision it wrote last.
  std::uint64_t Revision() const { return revision_; }

 private:
  struct Entry {
    std::shared_ptr<HistoryNumber> number;  // shared with copies until changed
    std::uint64_t order;                    // ties of taken time: the order of Add
  };
  struct Located {
    HistoryNumber* number;
    std::uint64_t order;
  };
  std::size_t IndexOf(const Located& located) const;  // into entries_
  // The number to change, copied first when a copy of the book shares it.
  HistoryNumber* Mutable(std::string_view id);
  void DropOldest();

  std::size_t capacity_;
  std::deque<Entry> entries_;  // oldest first
  // Keys view the ids inside the numbers, which never move.
  std::unordered_map<std::string_view, Located> byId_;
  std::uint64_t nextOrder_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace norvak
