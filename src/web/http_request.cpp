/*
 * Turns a response's header block into the caller's cookie and location outputs.
 */
#include "web/http_request.h"

#include "web/cookies.h"
#include "web/http_headers.h"

namespace norvak {

void ApplyResponseHeaders(HttpRequestParams& params) {
  ResponseHeaderFacts facts = ReadResponseHeaders(params.responseHeaders);
  params.newCookies = std::move(facts.newCookies);
  if (!facts.location.empty()) params.location = std::move(facts.location);
  // The merge also rewrites newCookies, so it must come after the assignment above.
  MergeCookies(params.cookieText, params.newCookies);
  if (params.location.empty()) params.location = params.responseHeaders;
}

}  // namespace norvak
