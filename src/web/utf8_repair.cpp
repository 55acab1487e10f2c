#include "web/utf8_repair.h"

namespace norvak {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct LeadRule {
  int continuations = 0;  // -1: never a lead byte
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
};

// The second byte's range excludes overlong forms, surrogates and values
// past U+10FFFF.
LeadRule RuleOf(unsigned char lead) {
  if (lead < 0x80) return {0};
  if (lead >= 0xC2 && lead <= 0xDF) return {1};
  if (lead == 0xE0) return {2, 0xA0, 0xBF};
  if (lead == 0xED) return {2, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {2};
  if (lead == 0xF0) return {3, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {3};
  if (lead == 0xF4) return {3, 0x80, 0x8F};
  return {-1};
}

// Length of the well-formed character at `at`, or 0 with `badLength` set to
// the bytes of the maximal ill-formed part.
std::size_t CharacterAt(std::string_view text, std::size_t at, std::size_t& badLength) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const LeadRule rule = RuleOf(lead);
  badLength = 1;
  if (rule.continuations < 0) return 0;
  std::size_t length = 1;
  for (int i = 0; i < rule.continuations; ++i, ++length) {
    if (at + length >= text.size()) break;
    const auto next = static_cast<unsigned char>(text[at + length]);
    const unsigned char low = i == 0 ? rule.secondLow : 0x80;
    const unsigned char high = i == 0 ? rule.secondHigh : 0xBF;
    if (next < low || next > high) break;
  }
  if (length == static_cast<std::size_t>(rule.continuations) + 1) return length;
  badLength = length;
  return 0;
}

}  // namespace

std::string RepairUtf8(std::string_view text) {
  std::string repaired;
  repaired.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t badLength = 0;
    if (const auto length = CharacterAt(text, at, badLength)) {
      repaired.append(text.substr(at, length));
      at += length;
    } else {
      repaired.append(kReplacement);
      at += badLength;
    }
  }
  return repaired;
}

}  // namespace norvak
