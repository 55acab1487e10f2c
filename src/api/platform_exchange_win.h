#pragma once
// One API exchange with the platform over a shared session, judged for the
// link: a call to an origin that asked to be left alone does not go out,
// and a 429 or 503 starts such a pause for every call of the process.
#include <string>

#include "web/exchange_result.h"
#include "web/http_request_win.h"

namespace norvak {

ExchangeResult PlatformExchange(HttpSession& session, const std::string& url);

}  // namespace norvak
