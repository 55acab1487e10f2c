#pragma once
// What an endpoint call needs from its surroundings: the origin, the HTTP
// exchange and the pause between attempts. The Windows build plugs in
// WinHTTP and the message-pumping delay (MakeWinApiContext in
// api/api_context_win.h); tests plug in fakes that count.
#include <functional>
#include <string>

#include "web/exchange_result.h"

namespace norvak {

// GET of the URL with all defaults; empty bytes on any failure, with what
// the link came to (a plain body converts: an answer).
using HttpExchange = std::function<ExchangeResult(const std::string& url)>;
using Pause = std::function<void(int milliseconds)>;

struct ApiContext {
  std::string origin{};  // e.g. ApiOrigin(); no trailing slash
  HttpExchange exchange;
  Pause pause;
  LinkReport lastLink{};  // out: the link of the last exchange a call made
};

// The signed-in account, sent as "Uid" and "Pwd".
struct ApiAccount {
  std::string uid{};
  std::string pwd{};
};

}  // namespace norvak
