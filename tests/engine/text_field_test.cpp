/*
 * Checks how text reaches a field: a touch or focus() gives a field the keyboard, and the app's
 * one TextFields module then routes typing, deletion, compositions and Return to it. The fixture
 * records the field's input events and the keyboard's on and off requests, so tests can compare
 * both the text and the order of what was reported. Other tests cover cutting text by whole
 * characters, losing focus when hidden or removed, and typing through the driver.
 */
#include "engine/widget/text_field.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/display/display.hpp"
#include "engine/display/stage.hpp"
#include "engine/driver/driver.hpp"
#include "engine/input/touch_input.hpp"
#include "support/test_app.hpp"

namespace {

struct TextFieldTest : ::testing::Test {
  testing_support::TempDir dir;
  eng::App app{testing_support::testConfig(dir)};
  // This reference and the next point into the app, so they are declared after it.
  eng::Group& layer = app.stage().scenes();
  eng::TextFields& keyboard = app.module<eng::TextFields>();
  std::vector<std::string> heard;
  std::vector<bool> keyboardWanted;

  void SetUp() override { keyboard.onKeyboardWanted = [this](bool on) { keyboardWanted.push_back(on); }; }

  std::shared_ptr<eng::TextField> field(const std::string& text = "Name") {
    eng::TextFieldOptions o;
    o.id = "name", o.width = 500, o.text = text, o.returnKey = "next";
    o.onInput = [this](const eng::TextInputEvent& e) {
      // Indexed by the event's phase, so the order of these words has to follow the order of the
      // phase enum.
      const char* phases[] = {"began", "editing", "submitted", "ended"};
      heard.push_back(std::string(phases[e.phase]) + ":" + e.text);
    };
    auto f = eng::TextField::create(app, &layer, o);
    // The touch test taps exactly this point to give the field the keyboard.
    f->setPosition(400, 385);
    return f;
  }
};

// Lengths are in characters, not bytes: the third text is 4 characters but 13 bytes in UTF-8,
// three of 3 bytes and one of 4. Dropping the last character must remove all 4 of its bytes, and
// the empty text stays empty.
TEST(TextFieldCharacters, AreCountedAndCutWholeInEveryScript) {
  struct Case {
    std::string text;
    std::size_t count;
    std::string firstThree, withoutLast;
  };
  const Case cases[] = {
      {"Ada", 3, "Ada", "Ad"},
      {"Αλέξανδρος", 10, "Αλέ", "Αλέξανδρο"},
      {"さくら🌸", 4, "さくら", "さくら"},
      {"", 0, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::characterCount(c.text), c.count) << c.text;
    EXPECT_EQ(eng::firstCharacters(c.text, 3), c.firstThree) << c.text;
    EXPECT_EQ(eng::withoutLastCharacter(c.text), c.withoutLast) << c.text;
  }
}

TEST_F(TextFieldTest, ATouchGivesItTheKeyboardAndTypingGoesInOneCharacterAtATime) {
  auto f = field("");
  EXPECT_FALSE(keyboard.typeText("x")) << "no field has the keyboard yet";
  app.touch().began(400, 385);
  app.touch().ended(400, 385);
  ASSERT_TRUE(f->focused());
  EXPECT_EQ(keyboardWanted, (std::vector<bool>{true}));
  // One call with two characters is reported as two editing events, each carrying the text so far.
  EXPECT_TRUE(keyboard.typeText("Δx"));
  EXPECT_EQ(f->text(), "Δx");
  EXPECT_EQ(heard, (std::vector<std::string>{"began:", "editing:Δ", "editing:Δx"}));
  keyboard.backspace();
  EXPECT_EQ(f->text(), "Δ");
  // This removes the last character, and the next call finds the field already empty and must
  // leave it so.
  keyboard.backspace();
  keyboard.backspace();
  EXPECT_EQ(f->text(), "") << "a deletion never leaves half a character";
  keyboard.returnKey();
  EXPECT_EQ(heard.back(), "submitted:");
}

TEST_F(TextFieldTest, TheCompositionShowsUntilTheInputMethodCommitsIt) {
  auto f = field("");
  f->focus();
  keyboard.composeText("さ");
  EXPECT_EQ(f->composition(), "さ");
  EXPECT_EQ(f->text(), "");
  // With a composition pending, a backspace touches neither it nor the committed text.
  keyboard.backspace();
  EXPECT_EQ(f->composition(), "さ") << "the input method edits its own pending text";
  // Committing replaces the pending text: the field gets the committed characters once, without
  // the composed one in front of them.
  keyboard.typeText("さくら");
  EXPECT_EQ(f->composition(), "");
  EXPECT_EQ(f->text(), "さくら");
}

TEST_F(TextFieldTest, HidingOrRemovingTheFieldTakesTheKeyboardAway) {
  auto a = field();
  a->focus();
  a->hide();
  EXPECT_FALSE(a->focused());
  // Losing the keyboard by being hidden is reported as an ordinary end of input, with the text as
  // it stood.
  EXPECT_EQ(heard.back(), "ended:Name");
  a->focus();
  EXPECT_FALSE(a->focused()) << "a hidden field takes no keyboard";
  a->show();
  a->focus();
  ASSERT_TRUE(a->focused());
  a->removeSelf();
  EXPECT_FALSE(keyboard.typeText("x")) << "a field gone from the screen takes nothing";
  auto b = field("B");
  b->focus();
  // Setting the text from code keeps the focus, and the next typed character goes after the new
  // text.
  b->setText("Bea");
  EXPECT_TRUE(keyboard.typeText("!"));
  EXPECT_EQ(b->text(), "Bea!");
}

TEST_F(TextFieldTest, TheDriverTypesIntoTheFocusedFieldAndSaysSoWhenThereIsNone) {
  eng::Driver driver(app, dir.file("out"));
  EXPECT_FALSE(driver.run("type Ada"));
  EXPECT_NE(driver.error().find("no text field"), std::string::npos);
  auto f = field("");
  f->focus();
  // Only the first blank after the command separates it from its text; the two blanks further on
  // are part of what is typed.
  EXPECT_TRUE(driver.run("type Αλέξανδρος  the Great"));
  EXPECT_EQ(f->text(), "Αλέξανδρος  the Great") << "blanks inside the text stay";
}

}  // namespace
