/*
 * Splits an address into scheme, host and port and matches them against the text of a proxy
 * setting. ManualProxyFor calls SplitAddress first, picks the entry for the scheme and then lets
 * BypassesProxy overrule it, while FirstProxy reads a list without looking at an address.
 * Comparisons are made byte by byte, so both sides must be in lower case beforehand: SplitAddress
 * sees to that for the address, BypassesProxy for its patterns. No state is kept between calls.
 */
#include "web/proxy_rules.h"

#include <algorithm>
#include <cctype>
#include <vector>


namespace norvak {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 may have.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Entries separated by ';', ',' or white space, as the settings dialog
// accepts them.
std::vector<std::string_view> Entries(std::string_view list) {
  std::vector<std::string_view> entries;
  std::size_t start = 0;
  // The loop runs one step past the last character, so that the end of the list closes the last
  // entry. Separators in a row add nothing: "a; b" gives "a" and "b". The views point into `list`,
  // which must outlive them.
  for (std::size_t i = 0; i <= list.size(); ++i) {
    const bool separator = i == list.size() || list[i] == ';' || list[i] == ',' || list[i] == ' ' ||
                           list[i] == '\t' || list[i] == '\r' || list[i] == '\n';
    if (!separator) continue;
    if (i > start) entries.push_back(list.substr(start, i - start));
    start = i + 1;
  }
  return entries;
}

std::optional<int> PortOf(std::string_view text) {
  // Five digits at most keep the value at 99999 or less, so the sum cannot overflow before the
  // range check.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  return value;
}

int DefaultPort(std::string_view scheme) { return scheme == "https" ? 443 : 80; }

// '*' matches any run of characters; the rest matches itself.
bool WildcardMatch(std::string_view pattern, std::string_view text) {
  // `star` is the place of the last '*' and `resume` the text position where its run ends. On a
  // mismatch the run grows by one character and matching restarts behind the star. For "*.b" and
  // "a.b", '.' fails against 'a', the run takes in "a", and ".b" then matches. Going back to the
  // last star is enough, because a longer run for an earlier one could not match more.
  std::size_t p = 0, t = 0, star = std::string_view::npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// "host:port" of a proxy entry that may carry a scheme ("http://a:1/").
std::string ProxyHostPort(std::string_view entry) {
  if (const std::size_t scheme = entry.find("://"); scheme != std::string_view::npos) entry.remove_prefix(scheme + 3);
  if (const std::size_t slash = entry.find('/'); slash != std::string_view::npos) entry = entry.substr(0, slash);
  return std::string(entry);
}

}  // namespace

std::optional<AddressParts> SplitAddress(std::string_view address) {
  const std::size_t schemeEnd = address.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  AddressParts parts;
  parts.scheme = Lower(address.substr(0, schemeEnd));
  if (parts.scheme != "http" && parts.scheme != "https") return std::nullopt;
  std::string_view rest = address.substr(schemeEnd + 3);
  // The path, query and fragment are cut off before '@' and ':' are looked for, since both may
  // also occur there.
  rest = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  std::string_view host = rest, port;
  // The colons inside brackets belong to an IPv6 host: "[::1]:8080" gives host "::1" and port
  // 8080.
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = rest.substr(1, close - 1);
    if (close + 1 < rest.size() && rest[close + 1] == ':') port = rest.substr(close + 2);
  } else if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
  }
  if (host.empty()) return std::nullopt;
  parts.host = Lower(host);
  parts.port = DefaultPort(parts.scheme);
  if (!port.empty()) {
    const std::optional<int> value = PortOf(port);
    if (!value) return std::nullopt;
    parts.port = *value;
  }
  return parts;
}

std::string OriginKey(const AddressParts& parts) {
  return parts.scheme + "://" + parts.host + ":" + std::to_string(parts.port);
}

bool BypassesProxy(std::string_view bypassText, const AddressParts& address) {
  for (std::string_view entry : Entries(bypassText)) {
    std::string pattern = Lower(entry);
    if (pattern == "<local>") {
      // An IPv6 host has no dot either, so the colon test keeps it from passing as a local name.
      if (address.host.find('.') == std::string::npos && address.host.find(':') == std::string::npos) return true;
      continue;
    }
    std::string_view rest = pattern;
    if (const std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
      if (rest.substr(0, scheme) != address.scheme) continue;
      rest.remove_prefix(scheme + 3);
    }
    std::string_view hostPattern = rest;
    // A port is split off only at a single colon outside brackets, so a bare "::1" stays whole as
    // a host pattern.
    if (const std::size_t colon = rest.rfind(':');
        colon != std::string_view::npos && rest.find(']') == std::string_view::npos &&
        rest.find(':') == colon) {
      hostPattern = rest.substr(0, colon);
      // An unreadable port is nullopt, which differs from every number, so such an entry is passed
      // over.
      if (PortOf(rest.substr(colon + 1)) != address.port) continue;
    }
    if (!hostPattern.empty() && hostPattern.front() == '[' && hostPattern.back() == ']') {
      hostPattern = hostPattern.substr(1, hostPattern.size() - 2);
    }
    if (WildcardMatch(hostPattern, address.host)) return true;
  }
  return false;
}

std::string ManualProxyFor(std::string_view proxyText, std::string_view bypassText, std::string_view address) {
  const std::optional<AddressParts> parts = SplitAddress(address);
  if (!parts) return {};
  // `chosen` takes the first entry for the address's scheme, `forAll` the first without a scheme,
  // so their order in the text does not matter: "a:1;https=b:2" gives b:2 for https and a:1 for
  // http.
  std::string chosen, forAll;
  for (std::string_view entry : Entries(proxyText)) {
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos) {
      if (forAll.empty()) forAll = ProxyHostPort(entry);
    } else if (Lower(entry.substr(0, equals)) == parts->scheme && chosen.empty()) {
      chosen = ProxyHostPort(entry.substr(equals + 1));
    }
  }
  // A list of per-scheme entries without this scheme means direct for it.
  if (chosen.empty()) chosen = forAll;
  if (chosen.empty() || BypassesProxy(bypassText, *parts)) return {};
  return chosen;
}

std::string FirstProxy(std::string_view proxyList) {
  for (std::string_view entry : Entries(proxyList)) {
    std::string word = Lower(entry);
    // White space separates entries, so "PROXY a:1" arrives as two of them, and the keyword must
    // be skipped to reach the host.
    if (word == "proxy" || word == "direct") continue;
    if (const std::size_t equals = entry.find('='); equals != std::string_view::npos) entry.remove_prefix(equals + 1);
    if (!entry.empty()) return ProxyHostPort(entry);
  }
  return {};
}

}  // namespace norvak
