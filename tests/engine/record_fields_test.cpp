// Stored records are read field by field into typed values: a damaged field reads as its default and
// is logged once, a sum at the end of the range stops there.
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/system/record_fields.hpp"
#include "temp_device.hpp"

namespace {

using eng::FieldReader;

// Crosses every kind of stored value with three typed reads, so each row checks one accepted kind
// and the defaults for the rest. Reading 7, "d" or false means the read was refused or the field
// was missing.
TEST(RecordFields, EveryKindOfBadValueReadsAsTheDefaultAndIsNoted) {
  // Each field holds one value of every kind; only the kind a field wants is read.
  const std::vector<std::pair<const char*, nlohmann::json>> values = {
      {"text", "x"},          {"number", 5},         {"fraction", 2.5},  {"null", nullptr},
      {"list", {1, 2}},       {"object", {{"a", 1}}}, {"huge", 1e300},   {"minus", -1},
      {"max", LLONG_MAX},     {"past", 18446744073709551615ULL},          {"yes", true}};
  struct Want {
    const char* key;
    long long whole;      // read as a whole number in 0..LLONG_MAX, default 7
    std::string text;     // default "d"
    bool flag;            // default false
  };
  nlohmann::json record = nlohmann::json::object();
  for (auto& [k, v] : values) record[k] = v;
  // A fraction is cut down, 2.5 to 2, but a number outside the range is refused rather than
  // clamped: -1, 1e300 and the value past LLONG_MAX all give 7.
  for (const Want& w : {Want{"text", 7, "x", false}, Want{"number", 5, "d", false}, Want{"fraction", 2, "d", false},
                        Want{"null", 7, "d", false}, Want{"list", 7, "d", false}, Want{"object", 7, "d", false},
                        Want{"huge", 7, "d", false}, Want{"minus", 7, "d", false},
                        Want{"max", LLONG_MAX, "d", false}, Want{"past", 7, "d", false},
                        Want{"yes", 7, "d", true}, Want{"absent", 7, "d", false}}) {
    SCOPED_TRACE(w.key);
    // A fresh reader for each row keeps its losses to that row's three reads.
    FieldReader r(record, "doc");
    EXPECT_EQ(r.whole(w.key, 7, 0), w.whole);
    EXPECT_EQ(r.text(w.key, "d"), w.text);
    EXPECT_EQ(r.flag(w.key, false), w.flag);
    // Counts the reads that gave something other than the default. For "text" that is 1, leaving 3
    // - 1 = 2 losses. This works only while no row expects a readable value equal to its default:
    // a stored 7 would count as a loss.
    const int good = (w.whole != 7) + (w.text != "d") + (w.flag != false);
    const bool absent = std::string(w.key) == "absent";
    EXPECT_EQ(r.losses().size(), absent ? 0u : 3u - good) << "each mistyped read is noted, an absent one not";
  }
}

TEST(RecordFields, NumbersListsAndTextListsKeepOnlyWhatFits) {
  auto record = nlohmann::json::parse(R"({"n": 1e300, "m": -0.5, "l": "x", "t": ["a", 5, null, "b"]})");
  FieldReader r(record, "doc");
  EXPECT_DOUBLE_EQ(r.number("n", 3), 1e300) << "a finite number is a number";
  EXPECT_DOUBLE_EQ(r.number("m", 3), -0.5);
  EXPECT_EQ(r.list("l"), nullptr);
  EXPECT_EQ(r.texts("t"), (std::vector<std::string>{"a", "b"}));
  // One loss for "l", which is not a list, and one for each of the two elements dropped from "t",
  // the 5 and the null.
  EXPECT_EQ(r.losses().size(), 3u);
  // A reader over something that is not an object still answers with defaults. The single loss
  // covers the whole value, so reading "a" adds no second one.
  nlohmann::json notRecord = 5;
  FieldReader n(notRecord, "doc[0]");
  EXPECT_FALSE(n.isRecord());
  EXPECT_EQ(n.whole("a", 4), 4);
  EXPECT_EQ(n.losses(), (std::vector<std::string>{"doc[0]: not a record"}));
}

// Three outcomes are kept apart: a good value, the fallback for a mistyped field, and nullopt for
// a missing one. The fallback's type also selects the type that is read.
TEST(RecordFields, APresentFieldReadsAsItsValueOrItsFallbackAndAnAbsentOneAsNothing) {
  auto record = nlohmann::json::parse(R"({"on": true, "off": "no", "volume": 0.5, "loud": "x", "theme": "dark", "look": 5})");
  FieldReader r(record, "doc");
  EXPECT_EQ(r.present("on", false), std::optional<bool>(true));
  EXPECT_EQ(r.present("off", false), std::optional<bool>(false));
  EXPECT_EQ(r.present("absent", true), std::nullopt);
  EXPECT_EQ(r.present("volume", 1.0), std::optional<double>(0.5));
  EXPECT_EQ(r.present("loud", 1.0), std::optional<double>(1.0));
  EXPECT_EQ(r.present("absent", 1.0), std::nullopt);
  EXPECT_EQ(r.present("theme", std::string("light")), std::optional<std::string>("dark"));
  EXPECT_EQ(r.present("look", std::string("light")), std::optional<std::string>("light"));
  EXPECT_EQ(r.present("absent", std::string("light")), std::nullopt);
  EXPECT_EQ(r.losses().size(), 3u) << "each mistyped field is noted, an absent one not";
}

TEST(RecordFields, SaturatingArithmeticStopsAtTheEnds) {
  struct Case {
    long long a, b, sum, difference;
  };
  // The last two rows pair the extremes. LLONG_MAX + LLONG_MIN is -1 and fits, while 0 - LLONG_MIN
  // is one past LLONG_MAX and stops there; negating the second operand first would overflow on
  // that row.
  for (const Case& c : {Case{1, 2, 3, -1}, Case{LLONG_MAX, 1, LLONG_MAX, LLONG_MAX - 1},
                        Case{LLONG_MIN, -1, LLONG_MIN, LLONG_MIN + 1}, Case{LLONG_MAX, LLONG_MIN, -1, LLONG_MAX},
                        Case{0, LLONG_MIN, LLONG_MIN, LLONG_MAX}}) {
    EXPECT_EQ(eng::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(eng::saturatingSub(c.a, c.b), c.difference) << c.a << " - " << c.b;
  }
  EXPECT_EQ(eng::saturatingWhole(1e300), LLONG_MAX);
  EXPECT_EQ(eng::saturatingWhole(-1e300), LLONG_MIN);
  EXPECT_EQ(eng::saturatingWhole(std::nan("")), 0);
  // A half rounds up here, unlike FieldReader::whole, which reads 2.5 as 2.
  EXPECT_EQ(eng::saturatingWhole(2.5), 3);
  EXPECT_EQ(eng::clampWhole(-3, 0, 10), 0);
}

TEST(RecordFields, EachLossIsLoggedOncePerRun) {
  enginetest::TempDevice device;
  // The memory of what was already logged has to live in this module, since each pass below builds
  // a new reader that notes the loss afresh.
  auto& losses = device.app->module<eng::RecordLosses>();
  auto record = nlohmann::json::parse(R"({"duration": "x"})");
  for (int i = 0; i < 3; ++i) {
    FieldReader r(record, "globals.json boosts[0]");
    r.whole("duration", 0);
    losses.report(r);
  }
  int lines = 0;
  // The logged path is the reader's document name joined to the field's key by a dot.
  for (const auto& l : device.app->log().lines()) lines += l.find("boosts[0].duration") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
