// The exchange against a scripted loopback server: cookies, locations,
// redirects, bodies and sessions.
#include <gtest/gtest.h>

#include <chrono>

#include "api/api_context_win.h"
#include "loopback_server_win.h"
#include "web/http_request_win.h"

namespace norvak {
namespace {

using test::LoopbackServer;
using test::ReceivedRequest;

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The server sets b again and marks c as deleted. Starting from "a=1; b=2", the merge takes the
// new b=3 in place of b=2, leaves c out and keeps a, giving "b=3; a=1". newCookies still reports
// both pairs as received, including c=deleted.
TEST(HttpRequestLocalTest, SendsCookiesAndMergesTheOnesTheResponseSets) {
  LoopbackServer server([](const ReceivedRequest&) {
    return LoopbackServer::Response("HTTP/1.1 200 OK",
                                    "Set-Cookie: b=3; Path=/\r\nSet-Cookie: c=deleted; Path=/\r\n", "ok");
  });
  HttpRequestParams params;
  params.url = server.Origin() + "/cookies";
  params.cookieText = "a=1; b=2";
  // params is input and output at once: the call returns the body and writes newCookies,
  // cookieText, location and responseHeaders back into the same object, which the checks below
  // read.
  EXPECT_EQ(Text(HttpRequest(params)), "ok");

  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].Header("Cookie"), "a=1; b=2");
  EXPECT_EQ(params.newCookies, "b=3;c=deleted");
  EXPECT_EQ(params.cookieText, "b=3; a=1");
  // No Location line: the location is the whole response header text.
  EXPECT_EQ(params.location, params.responseHeaders);
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins with
  // this prefix.
  EXPECT_EQ(params.responseHeaders.rfind("HTTP/1.1 200", 0), 0u);
  EXPECT_NE(params.responseHeaders.find("\r\nSet-Cookie: b=3; Path=/\r\n"), std::string::npos);
}

TEST(HttpRequestLocalTest, ContentLocationCountsAsALocation) {
  LoopbackServer server([](const ReceivedRequest&) {
    return LoopbackServer::Response("HTTP/1.1 200 OK", "Content-Location: /doc.json\r\n", "{}");
  });
  HttpRequestParams params;
  params.url = server.Origin() + "/doc";
  HttpRequest(params);
  EXPECT_EQ(params.location, "/doc.json");
}

TEST(HttpRequestLocalTest, RedirectsAreFollowedUnlessSwitchedOff) {
  // The request count tells the two cases apart. The first call costs two requests, /start and
  // /final. The second stops at the 302 and adds one, making three.
  LoopbackServer server([](const ReceivedRequest& request) {
    if (request.Target() == "/start") {
      return LoopbackServer::Response("HTTP/1.1 302 Found", "Location: /final\r\n", "moved");
    }
    return LoopbackServer::Response("HTTP/1.1 200 OK", "", "final");
  });
  HttpRequestParams follow;
  follow.url = server.Origin() + "/start";
  EXPECT_EQ(Text(HttpRequest(follow)), "final");
  EXPECT_EQ(server.Requests().size(), 2u);

  HttpRequestParams stay;
  stay.url = server.Origin() + "/start";
  stay.noRedirect = true;
  // With redirects off, the 302 is an ordinary answer: its own body comes back and its Location
  // value is reported unresolved, as "/final".
  EXPECT_EQ(Text(HttpRequest(stay)), "moved");
  EXPECT_EQ(stay.location, "/final");
  EXPECT_EQ(server.Requests().size(), 3u);
}

TEST(HttpRequestLocalTest, BodiesGoOutAndComeBackAsBytes) {
  // The explicit length of 6 is needed because the literal starts with a zero byte, which would
  // otherwise end the string at once. It is declared before the server because the responder holds
  // a reference to it and runs on the server's thread.
  const std::string binary("\x00\x01\xFF\xD6\xD0{", 6);
  LoopbackServer server([&](const ReceivedRequest&) {
    return LoopbackServer::Response("HTTP/1.1 500 Oops", "", binary);  // status is not examined
  });
  HttpRequestParams post;
  post.url = server.Origin() + "/upload";
  post.method = 1;
  // The text after the blank line is not a header line. The call must still succeed, send X-Test
  // and leave headerText as the caller wrote it.
  post.formText = "ignored=1";
  // When both bodies are given, the bytes win over formText: the server must receive exactly 00 01
  // 02 FF, with nothing cut at the zero.
  post.byteBody = {0, 1, 2, 255};
  post.headerText = "X-Test: yes\r\n\r\nbroken line";
  EXPECT_EQ(Text(HttpRequest(post)), binary);

  HttpRequestParams form;
  form.url = server.Origin() + "/form";
  form.method = 1;
  form.formText = "a=1&b=2";
  HttpRequest(form);

  HttpRequestParams other;
  other.url = server.Origin() + "/get";
  // A method value of 2 goes out as GET, as the request line checked below shows.
  other.method = 2;
  HttpRequest(other);

  // The three calls ran one after another, so index 0 is /upload, 1 is /form and 2 is /get.
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].head.rfind("POST /upload ", 0), 0u);
  EXPECT_EQ(requests[0].body, std::string("\x00\x01\x02\xFF", 4));
  EXPECT_EQ(requests[0].Header("X-Test"), "yes");
  EXPECT_EQ(requests[0].Header("Referer"), "");  // given headers replace the default block
  EXPECT_EQ(post.headerText, "X-Test: yes\r\n\r\nbroken line");
  EXPECT_EQ(requests[1].body, "a=1&b=2");
  EXPECT_EQ(requests[2].head.rfind("GET /get ", 0), 0u);
}

TEST(HttpRequestLocalTest, ASharedSessionCarriesCookiesOver) {
  LoopbackServer server([](const ReceivedRequest& request) {
    if (request.Target() == "/login") {
      return LoopbackServer::Response("HTTP/1.1 200 OK", "Set-Cookie: sid=42; Path=/\r\n", "in");
    }
    // Any target but /login echoes the Cookie header as the body, so the returned text shows
    // directly what the client sent.
    return LoopbackServer::Response("HTTP/1.1 200 OK", "", request.Header("Cookie"));
  });
  // Both calls only point to this session, so it has to outlive them.
  HttpSession session;
  HttpRequestParams login;
  login.url = server.Origin() + "/login";
  login.session = &session;
  HttpRequest(login);
  HttpRequestParams next;
  next.url = server.Origin() + "/next";
  next.session = &session;
  EXPECT_EQ(Text(HttpRequest(next)), "sid=42");

  HttpRequestParams fresh;  // a call of its own keeps nothing
  fresh.url = server.Origin() + "/next";
  EXPECT_EQ(Text(HttpRequest(fresh)), "");
}

// The API's calls: one kept connection for every call of a context and its
// copies (a session per call opened a connection per call), and no cookie
// carried from one call to the next, as when each call had its own session.
TEST(HttpRequestLocalTest, AnApiContextKeepsOneConnectionAndCarriesNoCookies) {
  LoopbackServer server([](const ReceivedRequest& request) {
    // The last argument keeps the connection open, without which one connection could not serve
    // all three calls. Every answer also sets a cookie, so one carried over would show up in the
    // second request.
    return LoopbackServer::Response("HTTP/1.1 200 OK", "Set-Cookie: sid=42; Path=/\r\n", request.Target(), true);
  });
  // Both contexts are declared after the server and so are destroyed before it. Serve stays in
  // recv on a kept connection until the client's end closes, and the server's destructor waits for
  // Serve.
  ApiContext context = MakeWinApiContext(server.Origin());
  ApiContext copy = context;
  EXPECT_EQ(Text(context.exchange(server.Origin() + "/a").body), "/a");
  EXPECT_EQ(Text(copy.exchange(server.Origin() + "/b").body), "/b");
  EXPECT_EQ(Text(context.exchange(server.Origin() + "/c").body), "/c");

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3u);
  for (const ReceivedRequest& request : requests) {
    SCOPED_TRACE(request.Target());
    // Connections are numbered from 0 in the order they are accepted, so a 0 for all three
    // requests means the copy shared the connection too.
    EXPECT_EQ(request.connection, 0);
    EXPECT_EQ(request.Header("Cookie"), "");
  }
}

TEST(HttpRequestLocalTest, RefusedConnectionGivesEmptyBytesFast) {
  std::string origin;
  {
    // The inner scope ends the server before the request is made, which leaves a port that was
    // just valid but has no listener.
    LoopbackServer closed([](const ReceivedRequest&) { return std::string(); });
    origin = closed.Origin();
  }
  HttpRequestParams params;
  params.url = origin + "/api/GetOnVersion.php";
  params.cookieText = "a = 1";
  params.location = "";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(HttpRequest(params).empty());
  // A refusal has to be reported when it happens, not after a long time-out has run.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(params.responseHeaders, "");
  EXPECT_EQ(params.location, "");
  // The cookie text is tidied from "a = 1" to "a=1" even though no answer arrived.
  EXPECT_EQ(params.cookieText, "a=1");

  HttpRequestParams nonsense;
  // Text that is no URL at all gives the same empty result as a failed connection, not an
  // exception.
  nonsense.url = "not a url";
  EXPECT_TRUE(HttpRequest(nonsense).empty());
}

}  // namespace
}  // namespace norvak
