/*
 * Checks how a globals document becomes a GlobalsRecord and goes back to JSON, without an app or a
 * file. Most tests go through read(), which returns the record together with the losses the reader
 * noted, and then compare toJson() with what should have survived. storedDocument() is the
 * complete, valid document that several tests damage in one place and compare against. A field
 * added to the record therefore belongs both in that document and in the table of wrong kinds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "engine/system/record_fields.hpp"
#include "game/libraries/virarivi/globals_record.hpp"

namespace {

using nlohmann::json;
using lintrel::GlobalsRecord;

// Both values differ from those in storedDocument(), which has "premium" and 42, so a fallback can
// be told from a stored value.
const lintrel::GlobalsDefaults kDefaults{"basic", 10};

// A document as the game writes it, with every field it knows and one it does not.
json storedDocument() {
  // Built anew on each call, so a test can damage its copy and call again for the intact document
  // to compare with.
  return json{
      {"rewardPointBalance", 1500},
      {"rpEarned", 2200},
      {"edition", "premium"},
      {"zynCapBalance", 42},
      {"activeExpBonusGamesRemaining", 3},
      {"quickPlayGames", 11},
      {"installTime", 1426082700},
      {"videoAdCooldown", 1426086300},
      {"wallAdCooldown", 1426084500},
      {"speedrunThisGame", true},
      {"powerupThisGame", false},
      {"shuffleThisGame", true},
      {"multiplayerInProgress", true},
      {"multiplayerInProgressOppElo", 1412.5},
      {"soundEnabled", false},
      {"musicEnabled", true},
      {"playedIntro", true},
      {"seenIntro", true},
      {"seenControlsTooltips", true},
      {"helperEnabled", false},
      {"helperTooltipDisabled", true},
      {"clickedRating", true},
      {"clickedShare", true},
      {"autoConnect", false},
      {"currentBGPack", "Nebula"},
      {"bgPacks", {"Default", "Nebula"}},
      {"facebookAccessTokenExpiresOn", 1426089900},
      {"isFacebookTokenFresh", false},
      {"newsSeen", {41, "n-7"}},
      {"newsCurrentId", 42},
      {"newsCurrentTitle", "New boards"},
      {"newsCurrentText", "Three new boards."},
      {"newsCurrentAction", "scene"},
      {"newsCurrentTarget", "modes"},
      {"newsCurrentLinkText", "Play"},
      {"boosts",
       {{{"productId", "brzl.es.boosts.7"}, {"name", "Experience Boost"}, {"boosttype", "experience"},
         {"boostvalue", 0.5}, {"startTime", 1426082700}, {"duration", 604800}, {"disabled", false}}}},
      {"transactions",
       {{{"date", "03/11/2015"}, {"productIdentifier", "brzl.es.boosts.3"}, {"receipt", "r-1"},
         {"transactionIdentifier", "1000000123"}, {"amount", "0.99"}, {"iapUsed", true},
         {"rewardPointsUsed", false}, {"productName", "50 Zyn Caps"}},
        {{"date", "03/11/2015"}, {"productIdentifier", "Ranked Buy In Game"},
         {"transactionIdentifier", "1426082700-Ranked Buy In Game"}, {"amount", 100},
         {"previousRewardPointBalance", 1600}, {"postRewardPointsBalance", 1500}, {"iapUsed", false},
         {"rewardPointsUsed", true}, {"productName", "Ranked Buy In Game"}}}},
      {"badges", {{{"badgeimage", "g.png"}, {"badgeimageover", "go.png"}, {"badgeimagesmall", "gs.png"},
                   {"badgeimagesmallover", "gso.png"}, {"shop", "x"}}}},
      {"pendingProfileSave", {{"profile", "Ann"}}},
      {"someLaterField", {{"kept", true}}},
  };
}

struct Read {
  GlobalsRecord record;
  std::vector<std::string> losses;
};

Read read(const json& doc) {
  eng::FieldReader reader(doc, "globals.json");
  // Reading the fields is what notes the losses, so they may be collected only after from() has
  // run.
  GlobalsRecord g = GlobalsRecord::from(kDefaults, reader);
  return {std::move(g), reader.losses()};
}

TEST(GlobalsRecord, ADocumentTheGameWroteReadsAndWritesBackUnchanged) {
  const Read r = read(storedDocument());
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(r.losses.empty()) << r.losses.front();
  // This comparison covers the unknown field too: it must come back although the record has no
  // member for it.
  EXPECT_EQ(r.record.toJson(), storedDocument());
  EXPECT_EQ(r.record.rewardPointBalance, 1500);
  EXPECT_EQ(r.record.zynCapBalance, 42);
  EXPECT_EQ(r.record.multiplayerInProgressOppElo, 1412.5);
  EXPECT_EQ(r.record.bgPacks, (std::vector<std::string>{"Default", "Nebula"}));
  ASSERT_EQ(r.record.boosts.size(), 1u);
  EXPECT_EQ(r.record.boosts[0].duration, 604800);
  ASSERT_EQ(r.record.transactions.size(), 2u);
  // A line's amount is text for real money ("0.99") and a number for points (100). This is the
  // second line, paid with points.
  EXPECT_EQ(r.record.transactions[1].amountPoints, 100);
  ASSERT_EQ(r.record.premiumBadges().size(), 1u);
  EXPECT_EQ(r.record.premiumBadges()[0].badgeimagesmall, "gs.png");
}

TEST(GlobalsRecord, AnEmptyDocumentHasOnlyTheThreeFilledDefaults) {
  // A list, a text and a null are no objects and must read just like an empty object.
  for (const json& doc : {json::object(), json::array({1, 2}), json("text"), json()}) {
    const Read r = read(doc);
    EXPECT_EQ(r.record.toJson(), (json{{"rewardPointBalance", 0}, {"rpEarned", 0}, {"edition", "basic"}})) << doc;
    // The starting 10 caps are not filled in when the field is absent; they stand in only for a
    // stored value that cannot be used.
    EXPECT_FALSE(r.record.zynCapBalance.has_value());
    EXPECT_FALSE(r.record.playedIntro.has_value());
  }
}

// Each field alone holding each value of a kind it cannot hold: that field reads as its default (an
// absent field stays out of the file), the loss is noted, and every other field survives.
TEST(GlobalsRecord, EachFieldHoldingEachWrongKindReadsAsItsDefaultAndTheOthersSurvive) {
  // Names what a field accepts, so that fits() can pass over the values that would be valid for
  // it.
  enum Kind { Whole, Number, Flag, Text, List, NewsId };
  struct FieldCase {
    const char* key;
    Kind kind;
    json fallback;  // null: left out of the file
  };
  // The first three fields are written even when absent from the document. The caps are special:
  // absent they stay out, but a damaged value is written back as 10. The rows with null vanish
  // from the output.
  const FieldCase fields[] = {
      {"rewardPointBalance", Whole, 0},
      {"rpEarned", Whole, 0},
      {"edition", Text, "basic"},
      {"zynCapBalance", Whole, 10},
      {"activeExpBonusGamesRemaining", Whole, nullptr},
      {"quickPlayGames", Whole, nullptr},
      {"installTime", Whole, nullptr},
      {"videoAdCooldown", Whole, nullptr},
      {"wallAdCooldown", Whole, nullptr},
      {"facebookAccessTokenExpiresOn", Whole, nullptr},
      {"multiplayerInProgressOppElo", Number, nullptr},
      {"speedrunThisGame", Flag, nullptr},
      {"powerupThisGame", Flag, nullptr},
      {"shuffleThisGame", Flag, nullptr},
      {"multiplayerInProgress", Flag, nullptr},
      {"soundEnabled", Flag, nullptr},
      {"musicEnabled", Flag, nullptr},
      {"playedIntro", Flag, nullptr},
      {"seenIntro", Flag, nullptr},
      {"seenControlsTooltips", Flag, nullptr},
      {"helperEnabled", Flag, nullptr},
      {"helperTooltipDisabled", Flag, nullptr},
      {"clickedRating", Flag, nullptr},
      {"clickedShare", Flag, nullptr},
      {"autoConnect", Flag, nullptr},
      {"isFacebookTokenFresh", Flag, nullptr},
      {"currentBGPack", Text, nullptr},
      {"newsCurrentTitle", Text, nullptr},
      {"newsCurrentText", Text, nullptr},
      {"newsCurrentAction", Text, nullptr},
      {"newsCurrentTarget", Text, nullptr},
      {"newsCurrentLinkText", Text, nullptr},
      {"newsCurrentId", NewsId, nullptr},
      {"bgPacks", List, nullptr},
      {"newsSeen", List, nullptr},
      {"boosts", List, nullptr},
      {"transactions", List, nullptr},
      {"badges", List, nullptr},
  };
  auto fits = [](Kind kind, const json& v) {
    switch (kind) {
      // The kind is tested first because get<double>() throws on a text. The bound lies a little
      // under the largest long long, about 9.22e18, so 1e300 is a wrong value for a whole number
      // though a fine one for Number.
      case Whole: return v.is_number() && std::abs(v.get<double>()) < 9e18;
      case Number: return v.is_number();
      case Flag: return v.is_boolean();
      case Text: return v.is_string();
      case List: return v.is_array();
      // A news id may be text or a number, so only true, null, the list and the object are wrong
      // for it.
      case NewsId: return v.is_string() || v.is_number();
    }
    return false;
  };
  // One value of each JSON kind, plus a number far too large for a whole number. A Whole field is
  // tried with all six, a Flag with the five that are not true.
  const json badValues[] = {"x", true, nullptr, json::array({1}), json{{"a", 1}}, 1e300};
  for (const FieldCase& field : fields) {
    for (const json& bad : badValues) {
      if (fits(field.kind, bad)) continue;
      // Starts from the intact document each time, so exactly one field is damaged per read and
      // any other difference is a side effect.
      json doc = storedDocument();
      doc[field.key] = bad;
      const Read r = read(doc);
      json expected = storedDocument();
      // A null fallback means the key must be missing from the output, not present with the value
      // null.
      if (field.fallback.is_null()) expected.erase(field.key);
      else expected[field.key] = field.fallback;
      EXPECT_EQ(r.record.toJson(), expected) << field.key << " = " << bad;
      // Has to stop the test, since the next line takes the first loss and the list must not be
      // empty there.
      ASSERT_FALSE(r.losses.empty()) << field.key << " = " << bad;
      EXPECT_NE(r.losses.front().find(field.key), std::string::npos) << r.losses.front();
    }
  }
}

TEST(GlobalsRecord, BalancesStayWithinZeroAndTheLargestWholeNumber) {
  struct Case {
    json stored;
    long long points;  // reward points and points earned
    long long caps;    // a number past the range is no balance: the caps read as the starting 10
  };
  // A negative number in range is raised to 0, and 2.7 loses its fraction. The largest long long
  // must come back exactly, which a detour through double would spoil by rounding it up to
  // 9223372036854775808. That number is one past the range, so like -1e300 it is no balance at
  // all: points read as 0 and caps as 10.
  const Case cases[] = {{-1, 0, 0}, {-1e300, 0, 10}, {LLONG_MAX, LLONG_MAX, LLONG_MAX}, {2.7, 2, 2},
                        {9223372036854775808.0, 0, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(read(json{{"rewardPointBalance", c.stored}}).record.rewardPointBalance, c.points) << c.stored;
    EXPECT_EQ(read(json{{"rpEarned", c.stored}}).record.rpEarned, c.points) << c.stored;
    EXPECT_EQ(read(json{{"zynCapBalance", c.stored}}).record.zynCapBalance, c.caps) << c.stored;
  }
}

TEST(GlobalsRecord, EntriesOfAListThatMeanNothingAreDroppedAndTheRestKept) {
  json doc = storedDocument();
  // The bad entry stands in the middle, so the test also shows that reading goes on behind it and
  // keeps the order.
  doc["bgPacks"] = {"Default", 5, "Mars"};
  doc["newsSeen"] = {41, nullptr, "n-7"};
  doc["boosts"].push_back(5);
  // An object is not enough: a boost whose type is a number is dropped as well.
  doc["boosts"].push_back({{"boosttype", 3}});
  doc["transactions"].push_back("line");
  doc["badges"].push_back({{"badgeimage", 4}});
  const Read r = read(doc);
  EXPECT_EQ(r.record.bgPacks, (std::vector<std::string>{"Default", "Mars"}));
  // The null goes because an id must be text or a number; the two kinds may be mixed in one list.
  EXPECT_EQ(r.record.newsSeen, (std::vector<json>{41, "n-7"}));
  EXPECT_EQ(r.record.boosts.size(), 1u);
  EXPECT_EQ(r.record.transactions.size(), 2u);
  // The typed view leaves out the badge with the numeric image, while the stored list behind it
  // still holds both entries.
  EXPECT_EQ(r.record.premiumBadges().size(), 1u);
  EXPECT_FALSE(r.losses.empty());
  json written = r.record.toJson();
  EXPECT_EQ(written["bgPacks"], json({"Default", "Mars"}));
  EXPECT_EQ(written["boosts"], storedDocument()["boosts"]);
  EXPECT_EQ(written["transactions"], storedDocument()["transactions"]);
  EXPECT_EQ(written["badges"], doc["badges"]) << "the game never changes the badges: kept as stored";
}

TEST(GlobalsRecord, AnEmptyListStaysAndAnAbsentOneStaysOut) {
  // Whether a list was present is remembered apart from its content. Writing lists only when they
  // have entries would lose these two.
  const Read empty = read(json{{"boosts", json::array()}, {"transactions", json::array()}});
  // If the key were missing, operator[] would give null, which is not equal to an empty list, so
  // the check would still fail.
  EXPECT_EQ(empty.record.toJson()["boosts"], json::array());
  EXPECT_EQ(empty.record.toJson()["transactions"], json::array());
  const Read absent = read(json::object());
  EXPECT_FALSE(absent.record.toJson().contains("boosts"));
  EXPECT_FALSE(absent.record.toJson().contains("transactions"));
}

TEST(GlobalsRecord, TheSocialNetworkTokenIsNeverWrittenBack) {
  const Read r = read(json{{"facebookAccessToken", "EAAtoken"}, {"facebookAccessTokenExpiresOn", 7}});
  EXPECT_FALSE(r.record.toJson().contains("facebookAccessToken"));
  GlobalsRecord g = r.record;
  // Puts the token in after reading, among the fields carried along unread. Dropping it in from()
  // alone would not be enough: toJson() has to leave it out too.
  g.otherFields["facebookAccessToken"] = "EAAother";
  EXPECT_FALSE(g.toJson().contains("facebookAccessToken"));
  // Only the token is held back; its expiry time is an ordinary field and stays.
  EXPECT_EQ(g.toJson()["facebookAccessTokenExpiresOn"], 7);
}

}  // namespace
