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
      // Hangul typed as conjoining jamo: leading consonant, vowel and trailing consonant are one syllable.
      {"\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB\xE1\x84\x80\xE1\x85\xB3\xE1\x86\xAF", 2},
      {"\xE0\xB8\x81\xE0\xB8\xB3", 1},                  // Thai consonant with sara am, a spacing vowel
      {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7\xE2\x80\x8D"
       "\xF0\x9F\x91\xA6", 1},                                 // a family of four
      {"\xE2\x9D\xA4\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x94\xA5", 1},  // heart on fire: a joined sequence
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

// A name typed in Hangul jamo holds ten syllables of two or three jamo each, never a part of one.
TEST(VisibleText, CutsHangulTypedAsJamoAtSyllables) {
  // 한글선생, each syllable as leading consonant, vowel and trailing consonant.
  const std::string hangeul = "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB" "\xE1\x84\x80\xE1\x85\xB3\xE1\x86\xAF"
                              "\xE1\x84\x89\xE1\x85\xA5\xE1\x86\xAB" "\xE1\x84\x89\xE1\x85\xA2\xE1\x86\xBC";
  EXPECT_EQ(eng::graphemeCount(hangeul), 4u);
  EXPECT_EQ(eng::firstGraphemes(hangeul, 10), hangeul);
  EXPECT_EQ(eng::firstGraphemes(hangeul + hangeul + hangeul, 10), hangeul + hangeul + hangeul.substr(0, 18));
  EXPECT_EQ(eng::firstGraphemes(hangeul, 3), hangeul.substr(0, 27));
}

TEST(VisibleText, ABytesBoundCutsAtTheLastWholeLetterWithinIt) {
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"
                             "\xE2\x80\x8D\xF0\x9F\x91\xA6";  // 25 bytes, one letter
  std::string seven;
  for (int i = 0; i < 7; ++i) seven += family;
  EXPECT_EQ(eng::firstGraphemes(seven, 10, 160), seven.substr(0, 6 * family.size())) << "six fit in 160 bytes";
  EXPECT_EQ(eng::firstGraphemes(seven, 10, 175), seven);
  EXPECT_EQ(eng::firstGraphemes("abc", 10, 2), "ab");
  EXPECT_EQ(eng::firstGraphemes(family, 10, 24), "") << "a letter is never cut";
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

// What a name shown on another device may hold: no private-use or unassigned code point either.
TEST(VisibleText, ANameForOtherDevicesAlsoLosesPrivateUseAndUnassignedCodePoints) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"Zoe\xEF\xA3\xBF", "Zoe"},                 // U+F8FF, private use
      {"a\xF3\xB0\x80\x80" "b", "ab"},           // U+F0000, supplementary private use
      {"a\xCD\xB8" "b", "ab"},                     // U+0378, unassigned
      {"a\xEF\xB7\x90" "b", "ab"},                // U+FDD0, a noncharacter
      {"a\xF4\x8F\xBF\xBF", "a"},                // U+10FFFF, a noncharacter
      {"a\xED\xA0\x80" "b", "ab"},                // an encoded surrogate is broken UTF-8
      {"evil\xE2\x80\xAEgnp", "evilgnp"},         // and what withoutFormatCharacters drops
      {"Zo\xC3\xAB \xE3\x81\x95\xE3\x81\x8F", "Zo\xC3\xAB \xE3\x81\x95\xE3\x81\x8F"},
      {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::withoutFormatOrUnassignedCharacters(c.in), c.out) << c.in;
}

}  // namespace
