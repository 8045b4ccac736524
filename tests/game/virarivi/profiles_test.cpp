/*
 * Checks profile names from the rule that cuts them to the file that keeps them, and the line that
 * describes an active boost. The name functions are first called directly with accents, marks and
 * format characters, then exercised by typing into the new profile screen and reading
 * profiles.json. A typed name passes through cutting as it is entered and through the check for
 * length and duplicates on Save. The fixture's scripts go from the profile list to New and Save,
 * so the list, the home and the stored file can be compared after each step.
 */
#include <fstream>

#include "engine/driver/driver.hpp"
#include "engine/system/record_fields.hpp"
#include "engine/widget/text_field.hpp"
#include "game/libraries/virariviprofile/profile_names.hpp"
#include "game/libraries/virariviui/navigation.hpp"
#include "game/virarivi/virariviprofiles.hpp"
#include "tests/game/virarivi/career_device.hpp"

namespace {

using careertest::CareerDevice;
using nlohmann::json;
namespace scenes = lintrel::scenes;
namespace vp = lintrel::virariviprofile;

TEST(ProfileNames, AreCutAndRefusedAsThePlayerSeesThem) {
  CareerDevice device;
  // Ten letters are kept, counted as seen and not as bytes: the Greek name has exactly ten, and
  // the twelve kana lose their last two.
  EXPECT_EQ(vp::cutProfileName("Αλέξανδρος the Great"), "Αλέξανδρος");
  EXPECT_EQ(vp::cutProfileName("さくらさくらさくらさくら"), "さくらさくらさくらさ");
  // A letter and its accents are one: ten decomposed letters are kept whole, the eleventh goes.
  std::string decomposed;
  for (int i = 0; i < 11; ++i) decomposed += "e\xCC\x81";  // e + U+0301
  // Each letter is one byte of e and two of accent, so ten letters are 30 bytes.
  EXPECT_EQ(vp::cutProfileName(decomposed), decomposed.substr(0, 30));
  // The e with two marks counts once: Z, o, e, space, a, n, d, space, f, r make ten.
  EXPECT_EQ(vp::cutProfileName("Zoe\xCC\x88\xCC\xA3 and friends"), "Zoe\xCC\x88\xCC\xA3 and fr");
  // Bidirectional controls and other format characters are never part of a name.
  EXPECT_EQ(vp::cutProfileName("ab\xE2\x80\xAE" "cd\xE2\x81\xA6" "ef"), "abcdef");
  // Typed one code point at a time: the accent of a refused eleventh letter is refused with it,
  // while an accent typed onto a kept letter stays.
  std::string shown;
  bool refused = false;
  // The refused flag is carried from one edit to the next. Without it the accent that follows the
  // refused eleventh e would be appended to the tenth letter, which already has its own.
  for (int i = 0; i < 11; ++i)
    for (const char* point : {"e", "\xCC\x81"}) {
      auto edit = vp::editProfileName(shown, shown + point, refused);
      shown = edit.text, refused = edit.refused;
    }
  EXPECT_EQ(shown, decomposed.substr(0, 30));
  auto accented = vp::editProfileName("Zoe", "Zoe\xCC\x88", false);
  EXPECT_EQ(accented.text, "Zoe\xCC\x88");
  EXPECT_FALSE(accented.refused);
  // The minimum is three letters, again counted as seen: three accented letters pass, while one
  // letter under three marks is four code points but a single letter.
  EXPECT_TRUE(vp::profileNameFree(device.lib(), "e\xCC\x81" "e\xCC\x81" "e\xCC\x81"));
  EXPECT_FALSE(vp::profileNameFree(device.lib(), "e\xCC\x81\xCC\x82\xCC\x83")) << "one letter with three marks";
  struct Case {
    const char* name;
    bool free;
  };
  // Spaces count towards the three, yet a name of nothing but spaces is refused. Taken names are
  // compared exactly, so another case or a trailing space makes "Default" free again.
  for (const Case& c : {Case{"Ab", false}, Case{"Abe", true}, Case{"   ", false}, Case{"  a", true},
                        Case{"Default", false}, Case{"default", true}, Case{"Default ", true}, Case{"さくら", true},
                        Case{"", false}})
    EXPECT_EQ(vp::profileNameFree(device.lib(), c.name), c.free) << '"' << c.name << '"';
}

TEST(ActiveBoosts, ReadAsTheirPercentAndLocalExpiry) {
  auto line = [](const nlohmann::json& stored) {
    eng::FieldReader document(stored, "globals.json");
    return lintrel::activeBoostLine(*lintrel::BoostRecord::from(stored, "globals.json boosts[0]", document));
  };
  // Expiry is start plus duration in seconds: 1767225600 + 604800 is seven days after midnight on
  // January 1. The expected text assumes a local time zone equal to UTC.
  EXPECT_EQ(line({{"boosttype", "experience"}, {"boostvalue", 0.5}, {"startTime", 1767225600},
                                      {"duration", 604800}}),
            "50% Experience, expires Jan 08 12:00 AM");
  EXPECT_EQ(line({{"boosttype", "points"}, {"boostvalue", 1}, {"startTime", 0}, {"duration", 3600}}),
            "100% Reward Points, expires Jan 01 01:00 AM");
  // An unknown boost type gives an empty line, even with no start or duration stored.
  EXPECT_EQ(line({{"boosttype", "other"}, {"boostvalue", 1}}), "");
}

struct ProfilesRoad : ::testing::Test {
  CareerDevice device;
  eng::Driver& driver = device.driver();
  void run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ASSERT_TRUE(driver.run(line)) << line << ": " << driver.error();
  }
  // Parsing without exceptions turns a missing or broken file into a discarded value, so the test
  // fails at its size check instead of throwing.
  json profilesFile() {
    std::ifstream in(device.documentPath("profiles.json"));
    return json::parse(in, nullptr, false);
  }
  // The tap at 400 385 gives the name field the keyboard; it has to come before the typing.
  void createByTyping(const std::string& typed) {
    run({"goto virarivi.virariviprofiles", "wait 300", "tap-text New", "wait 300", "expect-scene virarivi.newvirariviprofile",
         "tap 400 385", "type " + typed, "tap-text Save", "wait 400"});
  }
};

TEST_F(ProfilesRoad, TypedProfilesBecomeCurrentUpToAFullHouseAndTheHomeFollows) {
  createByTyping("Αλέξανδρος the Great");
  EXPECT_EQ(device.scenes().currentKey(), scenes::chooseProfile);
  json file = profilesFile();
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[1]["name"], "Αλέξανδρος") << "ten characters, none broken";
  // The flag is stored as the text "true" or "false", not as a JSON boolean, and making one
  // profile current must clear it on the other.
  EXPECT_EQ(file[1]["current"], "true");
  EXPECT_EQ(file[0]["current"], "false");
  EXPECT_TRUE(driver.hasText("Current: Αλέξανδρος"));

  // A taken or a short name is refused and nothing is written.
  run({"tap-text New", "wait 300", "tap 400 385", "type Default", "tap-text Save", "wait 100"});
  EXPECT_TRUE(driver.hasText(vp::S_badProfileName));
  EXPECT_EQ(profilesFile().size(), 2u);
  // The refused name keeps the player on the new profile screen, so it is left by the back key
  // before the next creation.
  run({"key back", "wait 300"});

  createByTyping("さくら");
  EXPECT_EQ(profilesFile().size(), 3u);
  EXPECT_TRUE(driver.hasText("You have a maximum of three profiles. Remove one to make room."));
  auto* add = modestest::buttonOf(device.current(), "new");
  ASSERT_NE(add, nullptr);
  EXPECT_FALSE(add->isEnabled());

  run({"tap-text Default", "wait 400", "expect-scene virarivi.virariviplaytype"});
  EXPECT_EQ(device.profileName(), "Default");
  // Gives Default a level of its own while it is current; with both profiles at level 1 the home
  // could show the wrong one unnoticed.
  device.changeProfile([](json& p) { p["level"] = 7; });
  run({"goto virarivi.virariviprofiles", "wait 300", "tap-text Αλέξανδρος", "wait 400"});
  EXPECT_TRUE(driver.hasText("Career Level 1")) << "the home shows the profile chosen";
  run({"goto virarivi.virariviprofiles", "wait 300", "tap-text Default", "wait 400"});
  EXPECT_TRUE(driver.hasText("Career Level 7"));
}

// Hangul typed as conjoining jamo, a keyboard's leading consonant, vowel and trailing consonant one
// at a time: the name keeps ten whole syllables, never a part of the eleventh.
TEST_F(ProfilesRoad, ANameTypedInJamoKeepsWholeSyllables) {
  // Four syllables, each three jamo of three bytes, so 9 bytes a syllable and 36 in all. Typed
  // three times that is twelve syllables; the ten kept are 4 + 4 + 2, and the last two are the
  // first 18 bytes.
  const std::string hangeul = "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB" "\xE1\x84\x80\xE1\x85\xB3\xE1\x86\xAF"
                              "\xE1\x84\x89\xE1\x85\xA5\xE1\x86\xAB" "\xE1\x84\x89\xE1\x85\xA2\xE1\x86\xBC";
  createByTyping(hangeul + hangeul + hangeul);
  json file = profilesFile();
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[1]["name"], hangeul + hangeul + hangeul.substr(0, 18)) << "ten syllables of three jamo each";
  EXPECT_TRUE(driver.hasText("Current: " + hangeul + hangeul + hangeul.substr(0, 18)));
}

TEST_F(ProfilesRoad, ThePerkChosenIsKeptAndTheNavigationPaneHidesTheField) {
  // Picks a perk box, leaves without saving and comes back: the choice must outlive the visit.
  run({"goto virarivi.newvirariviprofile", "wait 300", "tap 200 630", "wait 100", "key back", "wait 300",
       "goto virarivi.newvirariviprofile", "wait 300"});
  auto* field = static_cast<eng::TextField*>(modestest::findNamed(device.current().view(), "name field"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "Name");
  run({"tap 85 1195", "wait 300"});
  EXPECT_FALSE(field->visible) << "the field would stand over the pane";
  EXPECT_FALSE(driver.run("type Ada")) << "a hidden field has no keyboard";
  device.app().module<lintrel::Navigation>().cancelNavigation();
  run({"wait 1100"});  // the pane fades for a second
  EXPECT_TRUE(field->visible);
  run({"tap 400 385", "type Ada", "tap-text Save", "wait 400"});
  json file = profilesFile();
  ASSERT_EQ(file.size(), 2u);
  // The whole perks object is compared, so the box chosen must have replaced the default one and
  // not joined it.
  EXPECT_EQ(file[1]["perks"], (json{{"bonusExperience", 1}})) << "the box chosen on the earlier visit";
}

}  // namespace
