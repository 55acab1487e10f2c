#include "workspace/multi_text_search.h"

namespace norvak {
namespace {

constexpr std::uint32_t kRoot = 0;
constexpr std::size_t kFewestSlots = 16;

}  // namespace

MultiTextSearch::MultiTextSearch() : nodes_(1), slots_(kFewestSlots, kNone) {}

std::size_t MultiTextSearch::SlotOf(std::uint32_t node, unsigned char byte) const {
  const auto mixed = (std::uint64_t{node} << 8 | byte) * 0x9E3779B97F4A7C15u;  // Fibonacci hashing
  return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
}

void MultiTextSearch::Place(std::uint32_t child) {
  auto slot = SlotOf(nodes_[child].parent, nodes_[child].byte);
  while (slots_[slot] != kNone) slot = (slot + 1) & (slots_.size() - 1);
  slots_[slot] = child;
}

std::uint32_t MultiTextSearch::Child(std::uint32_t node, unsigned char byte) const {
  for (auto slot = SlotOf(node, byte);; slot = (slot + 1) & (slots_.size() - 1)) {
    const auto child = slots_[slot];
    if (child == kNone || (nodes_[child].parent == node && nodes_[child].byte == byte)) return child;
  }
}

MultiTextSearch::Handle MultiTextSearch::Add(std::string_view text) {
  auto node = kRoot;
  for (const unsigned char byte : text) {
    auto child = Child(node, byte);
    if (child == kNone) {
      child = static_cast<std::uint32_t>(nodes_.size());
      nodes_.push_back({.parent = node, .nextSibling = nodes_[node].firstChild, .byte = byte});
      nodes_[node].firstChild = child;
      // At most half full, so a probe soon meets an empty slot.
      if (2 * nodes_.size() > slots_.size()) {
        slots_.assign(2 * slots_.size(), kNone);
        for (std::uint32_t placed = 1; placed < nodes_.size(); ++placed) Place(placed);
      } else {
        Place(child);
      }
    }
    node = child;
  }
  nodes_[node].sought = true;
  return node;
}

// The node reached from `state` on `byte`: the longest suffix of the text
// read so far, extended by `byte`, that is a node.
std::uint32_t MultiTextSearch::Step(std::uint32_t state, unsigned char byte) const {
  for (;;) {
    if (const auto next = Child(state, byte); next != kNone) return next;
    if (state == kRoot) return kRoot;
    state = nodes_[state].fail;
  }
}

// Breadth first, so every shorter node is linked before a longer one needs it.
void MultiTextSearch::Link() {
  linked_ = true;
  nodes_[kRoot].output = nodes_[kRoot].sought ? kRoot : kNone;
  std::vector<std::uint32_t> queue{kRoot};
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const auto parent = queue[next];
    for (auto child = nodes_[parent].firstChild; child != kNone; child = nodes_[child].nextSibling) {
      auto& node = nodes_[child];
      node.fail = parent == kRoot ? kRoot : Step(nodes_[parent].fail, node.byte);
      node.output = node.sought ? child : nodes_[node.fail].output;
      queue.push_back(child);
    }
  }
}

// Stops at the first node already found: everything on its output chain was
// found with it, so each node is marked once over all scans.
void MultiTextSearch::MarkFrom(std::uint32_t node) {
  for (auto out = nodes_[node].output; out != kNone && !nodes_[out].found;) {
    nodes_[out].found = true;
    out = out == kRoot ? kNone : nodes_[nodes_[out].fail].output;
  }
}

void MultiTextSearch::Scan(std::string_view text) {
  if (!linked_) Link();
  auto state = kRoot;
  MarkFrom(state);  // an empty sought text occurs in every text
  for (const unsigned char byte : text) {
    state = Step(state, byte);
    MarkFrom(state);
  }
}

}  // namespace norvak
