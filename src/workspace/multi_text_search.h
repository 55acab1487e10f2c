#pragma once
// Finds which of many sought texts occur inside other texts. Each scanned
// text is read once, however many sought texts there are and however they
// overlap (an Aho-Corasick automaton); memory grows with the total length of
// the sought texts only.
#include <cstdint>
#include <cstddef>
#include <string_view>
#include <vector>

namespace norvak {

class MultiTextSearch {
 public:
  using Handle = std::uint32_t;

  MultiTextSearch();

  // Adds a sought text; equal texts share a handle. All texts are added
  // before the first Scan.
  Handle Add(std::string_view text);

  // Notes every sought text that occurs in `text`; notes add up over calls.
  void Scan(std::string_view text);

  bool Found(Handle handle) const { return nodes_[handle].found; }

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  struct Node {
    std::uint32_t parent = 0;
    std::uint32_t fail = 0;        // the longest proper suffix that is also a node
    std::uint32_t output = kNone;  // this node or its nearest suffix that ends a sought text
    std::uint32_t firstChild = kNone;
    std::uint32_t nextSibling = kNone;
    unsigned char byte = 0;        // on the edge from the parent
    bool sought = false;
    bool found = false;
  };

  std::size_t SlotOf(std::uint32_t node, unsigned char byte) const;
  void Place(std::uint32_t child);
  std::uint32_t Child(std::uint32_t node, unsigned char byte) const;
  std::uint32_t Step(std::uint32_t state, unsigned char byte) const;
  void Link();
  void MarkFrom(std::uint32_t node);

  std::vector<Node> nodes_;
  // The edges: an open-addressed table of child nodes, each found by its
  // parent and byte. A few bytes per edge where a node-based map takes dozens,
  // which matters as a hostile answer can make a node of every byte it holds.
  std::vector<std::uint32_t> slots_;
  bool linked_ = false;
};

}  // namespace norvak
