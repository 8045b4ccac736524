/*
 * Checks how the game reads, logs and escapes web addresses and which plain file names it accepts,
 * mostly by tables of inputs with their expected results. For the address reading, libcurl's own
 * URL parser serves as the second opinion: the helper parses the same text, and the test compares
 * both the accept decision and the logged form with curl's parts. Addresses where the two
 * deliberately differ have a test of their own, since they would break that agreement.
 */
#include "engine/net/url.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/net/curl_library.hpp"

namespace {

// What libcurl itself reads in an address: its parts, or nothing when it refuses the address.
struct CurlReading {
  // Stays false, with every string empty, when the library did not load or curl refused the
  // address.
  bool parsed = false;
  std::string scheme, host, zone, port, path;
};

// Parses the address with curl's URL API and copies out its parts. A library that did not load
// fails the running test here, so an empty reading is not taken quietly for a refusal.
CurlReading readWithCurl(const std::string& url) {
  const eng::CurlLibrary& curl = eng::curlLibrary();
  CurlReading reading;
  if (!curl.ok) {
    ADD_FAILURE() << curl.error;
    return reading;
  }
  // Owns the handle, so the early return below releases it too.
  std::unique_ptr<CURLU, void (*)(CURLU*)> handle(curl.url(), curl.url_cleanup);
  // With no flags set, curl guesses no scheme: "host.example/x" is refused rather than read as
  // http.
  if (curl.url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return reading;
  // Gives an empty string for a part the address lacks, such as an unwritten port. Curl allocates
  // the value, so it is copied before being given back to curl's own free.
  auto part = [&](CURLUPart which) {
    char* value = nullptr;
    if (curl.url_get(handle.get(), which, &value, 0) != CURLUE_OK) return std::string();
    std::string text = value;
    curl.free(value);
    return text;
  };
  reading = {true, part(CURLUPART_SCHEME), part(CURLUPART_HOST), part(CURLUPART_ZONEID), part(CURLUPART_PORT),
             part(CURLUPART_PATH)};
  return reading;
}

TEST(UrlTest, OnlyAbsoluteHttpAddressesWithAHostPass) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080/a", true}, {"HTTPS://example.com", true},  {"https://example.com/a b", false},
      {"http:///path", false},           {"http://", false},             {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},    {"//example.com/x", false},     {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::isHttpUrl(c.url), c.ok) << c.url;
}

TEST(UrlTest, LoggedAddressesLoseUserQueryAndFragment) {
  EXPECT_EQ(eng::urlForLog("https://user:pw@host.example/path/x?access_token=1#frag"), "https://host.example/path/x");
  EXPECT_EQ(eng::urlForLog("http://host:81/p#x"), "http://host:81/p");
  EXPECT_EQ(eng::urlForLog("ftp://host/p?x"), "(not an http address)");
}

// The game's reading of an address agrees with libcurl's, which sends the requests: the same
// http/https decision, and a logged form that keeps exactly curl's scheme, host, port and path.
TEST(UrlTest, AddressesReadAsLibcurlReadsThem) {
  struct Case {
    const char* url;
    const char* logged;  // null: not an http address
  };
  const Case cases[] = {
      // user information, with and without a password and login options
      {"https://user:pw@host.example/p", "https://host.example/p"},
      {"https://user@host.example", "https://host.example/"},
      {"https://user;auth=x:pw@host.example/", "https://host.example/"},
      {"http://localhost:80@evil.example/keys", "http://evil.example/keys"},
      {"https://evil.example\\@good.example/", "https://good.example/"},
      {"https://a@b@c.example/", nullptr},
      // ports
      {"http://host:81/p#x", "http://host:81/p"},
      {"http://host:/p", "http://host/p"},
      {"https://host:0/", "https://host:0/"},
      {"https://host:65536/", nullptr},
      {"https://host:99999/", nullptr},
      // IPv6 literals, with a port and with a zone
      {"http://[::1]:2567/matchmake?x=1", "http://[::1]:2567/matchmake"},
      {"http://[2001:db8::7]/", "http://[2001:db8::7]/"},
      {"http://[fe80::1%25eth0]/x", "http://[fe80::1%25eth0]/x"},
      {"http://[::1/", nullptr},
      // queries, percent-encoded keys among them, and fragments
      {"https://h.example/p?access_token=1", "https://h.example/p"},
      {"https://h.example/p?%61ccess%5Ftoken=1&x", "https://h.example/p"},
      {"https://h.example/p%3Ftoken%3D1", "https://h.example/p%3Ftoken%3D1"},
      {"https://h.example?token=1", "https://h.example/"},
      {"https://h.example/p#access_token=1", "https://h.example/p"},
      {"https://h.example/p?q#f?g", "https://h.example/p"},
      // schemes, case and paths
      {"HTTPS://Host.Example/A/../B/./c", "https://Host.Example/B/c"},
      {"ftp://host/p?x", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"//host.example/x", nullptr},
      {"host.example/x", nullptr},
      {"https://exa mple.com/", nullptr},
      {"https://h.example/a\tb", nullptr},
      {"https://h.example/a\x7f", nullptr},
      // no host between the scheme and the rest
      {"http://?token=1", nullptr},
      {"http://#f", nullptr},
      {"http://:80/", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const CurlReading curl = readWithCurl(c.url);
    // Curl also parses schemes such as ftp, so a successful parse alone does not make an http
    // address.
    const bool curlHttp = curl.parsed && (curl.scheme == "http" || curl.scheme == "https") && !curl.host.empty();
    EXPECT_EQ(eng::isHttpUrl(c.url), curlHttp);
    // A null logged form doubles as the expected refusal, tying the table to both readings.
    EXPECT_EQ(eng::isHttpUrl(c.url), c.logged != nullptr);
    const std::string logged = eng::urlForLog(c.url);
    if (!c.logged) {
      EXPECT_EQ(logged, "(not an http address)");
      continue;
    }
    EXPECT_EQ(logged, c.logged);
    std::string host = curl.host;
    // Curl hands the zone over apart from the bracketed host, so it goes back in before the
    // closing bracket: "[fe80::1]" with zone "eth0" becomes "[fe80::1%25eth0]".
    if (!curl.zone.empty()) host.insert(host.size() - 1, "%25" + curl.zone);
    EXPECT_EQ(logged, curl.scheme + "://" + host + (curl.port.empty() ? "" : ":" + curl.port) + curl.path);
  }
}

// Where libcurl reads a host that the address does not write, the game refuses it.
TEST(UrlTest, AnAddressMustWriteItsHost) {
  for (const char* url : {"http:///a.example/p", "https:/a.example/p", "http:a.example/p"}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(eng::isHttpUrl(url));
    EXPECT_EQ(eng::urlForLog(url), "(not an http address)");
  }
  // Shows that curl accepts the first of these, so the refusal above is the game's own, stricter
  // rule.
  EXPECT_EQ(readWithCurl("http:///a.example/p").host, "a.example") << "curl alone would send it there";
}

TEST(UrlTest, SecretsTravelOverHttpsOrToThisMachinesOwnHostOnly) {
  struct Case {
    const char* url;
    bool mayCarry;
  } cases[] = {
      {"https://cloud.example/store", true},
      {"http://127.0.0.1:8080/store", true},
      {"http://localhost/store", true},
      {"http://LOCALHOST:9/", true},
      {"http://[::1]:8080/", true},
      {"http://cloud.example/store", false},
      {"http://localhost:80@cloud.example/", false},  // user information, not the host
      {"http://127.0.0.1@cloud.example/", false},
      {"http://localhost.cloud.example/", false},
      {"http://127.0.0.1.cloud.example/", false},
      {"ftp://localhost/", false},
      {"not an address", false},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::mayCarrySecrets(c.url), c.mayCarry) << c.url;
}

// A slash left bare would split the segment and a question mark would start a query. The dots of
// ".." are escaped because that segment means the parent folder, while the dot inside "v1.2"
// stays.
TEST(UrlTest, PathSegmentsAreEscaped) {
  EXPECT_EQ(eng::escapePathSegment("bvzynPromos"), "bvzynPromos");
  EXPECT_EQ(eng::escapePathSegment("a b/c?d"), "a%20b%2Fc%3Fd");
  EXPECT_EQ(eng::escapePathSegment(".."), "%2E%2E");
  EXPECT_EQ(eng::escapePathSegment("v1.2"), "v1.2");
}

// Both kinds of slash are refused, as are control characters such as a tab. Only the exact names
// "." and ".." are special, so "..hidden" passes.
TEST(UrlTest, PlainFileNamesHaveNoFolders) {
  for (const char* ok : {"icon.png", "Game Title.png", "..hidden"}) EXPECT_TRUE(eng::isPlainFileName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "\ttab"}) EXPECT_FALSE(eng::isPlainFileName(bad)) << bad;
}

}  // namespace
