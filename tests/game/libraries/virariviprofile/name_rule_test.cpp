// A profile's name keeps one rule, the one the match server holds player cards to: the cases are
// shared with the server's own tests, so a name New Profile keeps is one every Find Match can send.
#include <fstream>

#include "engine/widget/visible_text.hpp"
#include "game/libraries/virariviprofile/profile_names.hpp"

namespace {

namespace vp = lintrel::virariviprofile;
using nlohmann::json;

json sharedCases() {
  std::ifstream in(LINTREL_SOURCE_DIR "/server/test/card_names.json");
  return json::parse(in, nullptr, false);
}

TEST(ProfileNameRule, KeepsOfATypedNameWhatTheMatchServerTakes) {
  const json doc = sharedCases();
  ASSERT_TRUE(doc.is_object() && doc["cases"].is_array() && !doc["cases"].empty());
  for (const json& c : doc["cases"]) {
    const std::string typed = c["typed"], kept = c["kept"], why = c["why"];
    SCOPED_TRACE(why);
    EXPECT_EQ(vp::cutProfileName(typed), kept);
    EXPECT_TRUE(vp::isPlayableName(kept));
    EXPECT_EQ(vp::isPlayableName(typed), typed == kept);
  }
}

TEST(ProfileNameRule, BrokenUtf8AndAnEmptyNameAreNotPlayable) {
  EXPECT_EQ(vp::cutProfileName("Zo\xED\xA0\x80" "e"), "Zoe") << "an encoded surrogate";
  EXPECT_EQ(vp::cutProfileName("Zo\xFF" "e\xC3"), "Zoe");
  EXPECT_FALSE(vp::isPlayableName("Zo\xFF" "e"));
  EXPECT_FALSE(vp::isPlayableName(""));
}

// Typed one code point at a time, as the name field hears it.
std::string typedByCodePoint(const std::string& whole) {
  std::string shown;
  bool refused = false;
  for (std::size_t i = 0; i < whole.size();) {
    std::size_t n = 1;
    while (i + n < whole.size() && (static_cast<unsigned char>(whole[i + n]) & 0xC0) == 0x80) ++n;
    vp::ProfileNameEdit edit = vp::editProfileName(shown, shown + whole.substr(i, n), refused);
    shown = edit.text, refused = edit.refused;
    i += n;
  }
  return shown;
}

// Whatever is typed, the field holds a name the rule keeps, made of what was typed in its order.
TEST(ProfileNameRule, ANameTypedCodePointByCodePointAlwaysKeepsTheRule) {
  const json doc = sharedCases();
  for (const json& c : doc["cases"]) {
    const std::string typed = c["typed"], why = c["why"];
    SCOPED_TRACE(why);
    const std::string shown = typedByCodePoint(typed);
    EXPECT_TRUE(vp::isPlayableName(shown)) << shown;
    EXPECT_EQ(eng::withoutFormatOrUnassignedCharacters(typed).rfind(shown, 0), 0u) << shown;
  }
  // A mark that would carry the last letter past the bytes bound is refused; the letter stays whole.
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D"
                             "\xF0\x9F\x91\xA6";
  std::string six;
  for (int i = 0; i < 6; ++i) six += family;
  std::string marks;
  for (int i = 0; i < 6; ++i) marks += "\xCC\x81";
  EXPECT_EQ(typedByCodePoint(six + "e" + marks), six + "e" + marks.substr(0, 8)) << "159 bytes: a fifth mark would make 161";
}

}  // namespace
