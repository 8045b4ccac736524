/*
 * Builds match invitations as an email or a text message and follows them to where the player sees
 * them. The body functions are compared as plain strings; the sending functions run on a headless
 * device whose UrlOpener records what it opened. Whether the scheme has a handler decides between
 * a composer and an alert with text to copy. A code of the wrong form stops both before anything
 * is opened or shown.
 */
#include <gtest/gtest.h>

#include "engine/native/alerts.hpp"
#include "engine/native/clipboard.hpp"
#include "engine/native/url_opener.hpp"
#include "game/libraries/social/invitations.hpp"
#include "game/libraries/virarivi/constants.hpp"
#include "tests/support/headless_device.hpp"

namespace {

// Undoes percent-encoding so that the body can be searched as text. "%20" gives character 32, a
// space, and i moves on by two besides the loop's own step. A '%' with fewer than two characters
// after it is copied as it stands.
std::string decoded(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

TEST(Invitations, TheEmailCarriesTheCodeAndTheGameTypeLine) {
  struct Case {
    const char* type;
    const char* line;
  };
  for (const Case& c : {Case{lintrel::S_multiBestThree, "Game Type: Best of 3 Match<br><br>"},
                        Case{lintrel::S_multiDeathMatch, "Game Type: Single Elimination Death Match<br><br>"}}) {
    std::string body = lintrel::emailInviteBody("QGLJ", c.type, "https://a.example/app", "https://g.example/app");
    EXPECT_NE(body.find(c.line), std::string::npos) << body;
    EXPECT_NE(body.find("Match Type: Casual<br>"), std::string::npos);
    EXPECT_NE(body.find("<a href=\"qdw2://invite=QGLJ\">Accept Invitation</a> or enter code QGLJ on the multiplayer"),
              std::string::npos);
    EXPECT_NE(body.find("<a href=\"https://a.example/app\">iTunes App Store</a> or the <a href=\"https://g.example/app\">Google Play Store</a>."),
              std::string::npos);
  }
  // This type has no text of its own: the lookup gives an empty string.
  EXPECT_EQ(lintrel::getGameText(lintrel::S_multiBestFive), "");
  EXPECT_EQ(lintrel::textInviteBody("QGLJ"),
            "A challenge! Join me for a Voltrane match with code: QGLJ \n\n Download from iTunes or Google Play.");
}

// Where the desktop has a composer, the message goes to it as one mailto:/sms: argument with no
// recipient; elsewhere it shows to copy. Neither writes the code to the log.
TEST(Invitations, TheComposerOpensWhereThereIsOneElseTheTextShowsToCopy) {
  testing_support::HeadlessDevice device;
  auto& app = device.app();
  auto& opener = app.module<eng::UrlOpener>();
  // Only mail has a handler, so one device shows both ways: the email is opened, the text message
  // falls back to the alert.
  opener.hasHandler = [](const std::string& scheme) { return scheme == "mailto"; };

  EXPECT_TRUE(lintrel::emailGameInvite(app, "QGLJ", lintrel::S_multiBestThree));
  ASSERT_EQ(opener.opened().size(), 1u);
  const std::string mail = opener.opened()[0];
  // rfind from position 0 matches only at the very start, so nothing can stand between "mailto:"
  // and the question mark.
  EXPECT_EQ(mail.rfind("mailto:?subject=Voltrane%20Game%20Invite&body=", 0), 0u) << "no recipient";
  EXPECT_EQ(mail.find(' '), std::string::npos);
  EXPECT_NE(decoded(mail).find("Game Type: Best of 3 Match"), std::string::npos);
  EXPECT_EQ(app.alerts().count(), 0u);

  EXPECT_TRUE(lintrel::textGameInvite(app, "QGLJ", lintrel::S_multiBestThree));
  EXPECT_EQ(opener.opened().size(), 1u) << "no text-message handler here";
  ASSERT_EQ(app.alerts().count(), 1u);
  EXPECT_NE(app.alerts().open()[0].message.find("with code: QGLJ"), std::string::npos);
  // Button 1 of the alert copies the message; the clipboard must then hold the body unchanged.
  app.alerts().press(1);
  EXPECT_EQ(app.module<eng::Clipboard>().text(), lintrel::textInviteBody("QGLJ"));

  for (auto& line : app.log().lines()) EXPECT_EQ(line.find("QGLJ"), std::string::npos) << line;
}

TEST(Invitations, WithoutTheCodeOfAQueuedMatchNothingIsComposed) {
  testing_support::HeadlessDevice device;
  auto& app = device.app();
  app.module<eng::UrlOpener>().hasHandler = [](const std::string&) { return true; };
  // Refused are an empty code, lower case, a space, and an ampersand, which in a mailto address
  // would begin another field.
  for (const char* code : {"", "qglj", "QG LJ", "QGLJ&to=x"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(lintrel::emailGameInvite(app, code, lintrel::S_multiBestThree));
    EXPECT_FALSE(lintrel::textGameInvite(app, code, lintrel::S_multiBestThree));
  }
  EXPECT_TRUE(app.module<eng::UrlOpener>().opened().empty());
  EXPECT_EQ(app.alerts().count(), 0u);
}

TEST(Invitations, OnlyPlainMailAndMessageAddressesAreComposed) {
  EXPECT_TRUE(eng::UrlOpener::isComposeAddress("mailto:?subject=a&body=b"));
  EXPECT_TRUE(eng::UrlOpener::isComposeAddress("sms:?body=b"));
  // An address needs fields after the scheme, and a space or line break in it must be
  // percent-encoded, so the raw ones are refused along with other schemes.
  for (const char* bad : {"mailto:", "file:///etc/passwd", "mailto:?body=a b", "sms:?body=a\nb", "https://x.example"})
    EXPECT_FALSE(eng::UrlOpener::isComposeAddress(bad)) << bad;
}

}  // namespace
