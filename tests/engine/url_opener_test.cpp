/*
 * Gives the opener two web addresses and seven bad strings, and checks that it accepts only the
 * first two.
 */
#include <gtest/gtest.h>

#include "engine/core/app.hpp"
#include "engine/native/url_opener.hpp"
#include "support/test_app.hpp"

namespace {

TEST(UrlOpener, OpensOnlyPlainWebAddresses) {
  testing_support::TempDir dir;
  eng::App app(testing_support::testConfig(dir));
  auto& opener = app.module<eng::UrlOpener>();
  EXPECT_TRUE(opener.open("https://example.org/news?id=3"));
  EXPECT_TRUE(opener.open("HTTP://example.org"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://x\n--rm", "-https://x",
                          "https://", ""})
    EXPECT_FALSE(opener.open(bad)) << bad;
  // Two calls were accepted, so a refused address must leave no entry.
  EXPECT_EQ(opener.opened().size(), 2u);
}

}  // namespace
