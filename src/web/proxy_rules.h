#pragma once
// The proxy a manual Internet Options setting names for one address: the
// proxy text ("host:port", or per scheme "http=host:port;https=host:port")
// and the bypass list ("<local>;*.example.com;10.*"), read as a browser
// reads them.
#include <optional>
#include <string>
#include <string_view>

namespace norvak {

struct AddressParts {
  std::string scheme;  // lower case: "http", "https"
  std::string host;    // lower case, without brackets
  int port = 0;
};

// The scheme, host and port of an http or https address; nullopt otherwise.
std::optional<AddressParts> SplitAddress(std::string_view address);

// "scheme://host:port" of an address, the key its proxy choice is kept by:
// a proxy script decides per address, but the client asks one origin only.
std::string OriginKey(const AddressParts& parts);

// "host:port" of the proxy for `address`, or empty for a direct connection
// (no proxy for its scheme, or the bypass list names its host).
std::string ManualProxyFor(std::string_view proxyText, std::string_view bypassText, std::string_view address);

// True when an entry of the bypass list names the address's host: "<local>"
// for a name without a dot, patterns with "*", with or without a scheme and
// a port.
bool BypassesProxy(std::string_view bypassText, const AddressParts& address);

// The first "host:port" of a proxy list as WinHTTP and proxy scripts give
// it ("a:1; b:2", "PROXY a:1", "http=a:1"); empty when it names none.
std::string FirstProxy(std::string_view proxyList);

}  // namespace norvak
