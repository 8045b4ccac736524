// The checks every entry of the maker's games list passes before the page shows it.
#include <gtest/gtest.h>

#include "game/libraries/ourgames/ourgames_entry.hpp"

namespace {

using nlohmann::json;
using lintrel::checkOurGamesEntry;

// Baseline that passes the checks. Each call builds a fresh object, so a test can spoil one field
// without touching the others. If it stopped being valid, the refusals below would pass for the
// wrong reason.
json good() {
  return {{"title", "Quarrow"},
          {"playPackageName", "com.kestrane.quarrow"},
          {"noNetworkIcon", "assets/other/ourgames_quarrow.png"},
          {"description", "Slide the arrows."},
          {"iconUrl", "https://cdn.kestrane.example/quarrow.png"},
          {"appStoreId", "912233481"}};
}

TEST(OurGamesEntry, AGoodEntryKeepsEveryField) {
  auto e = checkOurGamesEntry(good());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title, "Quarrow");
  EXPECT_EQ(e->playPackageName, "com.kestrane.quarrow");
  EXPECT_EQ(e->noNetworkIcon, "assets/other/ourgames_quarrow.png");
  EXPECT_EQ(e->iconUrl, "https://cdn.kestrane.example/quarrow.png");
  EXPECT_EQ(e->appStoreId, "912233481");
}

TEST(OurGamesEntry, EntriesWithoutAShowableTitleOrDescriptionAreRefused) {
  // The first five values have the wrong shape or lack one of the two texts; each lambda then
  // breaks a single field of a good entry. Titles of 61 and descriptions of 301 characters are
  // over the limit, and the title with \x1b carries a raw escape byte.
  for (json raw : {json("text"), json::array(), json(nullptr), json{{"title", "x"}}, json{{"description", "x"}},
                   [] { json j = good(); j["title"] = 7; return j; }(),
                   [] { json j = good(); j["title"] = ""; return j; }(),
                   [] { json j = good(); j["title"] = std::string(61, 'a'); return j; }(),
                   [] { json j = good(); j["title"] = "Bad\x1b[2Jtitle"; return j; }(),
                   [] { json j = good(); j["description"] = std::string(301, 'a'); return j; }(),
                   [] { json j = good(); j["description"] = json::object(); return j; }()})
    EXPECT_FALSE(checkOurGamesEntry(raw)) << raw.dump();
}

struct FieldCase {
  const char* field;
  json value;
  // An accepted value comes back unchanged. A refused one leaves an empty string, except for
  // noNetworkIcon, which falls back to the placeholder path.
  std::string kept;  // what the entry holds after the check
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FieldCase; without it a failing case may print as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.field << " = " << c.value.dump(); }

class OurGamesField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(OurGamesField, ABadFieldLosesOnlyItself) {
  json raw = good();
  raw[GetParam().field] = GetParam().value;
  auto e = checkOurGamesEntry(raw);
  ASSERT_TRUE(e);
  const std::string field = GetParam().field;
  // The last branch takes any other name for playPackageName, so a case for a further field needs
  // its own branch here.
  const std::string& held = field == "iconUrl"          ? e->iconUrl
                            : field == "noNetworkIcon"  ? e->noNetworkIcon
                            : field == "appStoreId"     ? e->appStoreId
                                                        : e->playPackageName;
  EXPECT_EQ(held, GetParam().kept);
  EXPECT_EQ(e->title, "Quarrow");
}

// Refusal depends on more than the prefix or the digits: plain http is kept for the loopback host
// only among these cases, a path that starts in the right folder but climbs out gets the
// placeholder, and 912233481 as a number is dropped though the same digits as text pass. The index
// keeps test names unique where cases share a field, as in iconUrl_0 and noNetworkIcon_6.
INSTANTIATE_TEST_SUITE_P(
    Fields, OurGamesField,
    ::testing::Values(
        FieldCase{"iconUrl", "http://cdn.kestrane.example/q.png", ""},
        FieldCase{"iconUrl", "file:///etc/passwd", ""},
        FieldCase{"iconUrl", "javascript:alert(1)", ""},
        FieldCase{"iconUrl", "https://user@evil.example/q.png", ""},
        FieldCase{"iconUrl", "http://127.0.0.1:8080/q.png", "http://127.0.0.1:8080/q.png"},
        FieldCase{"iconUrl", 42, ""},
        FieldCase{"noNetworkIcon", "../../etc/passwd", "assets/other/ourgames_placeholder.png"},
        FieldCase{"noNetworkIcon", "assets/other/../../secret.png", "assets/other/ourgames_placeholder.png"},
        FieldCase{"noNetworkIcon", "/tmp/x.png", "assets/other/ourgames_placeholder.png"},
        FieldCase{"noNetworkIcon", "assets/other/ourgames_tessly.png", "assets/other/ourgames_tessly.png"},
        FieldCase{"appStoreId", "91223x", ""},
        FieldCase{"appStoreId", "123/../456", ""},
        FieldCase{"appStoreId", 912233481, ""},
        FieldCase{"playPackageName", "com.kestrane.q&x=1", ""},
        FieldCase{"playPackageName", "nodots", ""},
        FieldCase{"playPackageName", "com..double", ""},
        FieldCase{"playPackageName", "com.kestrane.Quarrow_2", "com.kestrane.Quarrow_2"}),
    [](const auto& info) { return std::string(info.param.field) + "_" + std::to_string(info.index); });

TEST(OurGamesEntry, TheRunningEditionIsDroppedWhereverItStandsAndTheRestKeepTheirOrder) {
  json list = json::array();
  for (const char* t : {"A", "B", "C"}) list.push_back(good()), list.back()["title"] = t;
  // The bound is inclusive: with three entries, at runs from 0 to 3, which puts the running game
  // before A, in both gaps and after C.
  for (std::size_t at = 0; at <= list.size(); ++at) {
    json withSelf = list;
    json self = good();
    self["title"] = "Self", self["playPackageName"] = "com.lintrel.game";
    withSelf.insert(withSelf.begin() + static_cast<long>(at), self);
    auto entries = lintrel::readOurGames({{"ourGames", withSelf}}, "com.lintrel.game");
    ASSERT_TRUE(entries);
    std::vector<std::string> titles;
    for (auto& e : *entries) titles.push_back(e.title);
    // Comparing whole vectors checks count and order together. A, B and C share one package name,
    // so this also shows that repeats are kept.
    EXPECT_EQ(titles, (std::vector<std::string>{"A", "B", "C"})) << at;
  }
}

TEST(OurGamesEntry, ADocumentWithoutAListIsNoList) {
  for (json doc : {json(nullptr), json::array(), json{{"ourGames", "x"}}, json{{"games", json::array()}}})
    EXPECT_FALSE(lintrel::readOurGames(doc, "com.lintrel.game")) << doc.dump();
}

TEST(OurGamesEntry, TheBuiltInListHoldsFourGamesBesideEachEdition) {
  for (const char* running : {"com.lintrel.game", "com.lintrel.game.pro"}) {
    auto entries = lintrel::readOurGames(lintrel::builtInOurGames(), running);
    ASSERT_TRUE(entries);
    // The count must hold for both package names, so a change to the built-in list has to keep
    // them in step.
    EXPECT_EQ(entries->size(), 4u) << running;
    for (auto& e : *entries) EXPECT_TRUE(lintrel::isShippedIcon(e.noNetworkIcon));
  }
}

TEST(OurGamesEntry, StorePagesAreHttpsAndNeedAnIdForThePlatform) {
  auto e = *checkOurGamesEntry(good());
  EXPECT_EQ(lintrel::ourGamesStoreUrl(e, false, false), "https://apps.apple.com/app/id912233481");
  EXPECT_EQ(lintrel::ourGamesStoreUrl(e, true, false),
            "https://play.google.com/store/apps/details?id=com.kestrane.quarrow");
  EXPECT_EQ(lintrel::ourGamesStoreUrl(e, true, true), "https://www.amazon.com/gp/mas/dl/android?p=com.kestrane.quarrow");
  // With the ids gone the result is an empty string, not a store link with a blank id.
  e.appStoreId.clear(), e.playPackageName.clear();
  EXPECT_EQ(lintrel::ourGamesStoreUrl(e, false, false), "");
  EXPECT_EQ(lintrel::ourGamesStoreUrl(e, true, false), "");
}

}  // namespace
