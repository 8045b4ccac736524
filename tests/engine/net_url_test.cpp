#include "engine/net/url.hpp"

#include <gtest/gtest.h>

namespace {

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

TEST(UrlTest, PathSegmentsAreEscaped) {
  EXPECT_EQ(eng::escapePathSegment("bvzynPromos"), "bvzynPromos");
  EXPECT_EQ(eng::escapePathSegment("a b/c?d"), "a%20b%2Fc%3Fd");
  EXPECT_EQ(eng::escapePathSegment(".."), "%2E%2E");
  EXPECT_EQ(eng::escapePathSegment("v1.2"), "v1.2");
}

TEST(UrlTest, PlainFileNamesHaveNoFolders) {
  for (const char* ok : {"icon.png", "Game Title.png", "..hidden"}) EXPECT_TRUE(eng::isPlainFileName(ok)) << ok;
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "\ttab"}) EXPECT_FALSE(eng::isPlainFileName(bad)) << bad;
}

}  // namespace
