#include "api/api_context_win.h"

#include "api/api_origin.h"
#include "web/http_request_win.h"
#include "web/pumping_delay_win.h"

namespace norvak {

ApiContext MakeWinApiContext() { return MakeWinApiContext(ApiOrigin()); }

ApiContext MakeWinApiContext(std::string origin) {
  return ApiContext{std::move(origin), [](const std::string& url) { return HttpGet(url); },
                    [](int milliseconds) { PumpingDelay(milliseconds); }};
}

}  // namespace norvak
