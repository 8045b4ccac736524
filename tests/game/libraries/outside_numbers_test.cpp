// Numbers from outside (links, documents) never reach a conversion that throws, wraps or is undefined.
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "game/libraries/json_values.hpp"
#include "game/libraries/virariviui/text_helpers.hpp"

namespace {

TEST(OutsideNumbers, WholeOrReadsOnlyWhatACountCanHold) {
  // Unlike the last two numbers, "huge" and "tiny" lie far beyond the range of a long long, where
  // converting the double would be undefined behaviour. That is why the expected result is the
  // fallback 7.
  auto doc = nlohmann::json::parse(R"({"huge": 1e300, "tiny": -1e300, "max": 9223372036854775807,
    "past": 18446744073709551615, "neg": -9223372036854775808, "half": 2.5, "edge": 9223372036854775808.0,
    "text": "12"})");
  EXPECT_EQ(lintrel::wholeOr(doc, "huge", 7), 7);
  EXPECT_EQ(lintrel::wholeOr(doc, "tiny", 7), 7);
  EXPECT_EQ(lintrel::wholeOr(doc, "max", 7), LLONG_MAX);
  // The value 2^64 - 1 fits an unsigned number, but cast to long long it would wrap to -1.
  EXPECT_EQ(lintrel::wholeOr(doc, "past", 7), 7);
  EXPECT_EQ(lintrel::wholeOr(doc, "neg", 7), LLONG_MIN);
  EXPECT_EQ(lintrel::wholeOr(doc, "half", 7), 2);
  // 2^63 is one more than LLONG_MAX, yet LLONG_MAX itself rounds up to it as a double, so an upper
  // bound checked in doubles has to exclude its limit.
  EXPECT_EQ(lintrel::wholeOr(doc, "edge", 7), 7);
  EXPECT_EQ(lintrel::wholeOr(doc, "text", 7), 7);
}

TEST(OutsideNumbers, ALinkKeyWithTooManyDigitsIsATextKey) {
  auto q = lintrel::parseQuery("qdw2://invite[99999999999999999999]=A&b[12]=c");
  ASSERT_TRUE(q["qdw2://invite"].isTable);
  // Twenty digits overflow a long long, so the entry is looked up by text, while [12] below is
  // looked up by number.
  EXPECT_EQ(q["qdw2://invite"].get("99999999999999999999")->text, "A");
  EXPECT_EQ(q["b"].get(12LL)->text, "c");
  EXPECT_EQ(lintrel::wholeNumberFrom("-9223372036854775808"), LLONG_MIN);
  for (const char* bad : {"9223372036854775808", "", "-", "1e3", " 5", "+5", "5x"})
    EXPECT_FALSE(lintrel::wholeNumberFrom(bad).has_value()) << bad;
}

TEST(OutsideNumbers, HiddenValuesAreFoundByTheirDecodedKeys) {
  auto secret = [](const std::string& key) { return key == "access_token"; };
  EXPECT_EQ(lintrel::hideQueryValues("access%5Ftoken=T&a=1", secret), "access%5Ftoken=<hidden>&a=1");
  // The predicate accepts just "access_token", so the plus and the index must be normalised before
  // it is asked; the output keeps the spelling of the link.
  EXPECT_EQ(lintrel::hideQueryValues("access+token[0]=T", secret), "access+token[0]=<hidden>");
  EXPECT_EQ(lintrel::hideQueryValues("access_token==T&access_token", secret), "access_token==<hidden>&access_token");
  EXPECT_EQ(lintrel::hideQueryValues("plain=1&x=2", secret), "plain=1&x=2");
}

}  // namespace
