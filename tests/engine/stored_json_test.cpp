// A stored document that is JSON by its grammar reads whole: a value no reader here could hold reads
// as null (or, inside a text, as U+FFFD) and costs nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/system/bounded_json.hpp"

namespace {

using nlohmann::json;

// Wraps inner in depth arrays: nested(2, "1") is "[[1]]".
std::string nested(int depth, const std::string& inner = "") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(StoredJson, AValueNoReaderCouldHoldReadsAsNullAndTheRestStays) {
  struct Case {
    const char* what;
    std::string text;
    json want;
    // Null means that no notes are expected at all.
    const char* note;  // the one line noted, or nothing
  };
  // The cases keep raw pointers into these four strings, so they must outlive the list. The
  // parser's notes are compared with them word for word.
  const std::string deep = "a value nested past 64 levels reads as null";
  const std::string huge = "a number past the double range reads as null";
  const std::string surrogate = "a lone surrogate in a text reads as U+FFFD";
  const std::string utf8 = "ill-formed UTF-8 in a text reads as U+FFFD";
  // The limit of 64 counts every container. Inside an object, which is level 1, 63 arrays reach
  // level 64 and the value there becomes null, hence nested(63, "null") for a field 70 deep. Size
  // is judged by value and not by exponent: 0.0001e313 is 1e309, past the largest double of about
  // 1.8e308, while 0.0000e999 is just 0. Raw surrogate bytes give one U+FFFD for each of their
  // three bytes.
  const std::vector<Case> cases = {
      {"a field 70 deep", R"({"keep": 5, "zz": )" + nested(70, "1") + R"(, "after": "x"})",
       json{{"keep", 5}, {"zz", json::parse(nested(63, "null"))}, {"after", "x"}}, deep.c_str()},
      {"a field 40 deep", R"({"zz": )" + nested(40, "1") + "}", json{{"zz", json::parse(nested(40, "1"))}}, nullptr},
      {"a text with brackets inside the deep value", R"({"zz": )" + nested(70, R"("]]]]\"")") + R"(, "k": 1})",
       json{{"zz", json::parse(nested(63, "null"))}, {"k", 1}}, deep.c_str()},
      {"1e400", R"({"level": 1e400, "keep": [1, 2]})", json{{"level", nullptr}, {"keep", {1, 2}}}, huge.c_str()},
      {"-1e400", R"([-1e400, 3])", json{nullptr, 3}, huge.c_str()},
      {"a 400-digit whole number", "[" + std::string(400, '9') + "]", json{nullptr}, huge.c_str()},
      {"0.0001e313", R"([0.0001e313])", json{nullptr}, huge.c_str()},
      {"1e-400 is only near 0", R"([1e-400])", json{0.0}, nullptr},
      {"the largest double", R"([1.7976931348623157e308])", json{1.7976931348623157e308}, nullptr},
      {"-0", R"([-0, -0.0])", json::parse("[-0, -0.0]"), nullptr},
      {"2^64-1", R"([18446744073709551615])", json{18446744073709551615ULL}, nullptr},
      {"a lone high surrogate", R"({"name": "Ada\ud800"})", json{{"name", "Ada\xEF\xBF\xBD"}}, surrogate.c_str()},
      {"a lone low surrogate", R"(["\udc00x"])", json{"\xEF\xBF\xBDx"}, surrogate.c_str()},
      {"a high surrogate before another escape", R"(["\ud800\u0041"])", json{"\xEF\xBF\xBD" "A"}, surrogate.c_str()},
      {"a surrogate pair", R"(["\ud83d\ude00"])", json{"\xF0\x9F\x98\x80"}, nullptr},
      {"a surrogate as raw bytes", "[\"a\xED\xA0\x80z\"]", json{"a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"}, utf8.c_str()},
      {"a byte that starts nothing", "[\"\xFF\"]", json{"\xEF\xBF\xBD"}, utf8.c_str()},
      {"a duplicate key: the last value", R"({"name": "Ada", "name": 5})", json{{"name", 5}}, nullptr},
      {"numbers inside texts are texts", R"(["1e400", "[[[["])", json{"1e400", "[[[["}, nullptr},
      {"-1e-400 is only near 0", R"([-1e-400, 0.0000e999])", json{-0.0, 0.0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> notes;
    auto value = eng::parseStoredJson(c.text, &notes);
    // Must hold before the value is dereferenced below.
    ASSERT_TRUE(value.has_value());
    // The library compares numbers by value, so -0.0 equals 0.0 here and the sign of a zero is not
    // checked.
    EXPECT_EQ(*value, c.want);
    EXPECT_EQ(notes, c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{});
  }
}

// The value at the limit is written out and measured again, which shows that none of its 64 levels
// was lost.
TEST(StoredJson, TheDepthLimitStillHolds) {
  // A value at the limit reads; one past it is null in its place, however deep it goes.
  EXPECT_EQ(eng::jsonNestingDepth(eng::parseStoredJson(nested(64))->dump()), 64);
  // One past the limit, a little further and extremely deep all give the same 64 arrays around a
  // null, so the depth of the result does not grow with the input.
  for (int depth : {65, 70, 50000}) {
    SCOPED_TRACE(depth);
    auto value = eng::parseStoredJson(nested(depth));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, json::parse(nested(64, "null")));
  }
}

TEST(StoredJson, WhatIsNotJsonOrTooLongReadsAsNothing) {
  // Each text breaks the grammar, and that outweighs any repair. An unclosed object holding 1e400
  // is refused instead of read with a null, as are 01e400 and 1.e400, which are huge but
  // malformed. The text with a NUL inside passes its length, 11, because the string would
  // otherwise end at the NUL and be valid JSON. Cutting nested(70) at 100 characters leaves 70
  // opening brackets with only 30 closing ones.
  for (const std::string& text :
       {std::string(R"({"a": 1)"), std::string(""), std::string("{\"a\": 1}\0{}", 11), std::string(R"({"a": 1e400)"),
        std::string(R"([1e400-5])"), std::string(R"([01e400])"), std::string(R"([1.e400])"),
        std::string(R"({"a": tru})"), nested(70).substr(0, 100), std::string("{\"a\": \"\x01\"}")}) {
    SCOPED_TRACE(text.substr(0, 40));
    std::vector<std::string> notes;
    EXPECT_FALSE(eng::parseStoredJson(text, &notes).has_value());
    // Matters for the texts holding 1e400 or 70 levels: a note about a replaced value must not
    // survive when the whole text is refused.
    EXPECT_TRUE(notes.empty()) << "a text that does not read notes nothing";
  }
  // The text is 8 bytes long: a limit of 5 refuses it and a limit of exactly 8 accepts it, so the
  // limit is inclusive.
  EXPECT_FALSE(eng::parseStoredJson(R"({"a": 1})", nullptr, 5).has_value());
  EXPECT_TRUE(eng::parseStoredJson(R"({"a": 1})", nullptr, 8).has_value());
}

}  // namespace
