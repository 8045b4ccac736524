// Counting and cutting text by the letters a player sees, and the characters never drawn from
// outside input.
#include <gtest/gtest.h>

#include "engine/widget/visible_text.hpp"

namespace {

TEST(VisibleText, CountsLettersWithTheirMarksAsOne) {
  struct Case {
    const char* text;
    std::size_t graphemes;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"Zo\xC3\xAB", 3},                                     // precomposed
      {"Zoe\xCC\x88", 3},                                    // e + combining diaeresis
      {"\xCE\x94\xCE\xB7\xCE\xBC\xCE\xAE\xCF\x84\xCF\x81\xCE\xB1", 7},  // a Greek name
      {"\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87", 4},  // Devanagari with signs
      {"\xF0\x9F\x87\xAC\xF0\x9F\x87\xB7\xF0\x9F\x87\xAF", 2},  // a flag, then half a flag
      {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", 1},  // a family emoji
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1},              // thumbs up with a skin tone
      {"\r\n", 1},
      {"a\xFF" "b", 3},                                     // a broken byte counts on its own
      {"\xCC\x81" "a", 2},                                  // a mark with nothing before it
  };
  for (const Case& c : cases) EXPECT_EQ(eng::graphemeCount(c.text), c.graphemes) << c.text;
}

TEST(VisibleText, CutsNeverBetweenALetterAndItsAccent) {
  std::string ten, eleven;
  for (int i = 0; i < 10; ++i) ten += "e\xCC\x81";
  eleven = ten + "e\xCC\x81";
  EXPECT_EQ(eng::firstGraphemes(eleven, 10), ten);
  EXPECT_EQ(eng::firstGraphemes(ten, 10), ten);
  EXPECT_EQ(eng::firstGraphemes("abc", 0), "");
  EXPECT_EQ(eng::firstGraphemes("ab\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD" "c", 3), "ab\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");
  EXPECT_EQ(eng::firstGraphemes("ab\xE2\x82", 5), "ab\xE2\x82") << "a truncated sequence is kept as it is";
}

TEST(VisibleText, DropsControlAndFormatCharactersButKeepsTheJoiners) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"evil\xE2\x80\xAEgnp.exe", "evilgnp.exe"},           // right-to-left override
      {"a\xE2\x80\xAA" "b\xE2\x80\xAC", "ab"},              // embedding and its pop
      {"a\xE2\x81\xA6" "b\xE2\x81\xA9", "ab"},              // isolate and its pop
      {"zero\xE2\x80\x8Bwidth\xEF\xBB\xBF", "zerowidth"},    // zero-width space, byte order mark
      {"soft\xC2\xAD" "hy", "softhy"},
      {"tab\there\x7F\n", "tabhere"},
      {"line\xE2\x80\xA8next", "linenext"},
      {"bad\xFF\xC3", "bad"},
      {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
      {"\xD9\x85\xE2\x80\x8C\xD9\x8A", "\xD9\x85\xE2\x80\x8C\xD9\x8A"},  // a non-joiner stays
      {"Zo\xC3\xAB", "Zo\xC3\xAB"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::withoutFormatCharacters(c.in), c.out) << c.in;
}

}  // namespace
