#pragma once
// The proxy the current user's Internet Options choose for an address, as a
// browser follows them: a proxy script (AutoConfigURL), automatic detection
// (WPAD), a manual proxy with its bypass list, or a direct connection. The
// same choice serves API calls, voice recordings and the update download.
#include <string>

namespace norvak {

// "host:port" of the proxy for `address`, or empty for a direct connection.
// A script's or detection's answer is kept per origin until the user's
// settings or the network change; the settings are read again on each call
// (a registry read), so a change in Internet Options counts at the next call.
std::string UserProxyFor(const std::string& address);

// Forgets the kept answers: the network changed, and with it what automatic
// detection finds.
void ForgetUserProxyChoices();

}  // namespace norvak
