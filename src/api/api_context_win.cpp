#include "api/api_context_win.h"

#include <memory>

#include "api/api_origin.h"
#include "api/platform_exchange_win.h"
#include "web/http_request_win.h"
#include "web/off_thread_call_win.h"
#include "web/pumping_delay_win.h"

namespace norvak {

ApiContext MakeWinApiContext() { return MakeWinApiContext(ApiOrigin()); }

ApiContext MakeWinApiContext(std::string origin) {
  // One session for every call of the context and its copies: a session of
  // its own per call made each call look up the proxy and open a new
  // connection. API calls never carried cookies, and still do not.
  auto session = std::make_shared<HttpSession>(HttpSession::Cookies::Drop);
  return ApiContext{std::move(origin),
                    OffWindowThread([session](const std::string& url) { return PlatformExchange(*session, url); }),
                    [](int milliseconds) { PumpingDelay(milliseconds); }};
}

}  // namespace norvak
